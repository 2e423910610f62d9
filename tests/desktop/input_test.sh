#!/bin/bash
# What ends the show and what does not: every key (modifiers alone too), a mouse step of 4
# pixels; not a step of 3 pixels, a click or a turn of the wheel.
. "$(dirname "$0")/lib.sh"

start_display 1024x768

# The second of two steps of 3 pixels, sent once the program has taken the first.
two_steps() {
  local moves
  moves=$(trace_count "$1" '"kind":"move"')
  xdotool mousemove_relative -- -3 -3
  wait_for_trace "$1" '"kind":"move"' $((moves + 1))
  xdotool mousemove_relative -- -3 -3
}

# case name | action | whether it ends the show
CASES=(
  "letter|xdotool key a|ends"
  "return|xdotool key Return|ends"
  "shift alone|xdotool key shift|ends"
  "function key|xdotool key F5|ends"
  "step of 4 pixels|xdotool mousemove_relative 4 0|ends"
  "diagonal step of 4 pixels down|xdotool mousemove_relative 1 4|ends"
  "step of 3 pixels|xdotool mousemove_relative 3 0|stays"
  "steps of 3 pixels in a row|two_steps|stays"
  "click|xdotool click 1|stays"
  "wheel|xdotool click 4 click 5|stays"
)

i=0
for c in "${CASES[@]}"; do
  IFS='|' read -r name action expect <<<"$c"
  i=$((i + 1))
  start_program "case$i" /S
  wait_for_trace "case$i" '"name":"SceneOut01"'
  # The pointer's first report only sets where it was.
  xdotool mousemove_relative 1 0
  wait_for_trace "case$i" '"kind":"move"'
  if [ "$action" = two_steps ]; then two_steps "case$i"; else $action; fi
  if [ "$expect" = ends ]; then
    wait_exit "$PROGRAM_PID" "$name"
    [ "$STATUS" = 0 ] || fail "$name ended the show with status $STATUS"
  else
    mark_input "case$i" "$PROGRAM_PID"
    alive "$PROGRAM_PID" || fail "$name ended the show"
    xdotool key Escape
    wait_exit "$PROGRAM_PID" Escape
  fi
  note "$name: $expect"
done
echo PASS
