#!/bin/bash
# What ends the show and what does not: every key (modifiers alone too), a mouse step of 4
# pixels; not a step of 3 pixels, a click or a turn of the wheel.
. "$(dirname "$0")/lib.sh"

start_display 1024x768

# case name | action | whether it ends the show
CASES=(
  "letter|xdotool key a|ends"
  "return|xdotool key Return|ends"
  "shift alone|xdotool key shift|ends"
  "function key|xdotool key F5|ends"
  "step of 4 pixels|xdotool mousemove_relative 4 0|ends"
  "diagonal step of 4 pixels down|xdotool mousemove_relative 1 4|ends"
  "step of 3 pixels|xdotool mousemove_relative 3 0|stays"
  "steps of 3 pixels in a row|xdotool mousemove_relative -- -3 -3 sleep 0.1 mousemove_relative -- -3 -3|stays"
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
  sleep 0.2
  $action
  sleep 0.4
  if [ "$expect" = ends ]; then
    alive "$PROGRAM_PID" && fail "$name did not end the show"
    wait_exit "$PROGRAM_PID"
    [ "$STATUS" = 0 ] || fail "$name ended the show with status $STATUS"
  else
    alive "$PROGRAM_PID" || fail "$name ended the show"
    xdotool key Escape
    wait_exit "$PROGRAM_PID"
  fi
  note "$name: $expect"
done
echo PASS
