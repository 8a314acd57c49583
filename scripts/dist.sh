#!/usr/bin/env bash
# dist.sh BUILD: the release zip (exe, README, examples) and the MSI installer in build/dist,
# named with the version the build was configured with.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/win64}
dist=$here/build/dist
version=$(cat "$build/version.txt")
name=mavek-$version-win64
stage=$dist/$name
rm -rf "$dist"; mkdir -p "$stage/examples"
cp "$build/mavek.exe" "$build/mavekc.exe" "$here/README.md" "$stage/"
cp "$here"/examples/*.que "$stage/examples/"
[ -f "$here/examples/README.md" ] && cp "$here/examples/README.md" "$stage/examples/"
(cd "$dist" && zip -qr "$name.zip" "$name")
(cd "$stage" && wixl -a x64 -D Version="$version" -o "$dist/$name.msi" "$here/installer/mavek.wxs")
echo "$dist/$name.zip"
echo "$dist/$name.msi"
