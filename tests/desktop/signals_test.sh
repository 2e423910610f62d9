#!/bin/bash
# Every termination signal (QUIT too, which would leave a core file) ends every process of the
# program at every moment of a run: during the blank start, during the show, and while the
# message box is up. Each goes through the program's own end (the cursor shown again), after
# which TERM, INT and HUP end the process by themselves, as the parent sees it (128 + the
# signal's number from the shell's wait) and QUIT with status 0 and no core file; each leaves no
# process of the program behind, and releases the one-copy lock: the next /S runs. SIGKILL, which no program can
# catch, leaves nothing behind either and the lock goes with the process.
. "$(dirname "$0")/lib.sh"

# Copies of the program of their own, so that a leftover process is found by its path alone.
mkdir "$WORK/pictures" "$WORK/nopictures"
cp "$BIN/fjordvue" "$BIN"/01cs0?.bmp "$WORK/pictures/"
cp "$BIN/fjordvue" "$WORK/nopictures/"

ours() { pgrep -f "^$WORK/(no)?pictures/fjordvue" >/dev/null; }
none_of_ours() { ! ours; }
no_window() { ! has_window FJORDVUE; }

# moment | folder | trace entry that shows the moment has come
MOMENTS=(
  'blank start|pictures|"name":"SceneOut01"'
  'show|pictures|"ev":"load","path":"[^"]*01cs01.bmp","ok":true'
  'message box|nopictures|"ev":"msgbox"'
)
# signal | status | through the program's own end
SIGNALS=("TERM|143|yes" "INT|130|yes" "HUP|129|yes" "QUIT|0|yes" "KILL|137|no")

start_display 800x600
n=0
for m in "${MOMENTS[@]}"; do
  IFS='|' read -r moment folder entry <<<"$m"
  for s in "${SIGNALS[@]}"; do
    IFS='|' read -r sig want own_end <<<"$s"
    n=$((n + 1))
    name="run$n"
    what="SIG$sig during the $moment"
    FJV_PROGRAM="$WORK/$folder/fjordvue" start_program "$name" /S
    # The moment has come: which also shows that the run before released the lock, since a
    # second copy ends at once without a window.
    wait_for_trace "$name" "$entry"
    if [ "$moment" = "message box" ]; then
      find_window FJORDVUE >/dev/null || fail "$what: no box on the screen"
      [ -z "$(children "$PROGRAM_PID")" ] || fail "$what: the program has a child process"
    fi
    ours || fail "$what: the program is not found by its path"
    kill -s "$sig" "$PROGRAM_PID"
    wait_exit "$PROGRAM_PID" "$what"
    [ "$STATUS" = "$want" ] || fail "$what: status $STATUS, not $want"
    await "$DEADLINE" none_of_ours || fail "$what: left a process behind: $(pgrep -a -f "^$WORK/")"
    await "$DEADLINE" no_window || fail "$what: left a window of the program on the screen"
    if [ "$own_end" = yes ]; then
      grep -q '"ev":"end","status":0' "$WORK/$name.jsonl" || fail "$what: the program did not leave through its end"
      grep -q '"ev":"cursor","show":true,"count":0' "$WORK/$name.jsonl" || fail "$what: the cursor was not shown"
    fi
    note "$what: status $STATUS, nothing left"
  done
done

# The last run released the lock too.
FJV_PROGRAM="$WORK/pictures/fjordvue" start_program after /S
wait_for_trace after '"name":"SceneOut01"'
kill -s TERM "$PROGRAM_PID"
wait_exit "$PROGRAM_PID" "the run after the others"
echo PASS
