#!/bin/bash
# What other clients do to the desktop during the show does not stop it: a window manager
# restarted, replaced, or started in the middle of the show leaves it playing, above the other
# windows and with the keyboard (a key then ends it with status 0); the setup dialog likewise
# stays open through a restart and a replacement, managed and with the keyboard (Enter, or
# Alt+O, then closes it with status 0); and another client's window over the show
# (override-redirect, which no window manager stacks below it) does not keep a pointer step over
# it from ending the show.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/host_lib.sh"
command -v openbox >/dev/null 2>&1 || { echo "SKIP: openbox is not installed"; exit 77; }
command -v xprop >/dev/null 2>&1 || { echo "SKIP: xprop is not installed"; exit 77; }
# The window by which a window manager says it manages the display (each start makes its own).
wm_check() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }'; }
managed_anew() { local c; c=$(wm_check); [ -n "$c" ] && [ "$c" != "$1" ]; }
# Each change of that word, as the root window reports it (a restart sets it again).
wm_changes() { wc -l <"$WORK/wm.spy"; }
restarted() { [ "$(wm_changes)" -ge $(($1 + 1)) ] && [ -n "$(wm_check)" ]; }
active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }'; }
ours_active() {
  local w
  w=$(active_window)
  [ -n "$w" ] && [ "$w" != 0x0 ] && [ "$(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '/=/ { print $NF }')" = "$PROGRAM_PID" ]
}
# The show's window in a frame of the window manager (a window manager that goes hands its
# windows back to the root window), and given the keyboard.
parent_of() { xwininfo -id "$1" -tree 2>/dev/null | awk '/Parent window id/ { print $4 }'; }
managed_again() { [ "$(parent_of "$1")" != "$ROOT_WINDOW" ] && ours_active; }
start_openbox() {
  local before
  before=$(wm_check)
  XDG_CONFIG_HOME="$WORK/openbox" openbox --sm-disable "$@" >>"$WORK/openbox.log" 2>&1 &
  OPENBOX=$!
  STARTED+=("$OPENBOX")
  await "$DEADLINE" managed_anew "$before" || fail "openbox did not take the display"
}
# change_wm CHANGE: the window manager restarted, replaced, or stopped and started anew.
change_wm() {
  local before old
  case "$1" in
    restart)
      # openbox runs itself again in the same process.
      before=$(wm_changes)
      XDG_CONFIG_HOME="$WORK/openbox" openbox --restart
      await "$DEADLINE" restarted "$before" || fail "openbox did not come back after its restart: $(cat "$WORK/wm.spy")"
      ;;
    replace)
      old=$OPENBOX
      start_openbox --replace
      await "$DEADLINE" gone "$old" || fail "the old openbox did not leave"
      ;;
    'start anew')
      kill "$OPENBOX"
      await "$DEADLINE" gone "$OPENBOX" || fail "openbox did not leave"
      start_openbox
      ;;
  esac
}
# our_window [TITLE]: the id of the program's first window (of that title), framed or not.
our_window() { xwininfo -root -tree | awk -v t="${1:+\"$1\": }(\"fjordvue\" \"fjordvue\")" 'index($0, t) { print $1; exit }'; }
start_display 1024x768
mkdir -p "$WORK/openbox"
start_openbox
xprop -root -spy _NET_SUPPORTING_WM_CHECK >"$WORK/wm.spy" 2>&1 &
STARTED+=($!)
await "$DEADLINE" test -s "$WORK/wm.spy" || fail "the root window's word of its window manager cannot be watched"
ROOT_WINDOW=$(xwininfo -root | awk '/Window id:/ { print $4 }')
start_program wm /S
wait_for_trace wm '"name":"SceneOut01"'
await "$DEADLINE" ours_active || fail "the show's window did not get the focus"
SHOW_WINDOW=$(our_window)
[ -n "$SHOW_WINDOW" ] || fail "the show's window is not found: $(xwininfo -root -tree | grep -i fjordvue)"
for change in restart replace "start anew"; do
  change_wm "$change"
  await "$DEADLINE" managed_again "$SHOW_WINDOW" ||
    fail "after the window manager's $change the show is not managed with the keyboard: $(head -c 300 "$WORK/wm.err")"
  mark_input wm "$PROGRAM_PID"
  alive "$PROGRAM_PID" || fail "the window manager's $change ended the show: $(head -c 300 "$WORK/wm.err")"
  note "window manager $change: the show goes on, with the keyboard"
done
xdotool key a
wait_exit "$PROGRAM_PID" "a key after the window manager's changes"
[ "$STATUS" = 0 ] || fail "the key ended the show with status $STATUS ($(head -c 300 "$WORK/wm.err"))"

# The setup dialog through a restart and a replacement, closed by a key afterwards.
for key in Return alt+o; do
  start_program "setup-$key" /C
  wait_for_trace "setup-$key" '"name":"SetupForm","action":"show"'
  dialog=$(our_window "Screen Saver Setup")
  [ -n "$dialog" ] || fail "the setup dialog's window is not found"
  await "$DEADLINE" managed_again "$dialog" || fail "the setup dialog did not get the focus"
  for change in restart replace; do
    change_wm "$change"
    await "$DEADLINE" managed_again "$dialog" ||
      fail "after the window manager's $change the setup dialog is not managed with the keyboard: $(head -c 300 "$WORK/setup-$key.err")"
    alive "$PROGRAM_PID" || fail "the window manager's $change ended the setup dialog: $(head -c 300 "$WORK/setup-$key.err")"
  done
  xdotool key "$key"
  wait_exit "$PROGRAM_PID" "$key on the setup dialog after the window manager's changes"
  [ "$STATUS" = 0 ] || fail "$key ended the setup dialog with status $STATUS ($(head -c 300 "$WORK/setup-$key.err"))"
  grep -q '"action":"unload"' "$WORK/setup-$key.jsonl" || fail "$key did not unload the setup dialog"
  note "setup dialog through a restart and a replacement: $key closes it"
done
kill "$OPENBOX"
await "$DEADLINE" gone "$OPENBOX" || fail "openbox did not leave"

# Another client's window over the show, and the pointer over it.
start_program over /S
wait_for_trace over '"name":"SceneOut01"'
open_host_window 300 200 100 100
xdotool mousemove 250 200
mark_input over "$PROGRAM_PID"
alive "$PROGRAM_PID" || fail "moving onto the other client's window ended the show"
xdotool mousemove_relative 4 0
wait_exit "$PROGRAM_PID" "a step of 4 pixels over another client's window"
[ "$STATUS" = 0 ] || fail "the step ended the show with status $STATUS"
note "a step over another client's window: ended"
echo PASS
