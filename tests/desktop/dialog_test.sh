#!/bin/bash
# The setup dialog is a centred window with its caption, drawn as on the headless display; its
# OK button (clicked, or Enter, Space or Alt+O) and the window manager's close button each end
# the program.
. "$(dirname "$0")/lib.sh"

start_display 1024x768
for way in button close Return space alt+o; do
  start_program "dialog-$way" /C
  win=$(find_window "Screen Saver Setup")
  [ -n "$win" ] || fail "no window captioned 'Screen Saver Setup' ($(alive "$PROGRAM_PID" && echo running || echo ended)): $(head -c 300 "$WORK/dialog-$way.err")"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  # Client 181 x 212 pixels; the whole window (with a 4, 22, 4, 4 frame) centred on the screen.
  [ "$WIDTH" = 181 ] && [ "$HEIGHT" = 212 ] || fail "client area is ${WIDTH}x$HEIGHT"
  [ $((X - 4 + (181 + 8) / 2)) -ge 511 ] && [ $((X - 4 + (181 + 8) / 2)) -le 513 ] || fail "not centred across: left $X"
  [ $((Y - 22 + (212 + 26) / 2)) -ge 383 ] && [ $((Y - 22 + (212 + 26) / 2)) -le 385 ] || fail "not centred down: top $Y"
  at() { convert "$WORK/screen.png" -format "%[pixel:p{$1,$2}]" info:; }
  # Light grey inside, away from the controls: the dialog has been drawn.
  drawn() { [ "$(at $((X + 2)) $((Y + 150)))" = "srgb(192,192,192)" ]; }
  # The sunken frame around the picture (28, 16, 123 x 91 in the client area): grey on the row
  # above and the column left of it, white on the row below and the column right of it.
  framed() {
    drawn && [ "$(at $((X + 27)) $((Y + 15)))" = "srgb(128,128,128)" ] &&
      [ "$(at $((X + 151)) $((Y + 107)))" = "srgb(255,255,255)" ]
  }
  if [ "$way" = button ]; then
    wait_screen framed || fail "the dialog's light grey and the frame around its picture are not drawn:" \
      "$(at $((X + 2)) $((Y + 150))), above $(at $((X + 27)) $((Y + 15))), below $(at $((X + 151)) $((Y + 107)))"
  else
    wait_screen drawn || fail "the dialog is not light grey: $(at $((X + 2)) $((Y + 150)))"
  fi
  if [ "$way" = button ]; then
    # The button: 48, 188, 85 x 21 pixels of the client area.
    xdotool mousemove $((X + 90)) $((Y + 198)) click 1
  elif [ "$way" = close ]; then
    "$PROBE" close "$win"
  else
    # Keys go to the window under the pointer: there is no window manager to give the focus.
    # Two steps: the pointer may already rest where the last dialog was.
    xdotool mousemove $((X + 80)) $((Y + 150)) mousemove $((X + 90)) $((Y + 150))
    wait_for_trace "dialog-$way" '"kind":"move"'
    xdotool key "$way"
  fi
  wait_exit "$PROGRAM_PID" "closing by $way"
  [ "$STATUS" = 0 ] || fail "closing by $way ended with status $STATUS: $(head -c 300 "$WORK/dialog-$way.err")"
  grep -q '"action":"unload"' "$WORK/dialog-$way.jsonl" || fail "closing by $way did not unload the dialog"
  note "closed by $way"
done
echo PASS
