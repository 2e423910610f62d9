#!/bin/bash
# The pictures come from the program's own folder and from no other. The folder is taken once,
# at the start: deleted during the show, or deleted and another put in its place, the next
# picture takes the error path (the box, status 1) instead of coming from the start directory
# or the new folder. Without /proc the folder comes from the program's name as started
# (relative to the start directory, or on PATH); with neither, the program says it cannot find
# its folder and ends with status 1.
. "$(dirname "$0")/lib.sh"

# A start directory of foreign pictures that would load as well as the program's own.
mkdir "$WORK/start"
for n in 1 2 3 4 5; do cp "$BIN/01cs03.bmp" "$WORK/start/01cs0$n.bmp"; done
install_program() {
  mkdir "$WORK/show"
  cp "$BIN/fjordvue" "$BIN"/01cs0[1-5].bmp "$WORK/show/"
}

start_display 1024x768
for way in deleted replaced; do
  install_program
  ( cd "$WORK/start" && exec "$WORK/show/fjordvue" --trace "$WORK/$way.jsonl" --scene SceneIn56 --scene SceneIn56 --hold 5 ) \
    2>"$WORK/$way.err" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
  wait_for_trace "$way" '"ev":"load".*01cs01.bmp","ok":true'
  rm -rf "$WORK/show"
  [ "$way" = replaced ] && install_program
  wait_for_trace "$way" '"ev":"msgbox"'
  grep -q '"ev":"load".*01cs02.bmp","ok":false' "$WORK/$way.jsonl" || fail "$way: picture 2 was not refused: $(grep '"load"' "$WORK/$way.jsonl")"
  box=$(find_window FJORDVUE) || fail "$way: no message box"
  xdotool windowfocus --sync "$box" key Return
  wait_exit "$PROGRAM_PID" "$way: Enter on the box"
  [ "$STATUS" = 1 ] || fail "$way: the error path ended with status $STATUS"
  note "$way: picture 2 refused, the box, status 1"
  rm -rf "$WORK/show"
done
stop_display

# Without /proc: a mount namespace of its own with an empty /proc (root only).
install_program
no_proc() { unshare -m sh -c 'mount -t tmpfs none /proc && cd "$0" && exec "$@"' "$WORK/start" "$@"; }
if ! no_proc "$BIN/fjordvue" --version >/dev/null 2>&1; then
  note "SKIP of the part without /proc: no mount namespace here (or a build that needs /proc)"
  echo PASS
  exit 0
fi
headless=(--headless --until 3000 /S)
no_proc ../show/fjordvue --trace "$WORK/relative.jsonl" "${headless[@]}" 2>"$WORK/relative.err" ||
  fail "by a relative name: status $?: $(cat "$WORK/relative.err")"
grep -q "\"path\":\"$WORK/show\\\\\\\\01cs01.bmp\",\"ok\":true" "$WORK/relative.jsonl" ||
  fail "by a relative name: picture 1 not from the program's folder: $(grep '"load"' "$WORK/relative.jsonl")"
PATH="$WORK/show:$PATH" no_proc fjordvue --trace "$WORK/on-path.jsonl" "${headless[@]}" 2>"$WORK/on-path.err" ||
  fail "on PATH: status $?: $(cat "$WORK/on-path.err")"
grep -q "\"path\":\"$WORK/show\\\\\\\\01cs01.bmp\",\"ok\":true" "$WORK/on-path.jsonl" ||
  fail "on PATH: picture 1 not from the program's folder: $(grep '"load"' "$WORK/on-path.jsonl")"
no_proc bash -c 'exec -a fjordvue "$0" "$@"' "$WORK/show/fjordvue" --trace "$WORK/nowhere.jsonl" "${headless[@]}" 2>"$WORK/nowhere.err"
status=$?
[ "$status" = 1 ] || fail "by a name on no PATH: status $status"
grep -q "cannot find the program's own folder" "$WORK/nowhere.err" || fail "by a name on no PATH: $(cat "$WORK/nowhere.err")"
note "without /proc: by a relative name and on PATH from the program's folder; by a bare name, the message"
echo PASS
