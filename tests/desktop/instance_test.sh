#!/bin/bash
# One copy per display: a second start ends at once and leaves the first running; twenty
# copies started together leave exactly one; killing that one outright leaves no stale lock.
. "$(dirname "$0")/lib.sh"

start_display 800x600
start_program first /S
first=$PROGRAM_PID
wait_for_trace first '"name":"SceneOut01"'
start_program second /S
wait_exit "$PROGRAM_PID" "being the second copy"
[ "$STATUS" = 0 ] || fail "the second copy ended with status $STATUS"
grep -q '"ev":"form"' "$WORK/second.jsonl" && fail "the second copy opened a window"
alive "$first" || fail "the first copy ended"
xdotool key a
wait_exit "$first"

pids=()
for i in $(seq 20); do
  start_program "many$i" /S
  pids+=("$PROGRAM_PID")
done
# The copies that lose end at once; the one that wins plays the show.
running() {
  local p
  RUNNING=()
  for p in "${pids[@]}"; do alive "$p" && RUNNING+=("$p"); done
  [ ${#RUNNING[@]} -le 1 ]
}
await "$DEADLINE" running || fail "${#RUNNING[@]} copies run out of twenty started together"
[ ${#RUNNING[@]} = 1 ] || fail "no copy runs out of twenty started together"
survivor=${RUNNING[0]}
for i in $(seq 20); do
  [ "${pids[$((i - 1))]}" = "$survivor" ] && wait_for_trace "many$i" '"name":"SceneOut01"'
done
alive "$survivor" || fail "the copy that won ended"

kill -KILL "$survivor"
wait_exit "$survivor"
start_program after /S
wait_for_trace after '"name":"SceneOut01"'
alive "$PROGRAM_PID" || fail "the copy started after a killed one did not run"
xdotool key a
wait_exit "$PROGRAM_PID"
echo PASS
