#!/bin/bash
# Under a real window manager (openbox): the show's window covers every other window, even one
# that opens during the show, and has the focus; a key ends the show with status 0, the cursor
# back and the window gone, and the desktop shows again as it was.
. "$(dirname "$0")/lib.sh"

command -v openbox >/dev/null 2>&1 || { echo "SKIP: openbox is not installed"; exit 77; }
command -v xmessage >/dev/null 2>&1 || { echo "SKIP: xmessage is not installed"; exit 77; }
command -v xprop >/dev/null 2>&1 || { echo "SKIP: xprop is not installed"; exit 77; }

# Until COMMAND succeeds; fails saying WHAT at the deadline.
wait_until() {
  local what=$1
  shift
  await "$DEADLINE" "$@" || fail "$what"
}
active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }'; }
window_pid() { xprop -id "$1" _NET_WM_PID 2>/dev/null | awk '/=/ { print $NF }'; }
ours_active() {
  local w
  w=$(active_window)
  [ -n "$w" ] && [ "$w" != 0x0 ] && [ "$(window_pid "$w")" = "$PROGRAM_PID" ]
}
# The client window titled NAME, wherever the window manager put its frame; empty when none.
named() { xwininfo -root -tree 2>/dev/null | awk -v t=" \"$1\": " 'index($0, t) { print $1; exit }'; }
has_window() { [ -n "$(named "$1")" ]; }
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
all_black() {
  screenshot "$WORK/shown.png"
  [ "$(brightest "$WORK/shown.png")" = 0 ]
}
desktop_back() {
  screenshot "$WORK/after.png"
  [ "$(differing "$WORK/before.png" "$WORK/after.png")" = 0 ]
}

start_display 1024x768
mkdir -p "$WORK/openbox"
XDG_CONFIG_HOME="$WORK/openbox" openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
STARTED+=($!)
wait_until "openbox did not take the display" managed
# A window of the desktop's own, which the show must cover and give back.
xmessage -geometry 400x200+100+100 -name desktop "the desktop's own window" &
STARTED+=($!)
wait_until "the desktop's window did not appear" has_window desktop
focused_desktop() { [ "$(active_window)" = "$(named desktop)" ]; }
# A window mapped while openbox still starts up is not given the focus: ask for it.
focus_desktop() { focused_desktop || { xdotool windowactivate "$(named desktop)" 2>/dev/null; focused_desktop; }; }
wait_until "the desktop's window did not get the focus" focus_desktop
screenshot "$WORK/before.png"

start_program wm /S
wait_for_trace wm '"name":"SceneOut01"'
wait_until "the show's window did not cover the whole screen" all_black
wait_until "the show's window did not get the focus" ours_active
note "covered and focused"

# A window that opens during the show stays beneath it; once it is gone the show has the focus.
xmessage -geometry 300x100+600+500 -name late "a late window" &
LATE=$!
STARTED+=($LATE)
wait_until "the late window did not appear" has_window late
all_black || fail "a window opened during the show shows above it"
kill "$LATE"
wait "$LATE" 2>/dev/null
wait_until "the show's window did not get the focus back" ours_active

# The pointer rests over the show: the cursor is hidden.
cursor_hidden() { "$PROBE" cursor-hidden >/dev/null; }
wait_until "the cursor shows over the show" cursor_hidden
xdotool key a
wait_exit "$PROGRAM_PID"
[ "$STATUS" = 0 ] || fail "the key ended the show with status $STATUS"
grep -q '"ev":"cursor","show":true,"count":0' "$WORK/wm.jsonl" || fail "the cursor counter was not raised again"
cursor_hidden && fail "the cursor is still hidden after the show"
[ -z "$(xdotool search --pid "$PROGRAM_PID" 2>/dev/null)" ] || fail "the show's window is still there"
wait_until "the desktop did not come back as it was" desktop_back
echo PASS
