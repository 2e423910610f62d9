#!/bin/bash
# The other ways out: termination signals (the host stopping the saver) end the show through
# its normal end, the cursor shown again, and then end the process by that same signal, as its
# parent sees it; the display going away ends it with a message and a failing status.
. "$(dirname "$0")/lib.sh"

# signal | number | status as the shell reports a process ended by the signal (128 + number)
CASES=("TERM|15|143" "INT|2|130" "HUP|1|129")
start_display 800x600
for c in "${CASES[@]}"; do
  IFS='|' read -r sig number want <<<"$c"
  start_program "sig$sig" /S
  wait_for_trace "sig$sig" '"name":"SceneOut01"'
  kill -s "$sig" "$PROGRAM_PID"
  wait_exit "$PROGRAM_PID" "SIG$sig"
  [ "$STATUS" = "$want" ] || fail "SIG$sig: status $STATUS, not $want"
  grep -q "\"ev\":\"end\",\"status\":0,\"signal\":$number" "$WORK/sig$sig.jsonl" ||
    fail "SIG$sig: the program did not leave through its end: $(grep '"ev":"end"' "$WORK/sig$sig.jsonl")"
  # Not cut short on its way out (the leak check of a sanitizer build comes last).
  grep -q "ended by signal" "$WORK/sig$sig.err" && fail "SIG$sig: the process was ended before its own end was done"
  grep -q '"ev":"cursor","show":true,"count":0' "$WORK/sig$sig.jsonl" || fail "SIG$sig: the cursor was not shown again"
  note "SIG$sig: $STATUS"
done

start_program lost /S
wait_for_trace lost '"name":"SceneOut01"'
stop_display
wait_exit "$PROGRAM_PID" "losing the display"
[ "$STATUS" != 0 ] || fail "losing the display ended the program with status 0"
[ -s "$WORK/lost.err" ] || fail "losing the display left no message"
note "display lost: status $STATUS, $(head -c 120 "$WORK/lost.err")"
echo PASS
