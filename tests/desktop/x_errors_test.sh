#!/bin/bash
# What the X server says wrong ends the program through its own way out, never through Xlib's:
# a request the server refuses (here, an answer SDL sends to a drag source that does not
# exist), the server closing the program's connection (xkill), the server going away. Each
# ends with status 1, its message on stderr, the end in the trace and, in the show, the cursor
# shown again; in the show and in the setup dialog alike. And a request about a window of ours
# that has just been destroyed is no error: the dialog closed by Alt+O ends with status 0, every
# time.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/host_lib.sh"
command -v xkill >/dev/null 2>&1 || { echo "SKIP: xkill is not installed"; exit 77; }

# The program's top-level window: the dialog by its caption, the show by its class.
show_window() { xwininfo -root -children 2>/dev/null | awk '/\("fjordvue" "fjordvue"\)/ { print $1; exit }'; }
has_show_window() { [ -n "$(show_window)" ]; }
program_window() {
  if [ "$1" = /C ]; then
    find_window "Screen Saver Setup"
  else
    await "$DEADLINE" has_show_window && show_window
  fi
}

# A drag source that is no window at all: SDL's answer to it is refused.
BOGUS=0x3fffff

# switch | trace entry once the window is up | what goes wrong | message on stderr
CASES=(
  '/S|"name":"SceneOut01"|refused|the X server refused a request: BadWindow'
  '/C|"name":"SetupForm","action":"show"|refused|the X server refused a request: BadWindow'
  '/S|"name":"SceneOut01"|xkill|the display connection was lost'
  '/C|"name":"SetupForm","action":"show"|xkill|the display connection was lost'
  '/S|"name":"SceneOut01"|server gone|the display connection was lost'
  '/C|"name":"SetupForm","action":"show"|server gone|the display connection was lost'
)

n=0
for c in "${CASES[@]}"; do
  IFS='|' read -r switch entry fault message <<<"$c"
  n=$((n + 1))
  name="case$n"
  what="$fault during $switch"
  [ -n "$XVFB_PID" ] || start_display 800x600
  start_program "$name" "$switch"
  wait_for_trace "$name" "$entry"
  win=$(program_window "$switch") || fail "$what: no window of the program"
  case "$fault" in
    refused) "$PROBE" drop-at "$win" "$BOGUS" || fail "$what: the drag message was not sent" ;;
    xkill) xkill -id "$win" >/dev/null ;;
    'server gone') stop_display ;;
  esac
  wait_exit "$PROGRAM_PID" "$what"
  [ "$STATUS" = 1 ] || fail "$what: status $STATUS, not 1 ($(head -c 300 "$WORK/$name.err"))"
  grep -q "fjordvue: $message" "$WORK/$name.err" || fail "$what: stderr is not '$message': $(head -c 300 "$WORK/$name.err")"
  grep -q "X Error of failed request\|XIO:" "$WORK/$name.err" && fail "$what: Xlib's own handler ran"
  grep -q '"ev":"end","status":1' "$WORK/$name.jsonl" || fail "$what: the program did not leave through its end"
  if [ "$switch" = /S ]; then
    grep -q '"ev":"cursor","show":true,"count":0' "$WORK/$name.jsonl" || fail "$what: the cursor was not shown again"
  fi
  note "$what: status 1, $(head -n1 "$WORK/$name.err")"
done

# Closing the dialog leaves requests about its window on their way; their failure is no error.
[ -n "$XVFB_PID" ] || start_display 800x600
for i in $(seq 10); do
  name="alt-o$i"
  # The pointer starts away from the dialog, so that moving onto it is a move every time.
  xdotool mousemove 0 0
  start_program "$name" /C
  wait_for_trace "$name" '"name":"SetupForm","action":"show"'
  win=$(find_window "Screen Saver Setup") || fail "Alt+O $i: no dialog"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  # Keys go to the window under the pointer: there is no window manager to give the focus.
  moves=$(trace_count "$name" '"kind":"move"')
  xdotool mousemove $((X + 90)) $((Y + 150))
  wait_for_trace "$name" '"kind":"move"' $((moves + 1))
  xdotool key alt+o
  wait_exit "$PROGRAM_PID" "Alt+O $i"
  [ "$STATUS" = 0 ] || fail "Alt+O $i: status $STATUS ($(head -c 300 "$WORK/$name.err"))"
done
note "the dialog closed by Alt+O ten times: status 0 each"
echo PASS
