#!/bin/bash
# --root on a bare desktop plays the show on the root window itself, and as it leaves (SIGTERM,
# as a host ends it) the root window is its own background again, with no frame of the show
# left on it.
. "$(dirname "$0")/lib.sh"
start_display 800x600
screenshot "$WORK/before.png"
played() {
  screenshot "$WORK/shown.png"
  [ "$(differing "$WORK/before.png" "$WORK/shown.png")" != 0 ]
}
desktop_back() {
  screenshot "$WORK/after.png"
  [ "$(differing "$WORK/before.png" "$WORK/after.png")" = 0 ]
}
start_program root --root
wait_for_trace root '"name":"SceneIn56"'
await "$DEADLINE" played || fail "the show did not appear on the root window"
kill -TERM "$PROGRAM_PID"
wait_exit "$PROGRAM_PID" SIGTERM
[ "$STATUS" = 143 ] || fail "SIGTERM ended the show with status $STATUS, not by the signal (143)"
await "$DEADLINE" desktop_back || fail "the show's last frame stays on the root window: $(differing "$WORK/before.png" "$WORK/after.png") pixels differ"
note "the root window is its own background again"
echo PASS
