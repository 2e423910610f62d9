#!/bin/bash
# A picture that is not a regular file (a FIFO nobody writes to, one a writer holds open without
# writing, a device without end) takes the error path at its load instead of blocking the show:
# the message shows over the black window, Enter ends the program with status 1.
. "$(dirname "$0")/lib.sh"

start_display 1024x768
for kind in fifo held-fifo device; do
  dir="$WORK/$kind"
  mkdir "$dir"
  cp "$BIN/fjordvue" "$BIN"/01cs0[2-5].bmp "$dir/"
  holder=""
  case $kind in
    fifo) mkfifo "$dir/01cs01.bmp" ;;
    held-fifo)
      mkfifo "$dir/01cs01.bmp"
      sleep infinity <>"$dir/01cs01.bmp" &
      holder=$!
      STARTED+=("$holder")  # ended by the cleanup should the test fail
      ;;
    device) ln -s /dev/zero "$dir/01cs01.bmp" ;;
  esac
  FJV_PROGRAM="$dir/fjordvue" start_program "$kind" /S
  wait_for_trace "$kind" '"ev":"msgbox"'
  grep -q '"ev":"load".*01cs01.bmp.*"ok":false' "$WORK/$kind.jsonl" || fail "$kind: the trace shows no failed load"
  box=$(find_window FJORDVUE) || fail "$kind: no message box titled FJORDVUE"
  xdotool windowfocus --sync "$box" key Return
  wait_exit "$PROGRAM_PID"
  [ -n "$holder" ] && kill "$holder"
  [ "$STATUS" = 1 ] || fail "$kind: the error path ended with status $STATUS"
  grep -q "01cs01.bmp: not a regular file" "$WORK/$kind.err" || fail "$kind: the cause is not on stderr: $(cat "$WORK/$kind.err")"
done
echo PASS
