#!/usr/bin/env bash
# with-display.sh CMD...: runs CMD with a virtual X display and a running wine server.
# Uses the caller's DISPLAY when it has one and MAVEK_XVFB is not set to 1.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/wine-env.sh"
xvfb_pid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  return 0
}
trap cleanup EXIT INT TERM
if [ -z "${DISPLAY:-}" ] || [ "${MAVEK_XVFB:-0}" = 1 ]; then
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 ${MAVEK_SCREEN:-1280x1024x24} -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r num <"$fifo"; rm -f "$fifo"
  export DISPLAY=":$num"
fi
mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  # Wine draws frames and caption bars itself, so screenshots show the title bar.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
fi
wineserver -p >/dev/null 2>&1 </dev/null
# Start Wine's own services now, detached from our output: started later by a test,
# they would inherit its pipe and hold the test runner open.
wine wineboot >/dev/null 2>&1 </dev/null
"$@"
