#!/usr/bin/env bash
# dist.sh BUILD: the release zip (exe, README, examples) and the MSI installer in build/dist.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/win64}
dist=$here/build/dist
stage=$dist/mavek-1.5-win64
rm -rf "$dist"; mkdir -p "$stage/examples"
cp "$build/mavek.exe" "$build/mavekc.exe" "$here/README.md" "$stage/"
cp "$here"/examples/*.que "$stage/examples/"
[ -f "$here/examples/README.md" ] && cp "$here/examples/README.md" "$stage/examples/"
(cd "$dist" && zip -qr mavek-1.5-win64.zip mavek-1.5-win64)
(cd "$stage" && wixl -a x64 -o "$dist/mavek-1.5-win64.msi" "$here/installer/mavek.wxs")
echo "$dist/mavek-1.5-win64.zip"
echo "$dist/mavek-1.5-win64.msi"
