#!/bin/bash
# One copy per display: a second start ends at once and leaves the first running, whatever its
# environment says of the user's folders (another XDG_RUNTIME_DIR, none, another HOME, a HOME it
# cannot write); twenty copies started together leave exactly one; killing that one outright
# leaves no stale lock.
. "$(dirname "$0")/lib.sh"

start_display 800x600
start_program first /S
first=$PROGRAM_PID
wait_for_trace first '"name":"SceneOut01"'
mkdir -p "$WORK/other-runtime" "$WORK/other-home" "$WORK/read-only-home"
chmod 700 "$WORK/other-runtime"
chmod 500 "$WORK/read-only-home"
# case | what env takes
CASES=(
  "the same environment|"
  "another XDG_RUNTIME_DIR|XDG_RUNTIME_DIR=$WORK/other-runtime"
  "no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR"
  "another HOME, no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR HOME=$WORK/other-home"
  "a read-only HOME, no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR HOME=$WORK/read-only-home"
)
n=0
for c in "${CASES[@]}"; do
  IFS='|' read -r what envs <<<"$c"
  n=$((n + 1))
  # shellcheck disable=SC2086
  env $envs "$BIN/fjordvue" --trace "$WORK/second$n.jsonl" /S 2>"$WORK/second$n.err" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
  wait_exit "$PROGRAM_PID" "being the second copy ($what)"
  [ "$STATUS" = 0 ] || fail "the second copy ($what) ended with status $STATUS"
  grep -q '"ev":"form"' "$WORK/second$n.jsonl" && fail "the second copy ($what) opened a window"
  alive "$first" || fail "the first copy ended"
  note "a second copy with $what: ended at once"
done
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
