#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix (never the user's).
# CTest uses it as the cross-compiling emulator; scripts/with-display.sh provides DISPLAY.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
export LC_ALL=${LC_ALL:-C.UTF-8}
exec wine "$@"
