#!/bin/bash
# The frames the program shares with the X server are its user's alone: every shared-memory
# segment the program makes has mode 600, in the show, the setup dialog and a host's window, and
# the server still has it attached (the frames still travel through it). The memory follows what
# was drawn, not the screen: on a 1920 x 1200 screen (9 MB of pixels) the show's window keeps its
# pixels in shared memory no larger than its picture's box of 641 x 481, and no segment is over
# 2 MiB.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/host_lib.sh"
[ -r /proc/sysvipc/shm ] || { echo "SKIP: no /proc/sysvipc/shm"; exit 77; }

# The program's segments: "MODE ATTACHED BYTES" a line (the mode's octal digits, without the flags
# written before them).
segments() { awk -v p="$1" 'NR > 1 && $5 == p { print substr($3, length($3) - 2), $7, $4 }' /proc/sysvipc/shm; }
has_segment() { [ -n "$(segments "$1")" ]; }
# settled PID MOST: every segment of the program attached by the server too, none over 2 MiB, all
# of them together at most MOST bytes; what is wrong in $WHY otherwise.
settled() {
  local mode attached bytes total=0
  WHY=
  while read -r mode attached bytes; do
    [ "$attached" -ge 2 ] || WHY="the server has not attached a segment"
    [ "$bytes" -le 2097152 ] || WHY="a segment of $bytes bytes, more than 2 MiB"
    total=$((total + bytes))
  done < <(segments "$1")
  [ "$total" -le "$2" ] || WHY="$total bytes of shared memory, more than $2"
  [ -z "$WHY" ]
}

# case | arguments | trace entry once the first frame is out | most bytes of all its segments
CASES=(
  "show|/S|\"name\":\"SceneIn56\"|$((641 * 481 * 4))"
  'setup dialog|/C|"name":"SetupForm","action":"show"|2097152'
  "host's window|--window-id HOST /S|\"name\":\"SceneOut01\"|2097152"
)

start_display 1920x1200
open_host_window 320 240 0 0
n=0
for c in "${CASES[@]}"; do
  IFS='|' read -r what args entry most <<<"$c"
  n=$((n + 1))
  # shellcheck disable=SC2086
  start_program "run$n" ${args/HOST/$HOST_ID}
  wait_for_trace "run$n" "$entry"
  await "$DEADLINE" has_segment "$PROGRAM_PID" || fail "$what: the program made no shared memory (the server has no MIT-SHM?)"
  while read -r mode attached bytes; do
    [ "$mode" = 600 ] || fail "$what: a segment of mode $mode"
  done < <(segments "$PROGRAM_PID")
  # A segment being let go lingers until the server has detached it too: wait for the
  # program's segments to be the ones in use.
  await "$DEADLINE" settled "$PROGRAM_PID" "$most" || fail "$what: $WHY"
  note "$what: $(segments "$PROGRAM_PID" | wc -l) segment(s), mode 600, attached by the server"
  kill -TERM "$PROGRAM_PID"
  wait_exit "$PROGRAM_PID" "$what"
done
echo PASS
