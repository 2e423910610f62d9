#!/bin/bash
# The other ways out: termination signals end the show through its normal end, with the
# cursor shown again; the display going away ends it with a message and a failing status.
. "$(dirname "$0")/lib.sh"

# signal | status
CASES=("TERM|143" "INT|130" "HUP|129")
start_display 800x600
for c in "${CASES[@]}"; do
  IFS='|' read -r sig want <<<"$c"
  start_program "sig$sig" /S
  wait_for_trace "sig$sig" '"name":"SceneOut01"'
  kill -s "$sig" "$PROGRAM_PID"
  wait_exit "$PROGRAM_PID"
  [ "$STATUS" = "$want" ] || fail "SIG$sig: status $STATUS, not $want"
  grep -q '"ev":"end"' "$WORK/sig$sig.jsonl" || fail "SIG$sig: the program did not leave through its end"
  grep -q "signal" "$WORK/sig$sig.err" || fail "SIG$sig: nothing said on stderr"
  note "SIG$sig: $STATUS"
done

start_program lost /S
wait_for_trace lost '"name":"SceneOut01"'
stop_display
wait_exit "$PROGRAM_PID"
[ "$STATUS" != 0 ] || fail "losing the display ended the program with status 0"
[ -s "$WORK/lost.err" ] || fail "losing the display left no message"
note "display lost: status $STATUS, $(head -c 120 "$WORK/lost.err")"
echo PASS
