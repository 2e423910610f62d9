#!/bin/bash
# One copy per X server, however DISPLAY names it: with the show running on a server, a copy
# started for that server under any other spelling of its name ends at once, without a window,
# with status 0; a copy for another server runs.
. "$(dirname "$0")/lib.sh"

# start_tcp_display NAME: a server listening on TCP too, so that "localhost:N" reaches it; its
# number in $NUMBER, its process in $SERVER.
start_tcp_display() {
  local out=$WORK/display$1
  Xvfb -displayfd 3 -screen 0 640x480x24 -listen tcp -noreset -fp built-ins 3>"$out" >/dev/null 2>"$WORK/xvfb$1.log" &
  SERVER=$!
  STARTED+=("$SERVER")
  await "$DEADLINE" test -s "$out" || fail "Xvfb did not start: $(cat "$WORK/xvfb$1.log")"
  NUMBER=$(head -n1 "$out")
}
start_tcp_display a
A=$NUMBER
start_tcp_display b
B=$NUMBER

DISPLAY=":$A" start_program first /S
FIRST=$PROGRAM_PID
wait_for_trace first '"name":"SceneOut01"'

# spelling of the first server's name
SPELLINGS=(":$A" ":$A.0" "unix:$A" "unix:$A.0" "localhost:$A" "localhost:$A.0" "127.0.0.1:$A")
n=0
for spelling in "${SPELLINGS[@]}"; do
  n=$((n + 1))
  DISPLAY=$spelling start_program "second$n" /S
  wait_exit "$PROGRAM_PID" "a second copy for $spelling"
  [ "$STATUS" = 0 ] || fail "$spelling: the second copy ended with status $STATUS ($(head -c 200 "$WORK/second$n.err"))"
  has_trace "second$n" '"ev":"form"' && fail "$spelling: a second copy for the same server opened a window"
  alive "$FIRST" || fail "$spelling: the first copy ended"
  note "$spelling: the second copy ended at once"
done

# Another server runs its own copy.
DISPLAY=":$B" start_program other /S
wait_for_trace other '"name":"SceneOut01"'
alive "$PROGRAM_PID" || fail "the copy for another server did not run"
kill -TERM "$PROGRAM_PID"
wait_exit "$PROGRAM_PID" "the copy for another server"

kill -TERM "$FIRST"
wait_exit "$FIRST" "the first copy"
echo PASS
