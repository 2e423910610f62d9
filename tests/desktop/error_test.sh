#!/bin/bash
# Without its pictures the show puts its own message box over the black window after the blank
# start, on a display with no font but the X server's built-in ones: a window of the program's,
# light grey, with the prompt's letters and the OK button, and no helper process. Enter, Space,
# Esc and a click on OK each dismiss it, and the program ends with status 1.
. "$(dirname "$0")/lib.sh"

mkdir "$WORK/nopictures"
cp "$BIN/fjordvue" "$WORK/nopictures/"
# Only the X server's built-in fonts (lib.sh): the box needs none of the server's fonts.
start_display 1024x768
nothing_left() { ! pgrep -f "^$WORK/nopictures/fjordvue" >/dev/null; }
for way in Return space Escape click; do
  started=$(date +%s%N)
  FJV_PROGRAM="$WORK/nopictures/fjordvue" start_program "error-$way" /S
  wait_for_trace "error-$way" '"ev":"msgbox"'
  box=$(find_window FJORDVUE) || fail "$way: no message box titled FJORDVUE"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  "$PROBE" wait-colour $((X + 2)) $((Y + HEIGHT / 2)) c0c0c0 $((DEADLINE * 1000)) >/dev/null || fail "$way: the box never showed its grey"
  note "$way: the box showed $(( ($(date +%s%N) - started) / 1000000 )) ms after the start"
  alive "$PROGRAM_PID" || fail "$way: the program ended before the box was dismissed"
  [ -z "$(children "$PROGRAM_PID")" ] || fail "$way: the program has a child process: $(pgrep -a -P "$PROGRAM_PID")"
  grep -q '"ev":"cursor","show":true,"count":0' "$WORK/error-$way.jsonl" || fail "$way: the cursor was not shown for the box"

  if [ "$way" = Return ]; then
    screenshot "$WORK/box.png"
    # The corners of the screen are still the black saver window.
    for corner in 0,0 1023,0 0,767 1023,767; do
      [ "$(convert "$WORK/box.png" -format "%[fx:int(255*p{$corner}.r+255*p{$corner}.g+255*p{$corner}.b)]" info:)" = 0 ] ||
        fail "corner $corner is not black"
    done
    # The prompt's letters: black on the grey between the box's top and its button.
    ink=$(convert "$WORK/box.png" -crop "${WIDTH}x$((HEIGHT - 40))+$X+$Y" +repage -fill white +opaque black \
      -format '%[fx:int(w*h*(1-mean))]' info:)
    [ "$ink" -gt 300 ] || fail "the box shows no prompt ($ink black pixels)"
    # The OK button's outline, black across the middle of its top edge.
    at() { convert "$WORK/box.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
    button_top=$((Y + HEIGHT - 12 - 23))
    [ "$(at $((X + WIDTH / 2)) "$button_top")" = 0,0,0 ] || fail "no button outline at the bottom of the box"
    [ "$(at $((X + WIDTH / 2)) $((button_top + 2)))" = 255,255,255 ] || fail "no highlight in the button"
    note "box ${WIDTH}x$HEIGHT at $X,$Y; $ink black pixels of prompt and button"
  fi

  if [ "$way" = click ]; then
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 12 - 11)) click 1
  else
    # Keys go to the window under the pointer: there is no window manager to give the focus.
    xdotool mousemove $((X + 10)) $((Y + 10))
    xdotool key "$way"
  fi
  wait_exit "$PROGRAM_PID"
  [ "$STATUS" = 1 ] || fail "$way: the error path ended with status $STATUS"
  grep -q '"name":"MsgBox","action":"unload"' "$WORK/error-$way.jsonl" || fail "$way: the box was not dismissed"
  # Nothing of the program is left; the next run (the next case) shows that the lock went too.
  await "$DEADLINE" nothing_left || fail "$way: a process of the program is left: $(pgrep -a -f "^$WORK/nopictures/")"
done

# Under a window manager the box opens above the saver window, which is kept above the others,
# and takes the focus: Enter alone, with the pointer where it was, dismisses it.
if command -v openbox >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1; then
  mkdir -p "$WORK/openbox"
  XDG_CONFIG_HOME="$WORK/openbox" openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  STARTED+=($!)
  managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  await "$DEADLINE" managed || fail "openbox did not take the display"
  FJV_PROGRAM="$WORK/nopictures/fjordvue" start_program error-wm /S
  wait_for_trace error-wm '"ev":"msgbox"'
  # The client window, inside the frame the window manager put around it.
  named() { xwininfo -root -tree 2>/dev/null | awk -v t=" \"$1\": " 'index($0, t) { print $1; exit }'; }
  has_named() { [ -n "$(named "$1")" ]; }
  await "$DEADLINE" has_named FJORDVUE || fail "under a window manager: no message box"
  box=$(named FJORDVUE)
  box_active() { [ "$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }')" = "$box" ]; }
  await "$DEADLINE" box_active || fail "under a window manager: the box did not get the focus"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  "$PROBE" wait-colour $((X + 2)) $((Y + HEIGHT / 2)) c0c0c0 $((DEADLINE * 1000)) >/dev/null ||
    fail "under a window manager: the box is not above the saver window"
  xdotool key Return
  wait_exit "$PROGRAM_PID" "Enter under a window manager"
  [ "$STATUS" = 1 ] || fail "under a window manager: the error path ended with status $STATUS"
  note "under openbox: above the saver window, focused, dismissed by Enter"
fi
echo PASS
