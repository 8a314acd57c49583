#!/usr/bin/env bash
# wine-dpi.sh DPI EXE [ARGS...]: runs a Windows program under Wine at another screen
# density, in a prefix of its own beside the current one (the density is a setting of the
# prefix and needs its own wine server). Uses the caller's DISPLAY.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
dpi=${1:?usage: wine-dpi.sh DPI EXE [ARGS...]}; shift
export WINEPREFIX="${WINEPREFIX:-$here/build/wineprefix}-dpi$dpi"
. "$here/scripts/wine-env.sh"
if [ ! -f "$WINEPREFIX/.dpi-$dpi" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.dpi-$dpi"
fi
trap 'wineserver -k >/dev/null 2>&1' EXIT
wineserver -p >/dev/null 2>&1 </dev/null
wine wineboot >/dev/null 2>&1 </dev/null
wine "$@"
