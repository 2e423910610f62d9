#!/bin/bash
# The frames the program shares with the X server are its user's alone: every shared-memory
# segment the program makes has mode 600, in the setup dialog and in a host's window, and the
# server still has it attached (the frames still travel through it). The show on a screen of its
# own makes none: its frames go to the server straight from the program's own surface.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/host_lib.sh"
[ -r /proc/sysvipc/shm ] || { echo "SKIP: no /proc/sysvipc/shm"; exit 77; }

# The program's segments: "MODE ATTACHED" a line (the mode's octal digits, without the flags
# written before them).
segments() { awk -v p="$1" 'NR > 1 && $5 == p { print substr($3, length($3) - 2), $7 }' /proc/sysvipc/shm; }
has_segment() { [ -n "$(segments "$1")" ]; }

# case | arguments | trace entry once the first frame is out | segments: shared (mode 600) or none
CASES=(
  'show|/S|"name":"SceneOut01"|none'
  'setup dialog|/C|"name":"SetupForm","action":"show"|shared'
  "host's window|--window-id HOST /S|\"name\":\"SceneOut01\"|shared"
)

start_display 800x600
open_host_window 320 240 0 0
n=0
for c in "${CASES[@]}"; do
  IFS='|' read -r what args entry kind <<<"$c"
  n=$((n + 1))
  # shellcheck disable=SC2086
  start_program "run$n" ${args/HOST/$HOST_ID}
  wait_for_trace "run$n" "$entry"
  if [ "$kind" = none ]; then
    # A window image is made with the window, before its first frame.
    has_segment "$PROGRAM_PID" && fail "$what: the program made shared memory: $(segments "$PROGRAM_PID" | tr '\n' ';')"
    note "$what: no shared memory"
    kill -TERM "$PROGRAM_PID"
    wait_exit "$PROGRAM_PID" "$what"
    continue
  fi
  await "$DEADLINE" has_segment "$PROGRAM_PID" || fail "$what: the program made no shared memory (the server has no MIT-SHM?)"
  while read -r mode attached; do
    [ "$mode" = 600 ] || fail "$what: a segment of mode $mode"
    [ "$attached" -ge 2 ] || fail "$what: the server has not attached the segment"
  done < <(segments "$PROGRAM_PID")
  note "$what: $(segments "$PROGRAM_PID" | wc -l) segment(s), mode 600, attached by the server"
  kill -TERM "$PROGRAM_PID"
  wait_exit "$PROGRAM_PID" "$what"
done
echo PASS
