#!/usr/bin/env bash
# run.sh EXE [QUEUE]: starts Mavek under Wine. Without a display it uses a virtual one,
# leaves a screenshot of the window in build/screenshot.png and ends the program.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
exe=$1; shift
queue=${1:-}
args=()
[ -n "$queue" ] && args=("$(realpath "$queue")")
if [ -n "${DISPLAY:-}" ]; then
  exec "$here/scripts/with-display.sh" "$here/scripts/wine.sh" "$exe" "${args[@]}"
fi
echo "No display: running Mavek on a virtual display."
if [ -z "$queue" ]; then
  # The demo: examples/demo.que played into the demo target.
  exec "$here/scripts/with-display.sh" "$here/examples/run-demo.sh" "$exe"
fi
exec "$here/scripts/with-display.sh" "$here/scripts/headless-run.sh" "$exe" "${args[@]}"
