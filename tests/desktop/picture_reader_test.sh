#!/bin/bash
# The pictures are read by one process of the program's, started with it before it has a
# display or a lock: the reader holds none of the program's descriptors but the program's
# folder and its socket to the program, the same reader reads picture after picture, and it
# goes with the program, whether the program ends or is killed outright.
. "$(dirname "$0")/lib.sh"

dir="$WORK/pictures"
mkdir "$dir"
cp "$BIN/fjordvue" "$BIN"/01cs0[1-5].bmp "$dir/"

# reader_of PID: the program's picture reader.
reader_of() {
  local child
  for child in $(pgrep -P "$1"); do
    [ "$(cat "/proc/$child/comm" 2>/dev/null)" = fjv-reader ] && echo "$child"
  done
}

# Ended: gone, or a zombie that whoever adopted it has yet to reap.
ended() { gone "$1" || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

start_display 1024x768
for ending in "its own end" "SIGKILL"; do
  run="reader-${ending// /-}"
  FJV_PROGRAM="$dir/fjordvue" start_program "$run" --scene SceneIn56 --scene SceneIn56 --scene SceneIn56 --hold 1
  wait_for_trace "$run" '"ev":"load".*01cs01.bmp.*"ok":true'
  reader=$(reader_of "$PROGRAM_PID")
  [ -n "$reader" ] || fail "$ending: no picture reader: $(pgrep -a -P "$PROGRAM_PID")"
  # Past the standard three: the folder and the socket, nothing else (no lock, no display).
  held=$(for fd in /proc/"$reader"/fd/*; do [ "${fd##*/}" -gt 2 ] && readlink "$fd"; done | sort)
  want=$(printf '%s\nsocket:\n' "$dir")
  [ "$(sed 's/^socket:.*/socket:/' <<<"$held")" = "$want" ] || fail "$ending: the reader holds $(tr '\n' ' ' <<<"$held")"
  if [ "$ending" = SIGKILL ]; then
    kill -KILL "$PROGRAM_PID"
  else
    wait_for_trace "$run" '"ev":"load".*01cs03.bmp.*"ok":true'
    [ "$(reader_of "$PROGRAM_PID")" = "$reader" ] || fail "$ending: picture 3 was read by another process"
  fi
  wait_exit "$PROGRAM_PID" "$ending"
  await "$DEADLINE" ended "$reader" || fail "$ending: the reader outlived the program"
  note "$ending: one reader, holding only the folder and its socket, gone with the program"
done
echo PASS
