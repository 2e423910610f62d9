#!/bin/bash
# A step of the mouse of 3 pixels leaves the show running; one of 4 pixels ends it.
. "$(dirname "$0")/lib.sh"

start_display 1024x768
start_scr input /s
wait_for_trace input '"name":"SceneOut01"'
# The first report, where the pointer was when the window came, only sets where it was. (Wine
# reports where it last knew the pointer, which need not be where X has it; the steps below are
# taken from the reported place.)
wait_for_trace input '"kind":"move"'
read -r x y < <(grep -m1 '"kind":"move"' "$WORK/input.jsonl" | sed -E 's/.*"x":(-?[0-9]+),"y":(-?[0-9]+).*/\1 \2/')
note "the first report: $x, $y"
step() {
  xdotool mousemove "$1" "$2"
  wait_for_trace input "\"kind\":\"move\",\"x\":$1,\"y\":$2"
}
step $((x + 3)) $y
# Moves are handled in order: had the step of 3 ended the show, this one would never be seen.
step $((x + 3)) $((y + 3))
alive "$SCR_PID" || fail "a step of 3 pixels ended the show"
has_trace input '"ev":"end"' && fail "a step of 3 pixels ended the show"
note "steps of 3 pixels leave it running"

xdotool mousemove $((x + 7)) $((y + 3))
wait_exit "$SCR_PID"
[ "$STATUS" = 0 ] || fail "a step of 4 pixels ended the show with status $STATUS"
has_trace input "\"kind\":\"move\",\"x\":$((x + 7)),\"y\":$((y + 3))" || fail "the step of 4 pixels was not what ended it"
note "a step of 4 pixels ends it"
echo PASS
