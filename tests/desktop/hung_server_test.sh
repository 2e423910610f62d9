#!/bin/bash
# A server that never answers cannot hold the program: started against a stopped X server, the
# program still ends within 2 seconds of TERM, INT, HUP or QUIT. And an authority file that is
# no file of its own (a device, a folder) is refused with a message before any connection is
# tried, instead of being read for ever.
. "$(dirname "$0")/lib.sh"
start_display 800x600
has_socket() { ls -l "/proc/$1/fd" 2>/dev/null | grep -q 'socket:'; }
for sig in TERM INT HUP QUIT; do
  kill -STOP "$XVFB_PID"
  start_program "hung-$sig" /S
  # Connected, and waiting for the server's answer to the handshake.
  await "$DEADLINE" has_socket "$PROGRAM_PID" || fail "$sig: the program made no connection"
  signalled=$(now_ms)
  kill "-$sig" "$PROGRAM_PID"
  if ! await 2 gone "$PROGRAM_PID"; then
    kill -CONT "$XVFB_PID"
    fail "$sig: the program still runs 2 s after the signal, against a stopped server"
  fi
  wait "$PROGRAM_PID"
  kill -CONT "$XVFB_PID"
  note "$sig against a stopped server: gone $(($(now_ms) - signalled)) ms after it"
done
for authority in /dev/zero "$WORK"; do
  XAUTHORITY=$authority start_program "authority" /S
  wait_exit "$PROGRAM_PID" "XAUTHORITY=$authority"
  [ "$STATUS" = 1 ] || fail "XAUTHORITY=$authority: status $STATUS, not 1"
  grep -q "XAUTHORITY=$authority is not a regular file" "$WORK/authority.err" ||
    fail "XAUTHORITY=$authority: $(head -c 300 "$WORK/authority.err")"
  note "XAUTHORITY=$authority: refused"
done
echo PASS
