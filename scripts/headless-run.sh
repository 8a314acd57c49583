#!/usr/bin/env bash
# Starts Mavek on the current (virtual) display, waits for its main window, saves a
# screenshot to build/screenshot.png and closes the program.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
shot=$here/build/screenshot.png
"$here/scripts/wine.sh" "$@" &
pid=$!
# The main window (class TfrmMain, which X does not see): the program's X class and the
# main window's title, "Mavek" or "Mavek — FILE" with the queue's file.
main_window() {
  xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "Mavek( — [^"]*)?": \("mavek\.exe"' | awk '{print $1; exit}'
}
for _ in $(seq 1 300); do
  # Shown, not just created: a command-line run plays while the window is still hidden.
  w=$(main_window)
  if [ -n "$w" ] && xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable'; then break; fi
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
sleep 1  # let the first paint finish
import -window root "$shot" && echo "Screenshot of the window: $shot"
kill $pid 2>/dev/null; wait $pid 2>/dev/null
exit 0
