#!/usr/bin/env bash
# Installs the MSI under Wine, checks the files, the Start menu shortcut and the ".que"
# association (opening a queue file shows it in Mavek, the verb "Воспроизвести" plays it),
# then uninstalls and checks that
# nothing is left. Runs inside scripts/with-display.sh.
set -u
msi=$1
prefix=${WINEPREFIX:?}
dir="$prefix/drive_c/Program Files/Mavek"
fail=0 passed=0 failed=0
check() { if eval "$2"; then echo "ok: $1"; passed=$((passed + 1)); else echo "FAILED: $1"; fail=1; failed=$((failed + 1)); fi; }
wait_for() {  # wait_for SECONDS CONDITION
  local end=$((SECONDS + $1))
  while [ $SECONDS -lt $end ]; do eval "$2" && return 0; sleep 0.2; done
  return 1
}
# The main window (class TfrmMain, which X does not see) by the program's X class and the
# main window's title, "Mavek" or "Mavek — FILE" with the queue's file.
main_window_shown() { xwininfo -root -tree 2>/dev/null | grep -qE '"Mavek( — [^"]*)?": \("mavek\.exe"'; }
key_value() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }

wine msiexec /i "$(winepath -w "$msi")" /qn >/dev/null 2>&1
check "installed into Program Files" '[ -f "$dir/mavek.exe" ] && [ -f "$dir/mavekc.exe" ] && [ -f "$dir/README.md" ] && [ -f "$dir/examples/demo.que" ]'
check "Start menu shortcut" '[ -n "$(find "$prefix/drive_c" -path "*Start Menu/Programs*" -iname "Mavek.lnk" 2>/dev/null)" ]'
check ".que is a Mavek queue" '[ "$(key_value "HKCR\\.que")" = "Mavek.Queue" ]'
check "opening is the default verb" '[ "$(key_value "HKCR\\Mavek.Queue\\shell")" = open ]'
cmd=$(key_value 'HKCR\Mavek.Queue\shell\open\command')
check "opening runs mavek.exe --open with the file" '[[ "$cmd" == *'"'"'Program Files\Mavek\mavek.exe" --open "%1"'"'"' ]]'
named_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }
# The shell reads the verb's and the type's names from the exe's string table.
exe_string() {  # exe_string ID TEXT: string ID of the installed exe's table is TEXT
  python3 - "$dir/mavek.exe" "$2" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
text = sys.argv[2].encode("utf-16-le")
sys.exit(0 if struct.pack("<H", len(sys.argv[2])) + text in data else 1)
PY
}
check "the second verb is named Воспроизвести" '[ "$(named_value "HKCR\\Mavek.Queue\\shell\\play" MUIVerb)" = "@C:\\Program Files\\Mavek\\mavek.exe,-101" ] && exe_string 101 Воспроизвести'
check "queue files are named Очередь Mavek" '[ "$(named_value "HKCR\\Mavek.Queue" FriendlyTypeName)" = "@C:\\Program Files\\Mavek\\mavek.exe,-102" ] && exe_string 102 "Очередь Mavek"'
play=$(key_value 'HKCR\Mavek.Queue\shell\play\command')
check "Воспроизвести runs mavek.exe with the file, which plays it" '[[ "$play" == *'"'"'Program Files\Mavek\mavek.exe" "%1"'"'"' ]]'

# Open an empty queue file the way the shell does: Mavek shows it without playing, so no
# "Список пуст." message; its window opens.
empty="$prefix/drive_c/empty.que"; : >"$empty"
wine start /unix "$empty" >/dev/null 2>&1 &
check "opening a queue file shows Mavek with it" 'wait_for 60 main_window_shown'
check "opening does not play" '! xwininfo -root -tree 2>/dev/null | grep -q "Информация"'
wine taskkill /f /im mavek.exe >/dev/null 2>&1; wait
# The play verb's command: the queue plays, and the empty list is said so.
wine "$dir/mavek.exe" 'C:\empty.que' >/dev/null 2>&1 &
check "Воспроизвести plays the queue" 'wait_for 60 "xwininfo -root -tree 2>/dev/null | grep -q \"Информация\""'
wine taskkill /f /im mavek.exe >/dev/null 2>&1; wait

wine msiexec /x "$(winepath -w "$msi")" /qn >/dev/null 2>&1
check "uninstall removes the program" '[ ! -e "$dir/mavek.exe" ]'
check "uninstall removes the association" '[ -z "$(key_value "HKCR\\.que")" ]'
check "uninstall removes the shortcut" '[ -z "$(find "$prefix/drive_c" -path "*Start Menu/Programs*" -iname "Mavek.lnk" 2>/dev/null)" ]'
echo "install: $passed passed, $failed failed"
exit $fail
