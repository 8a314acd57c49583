#!/usr/bin/env bash
# run-demo.sh EXE: on the current (virtual) display, starts the demo target with its client
# area where demo.que expects it, plays examples/demo.que by Mavek's command-line run,
# leaves build/screenshot.png and ends both programs.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
exe=$1
target=$(dirname "$exe")/demo_target.exe
"$here/scripts/wine.sh" "$target" "" --at 8 30 --size 320 960 --title "Mavek demo target" &
target_pid=$!
for _ in $(seq 1 300); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Mavek demo target"' && break
  kill -0 $target_pid 2>/dev/null || break
  sleep 0.1
done
"$here/scripts/headless-run.sh" "$exe" "$(winepath -w "$here/examples/demo.que" 2>/dev/null)"
kill $target_pid 2>/dev/null; wait $target_pid 2>/dev/null
exit 0
