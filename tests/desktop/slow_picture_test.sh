#!/bin/bash
# A picture on a file system that hangs (a FUSE file system whose every read waits until the
# test lets it go, to the program a regular file on a slow disk): a key, a pointer step or
# SIGTERM that comes while picture 1 is being read ends the program at once, by its own way
# out (the trace's `end`), with nothing of the picture loaded: the process is gone while the
# file system still holds the read.
. "$(dirname "$0")/lib.sh"

/usr/bin/python3 -c 'import fusepy' 2>/dev/null || { echo "SKIP: python3-fusepy is not installed"; exit 77; }
[ -c /dev/fuse ] || { echo "SKIP: no /dev/fuse"; exit 77; }

mkdir "$WORK/source" "$WORK/mnt" "$WORK/program"
cp "$BIN"/01cs0[1-5].bmp "$WORK/source/"
/usr/bin/python3 "$(dirname "$0")/slow_fs.py" "$WORK/source" "$WORK/mnt" "$WORK/reads" "$WORK/release" \
  2>"$WORK/slow_fs.log" &
FS_PID=$!
unmount() {
  touch "$WORK/release"
  umount "$WORK/mnt" 2>/dev/null || fusermount -u "$WORK/mnt" 2>/dev/null
  kill "$FS_PID" 2>/dev/null
  wait "$FS_PID" 2>/dev/null
  cleanup
}
trap unmount EXIT
mounted() { [ -e "$WORK/mnt/01cs01.bmp" ] || ! alive "$FS_PID"; }
await "$DEADLINE" mounted
[ -e "$WORK/mnt/01cs01.bmp" ] || { echo "SKIP: the FUSE file system cannot be mounted here: $(cat "$WORK/slow_fs.log")"; exit 77; }
# The program in a folder of its own, its pictures links into the slow file system.
cp "$BIN/fjordvue" "$WORK/program/"
for n in 1 2 3 4 5; do ln -s "$WORK/mnt/01cs0$n.bmp" "$WORK/program/01cs0$n.bmp"; done

reads() { [ -f "$WORK/reads" ] && wc -l <"$WORK/reads" || echo 0; }
more_reads() { [ "$(reads)" -gt "$1" ]; }

start_display 1024x768
# case | what is done while picture 1 is read
cases=(
  "key|xdotool key a"
  "pointer step|xdotool mousemove_relative 4 0"
  "SIGTERM|kill -TERM \$PROGRAM_PID"
)
for c in "${cases[@]}"; do
  name=${c%%|*}
  action=${c#*|}
  run="slow-${name// /-}"
  before=$(reads)
  FJV_PROGRAM="$WORK/program/fjordvue" start_program "$run" /S
  wait_for_trace "$run" '"name":"SceneOut01"'
  # The pointer's first report only sets where it was.
  xdotool mousemove_relative 1 0
  wait_for_trace "$run" '"kind":"move"'
  await "$DEADLINE" more_reads "$before" || fail "$name: picture 1 was never read"
  eval "$action"
  wait_exit "$PROGRAM_PID" "$name during the read"
  grep -q '"ev":"end"' "$WORK/$run.jsonl" || fail "$name: the program did not end by its own way out: $(cat "$WORK/$run.err")"
  ! grep -q '"ev":"load".*01cs01' "$WORK/$run.jsonl" || fail "$name: picture 1 was loaded"
  [ "$name" = SIGTERM ] || [ "$STATUS" = 0 ] || fail "$name: status $STATUS"
  note "$name during the read: the show ended, picture 1 left unread"
done
echo PASS
