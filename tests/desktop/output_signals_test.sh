#!/bin/bash
# A trace written into a pipe whose reader has gone (`| head -c 200`), or past the file size
# limit: the write fails, the program says so on stderr, the show goes on, and the run ends
# with status 74 instead of being killed silently by SIGPIPE or SIGXFSZ. On the headless
# display and on the desktop alike.
. "$(dirname "$0")/lib.sh"

# A show whose trace goes to `head -c 200`; its pid in $WORK/NAME.pid, its status in
# $WORK/NAME.status once it has ended, its error output in $WORK/NAME.err.
show_into_head() {
  local name=$1
  shift
  ( sh -c 'echo $$ >"$0"; exec "$@"' "$WORK/$name.pid" "$BIN/fjordvue" --trace /dev/stdout "$@" 2>"$WORK/$name.err"
    echo $? >"$WORK/$name.status" ) | head -c 200 >/dev/null &
  HEAD_PID=$!
}
said_broken() { grep -q "cannot write the trace to '/dev/stdout': Broken pipe" "$WORK/$1.err"; }
ended() { [ -s "$WORK/$1.status" ]; }

show_into_head headless --headless --until 40000 /S
await "$DEADLINE" ended headless || fail "headless: the run did not end"
[ "$(cat "$WORK/headless.status")" = 74 ] || fail "headless: status $(cat "$WORK/headless.status"): $(cat "$WORK/headless.err")"
said_broken headless || fail "headless: no message: $(cat "$WORK/headless.err")"
note "headless: status 74 and the message"

# The saver window, by its class: it has no title.
saver_shown() { xwininfo -root -children 2>/dev/null | grep -q '("fjordvue" "fjordvue")'; }
# A limit of 1 KiB on the size of the files the program writes.
( ulimit -f 1; exec "$BIN/fjordvue" --headless --until 40000 --trace "$WORK/limited.jsonl" /S 2>"$WORK/limited.err" )
status=$?
[ "$status" = 74 ] || fail "size limit: status $status: $(cat "$WORK/limited.err")"
grep -q "cannot write the trace to '$WORK/limited.jsonl': File too large" "$WORK/limited.err" ||
  fail "size limit: no message: $(cat "$WORK/limited.err")"
note "size limit: status 74 and the message"

start_display 1024x768
show_into_head desktop /S
await "$DEADLINE" test -s "$WORK/desktop.pid" || fail "desktop: the program did not start"
pid=$(cat "$WORK/desktop.pid")
STARTED+=("$pid")
# head has its 200 bytes and is gone; the show goes on, and its next event finds the pipe
# without a reader.
await "$DEADLINE" gone "$HEAD_PID" || fail "desktop: the trace never reached 200 bytes"
await "$DEADLINE" saver_shown || fail "desktop: no saver window"
xdotool key a
await "$DEADLINE" ended desktop || fail "desktop: a key did not end the show"
[ "$(cat "$WORK/desktop.status")" = 74 ] || fail "desktop: status $(cat "$WORK/desktop.status"): $(cat "$WORK/desktop.err")"
said_broken desktop || fail "desktop: no message: $(cat "$WORK/desktop.err")"
note "desktop: the show went on after head had gone; a key ended it with status 74 and the message"
echo PASS
