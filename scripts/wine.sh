#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix (never the user's).
# CTest uses it as the cross-compiling emulator; scripts/with-display.sh provides DISPLAY.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/wine-env.sh"
exec wine "$@"
