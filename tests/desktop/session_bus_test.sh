#!/bin/bash
# Where the session has no bus, the show starts none: the bus library, asked by SDL for the
# session's bus, would start a daemon through dbus-launch that outlives the program.
. "$(dirname "$0")/lib.sh"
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
start_program show /S
wait_for_trace show '"name":"SceneOut01"'
xdotool key a
wait_exit "$PROGRAM_PID"
[ "$STATUS" = 0 ] || fail "a key ended the show with status $STATUS"
# A bus the program asked for was started before its first window: by now it would be there.
left=$(bus_processes)
if [ -n "$left" ]; then
  what=$(ps -o args= -p "$(echo $left | tr ' ' ',')" | tr '\n' ';')
  kill -9 $left
  fail "the show left a session bus running: $what"
fi
echo PASS
