#!/bin/bash
# A picture on a file system that hangs (a FUSE file system whose every read waits until the
# test lets it go, to the program a regular file on a slow disk): a key, a pointer step or
# SIGTERM that comes while picture 1 is being read ends the run at once, by its own way out
# (the trace's `end`, the window gone), with nothing of the picture loaded. The process itself
# is gone only once the file system answers the read the kernel has sent it: a FUSE request
# under way holds its thread, and so the process, until then.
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

# The saver window, by its class: it has no title.
saver_shown() { xwininfo -root -children 2>/dev/null | grep -q '("fjordvue" "fjordvue")'; }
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
  ended() { has_trace "$run" '"ev":"end"' && ! saver_shown; }
  await "$DEADLINE" ended || fail "$name during the read: the run did not end: $(tail -n 2 "$WORK/$run.jsonl")"
  ! grep -q '"ev":"load".*01cs01' "$WORK/$run.jsonl" || fail "$name: picture 1 was loaded"
  touch "$WORK/release"
  wait_exit "$PROGRAM_PID" "$name during the read, once the file system answered"
  rm "$WORK/release"
  [ "$name" = SIGTERM ] || [ "$STATUS" = 0 ] || fail "$name: status $STATUS"
  note "$name during the read: the show ended, picture 1 left unread"
done
echo PASS
