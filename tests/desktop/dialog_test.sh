#!/bin/bash
# The setup dialog is a centred window with its caption; its OK button and the window
# manager's close button both end the program.
. "$(dirname "$0")/lib.sh"

start_display 1024x768
for way in button close; do
  start_program "dialog-$way" /C
  win=$(find_window "Screen Saver Setup")
  [ -n "$win" ] || fail "no window captioned 'Screen Saver Setup'"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  # Client 181 x 212 pixels; the whole window (with a 4, 22, 4, 4 frame) centred on the screen.
  [ "$WIDTH" = 181 ] && [ "$HEIGHT" = 212 ] || fail "client area is ${WIDTH}x$HEIGHT"
  [ $((X - 4 + (181 + 8) / 2)) -ge 511 ] && [ $((X - 4 + (181 + 8) / 2)) -le 513 ] || fail "not centred across: left $X"
  [ $((Y - 22 + (212 + 26) / 2)) -ge 383 ] && [ $((Y - 22 + (212 + 26) / 2)) -le 385 ] || fail "not centred down: top $Y"
  sleep 0.3
  if [ "$way" = button ]; then
    # The button: 48, 188, 85 x 21 pixels of the client area.
    xdotool mousemove $((X + 90)) $((Y + 198)) click 1
  else
    "$PROBE" close "$win"
  fi
  wait_exit "$PROGRAM_PID"
  [ "$STATUS" = 0 ] || fail "closing by $way ended with status $STATUS"
  grep -q '"action":"unload"' "$WORK/dialog-$way.jsonl" || fail "closing by $way did not unload the dialog"
  note "closed by $way"
done
echo PASS
