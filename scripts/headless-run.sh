#!/usr/bin/env bash
# Starts Mavek on the current (virtual) display, waits for its main window, saves a
# screenshot to build/screenshot.png and closes the program.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
shot=$here/build/screenshot.png
"$here/scripts/wine.sh" "$@" &
pid=$!
for _ in $(seq 1 300); do
  # Shown, not just created: a command-line run plays while the window is still hidden.
  if xwininfo -name Mavek 2>/dev/null | grep -q 'IsViewable'; then break; fi
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
sleep 1  # let the first paint finish
import -window root "$shot" && echo "Screenshot of the window: $shot"
kill $pid 2>/dev/null; wait $pid 2>/dev/null
exit 0
