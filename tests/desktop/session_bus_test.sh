#!/bin/bash
# The show talks to one server only, its X server, over one connection for the whole run: it
# opens no D-Bus connection at all (a session bus, or one that dbus-launch would start and that
# would outlive the program), and no second X connection. Every connect() of the program and its
# threads is seen through strace; and where the session has no bus, no bus is started for it.
. "$(dirname "$0")/lib.sh"
command -v strace >/dev/null || { echo "SKIP: strace is not installed"; exit 77; }
command -v dbus-launch >/dev/null || { echo "SKIP: dbus-launch (dbus-x11) is not installed"; exit 77; }
start_display 1024x768
# The processes of a session bus started for this display.
bus_processes() {
  local p
  for p in $(pgrep -f 'dbus-(launch|daemon)'); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" && echo "$p"
  done
}
[ -z "$(bus_processes)" ] || fail "a session bus was up on the display before the show"
# A session without a bus: no address, nothing in the runtime folder (lib.sh's own, empty).
unset DBUS_SESSION_BUS_ADDRESS
# (The sanitizer build's leak check cannot run under a tracer: it is left to the other tests.)
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -f -qq -e trace=connect -o "$WORK/connect.log" "$BIN/fjordvue" --trace "$WORK/show.jsonl" /S 2>"$WORK/show.err" &
PROGRAM_PID=$!
STARTED+=("$PROGRAM_PID")
wait_for_trace show '"name":"SceneOut01"'
xdotool key a
wait_exit "$PROGRAM_PID"
[ "$STATUS" = 0 ] || fail "a key ended the show with status $STATUS"
# The X server's socket is named for the display: /tmp/.X11-unix/X<n>, in the file system or
# in the abstract name space.
n=${DISPLAY#:}
n=${n%%.*}
x_connects=$(grep -c "sun_path=@\\?\"/tmp/.X11-unix/X$n\"" "$WORK/connect.log")
[ "$x_connects" = 1 ] || fail "$x_connects connections to the X server, not 1: $(tr '\n' ';' <"$WORK/connect.log")"
grep -qi "bus" "$WORK/connect.log" && fail "the show connected to a bus: $(grep -i bus "$WORK/connect.log" | tr '\n' ';')"
others=$(grep "connect(" "$WORK/connect.log" | grep -v "X11-unix/X$n\"")
[ -z "$others" ] || fail "the show connected to something else: $(echo "$others" | tr '\n' ';')"
note "one connection, to the X server: $(grep -o 'sun_path=[^,]*' "$WORK/connect.log")"
left=$(bus_processes)
if [ -n "$left" ]; then
  what=$(ps -o args= -p "$(echo $left | tr ' ' ',')" | tr '\n' ';')
  kill -9 $left
  fail "the show left a session bus running: $what"
fi
echo PASS
