#!/bin/bash
# Started with standard input, output or error closed, the program takes /dev/null for them:
# the display's connection and the trace never take those numbers, so a bad picture still
# brings up the message box (its cause goes nowhere rather than into the X stream or the trace),
# and Enter ends the program with status 1, as with the descriptors open.
. "$(dirname "$0")/lib.sh"

dir="$WORK/pictures"
mkdir "$dir"
cp "$BIN/fjordvue" "$BIN"/01cs0[1-5].bmp "$dir/"
# Picture 2 cut short: the box comes after picture 1 has been shown, the display long in use.
head -c 5000 "$BIN/01cs02.bmp" >"$dir/01cs02.bmp"

start_display 1024x768
# closed descriptors | with a trace
cases=(
  "2|no"
  "2|yes"
  "0 1 2|yes"
)
for c in "${cases[@]}"; do
  closed=${c%|*}
  name="closed-${closed// /-}-trace-${c#*|}"
  args=()
  [ "${c#*|}" = yes ] && args=(--trace "$WORK/$name.jsonl")
  redirects=""
  for fd in $closed; do redirects+=" $fd<&- $fd>&-"; done
  # shellcheck disable=SC2086 # the redirections are built above
  eval "( exec $redirects; exec \"\$dir/fjordvue\" \"\${args[@]}\" --scene SceneIn56 --scene SceneIn56 --hold 1 ) &"
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
  box=$(find_window FJORDVUE) || fail "$name: no message box"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  "$PROBE" wait-colour $((X + 2)) $((Y + HEIGHT / 2)) c0c0c0 $((DEADLINE * 1000)) >/dev/null || fail "$name: the box never showed its grey"
  xdotool mousemove $((X + 10)) $((Y + 10)) key Return
  wait_exit "$PROGRAM_PID" "$name: Enter on the box"
  [ "$STATUS" = 1 ] || fail "$name: the error path ended with status $STATUS"
  if [ "${c#*|}" = yes ]; then
    grep -q '"ev":"load".*01cs02.bmp.*"ok":false' "$WORK/$name.jsonl" || fail "$name: the trace shows no failed load"
    # Every line of the trace is one of its events: no message was written into it.
    bad=$(grep -vc '^{"t":[0-9]*,"ev":"[a-z]*".*}$' "$WORK/$name.jsonl")
    [ "$bad" = 0 ] || fail "$name: the trace holds $bad lines that are not events: $(grep -v '^{"t"' "$WORK/$name.jsonl" | head -c 300)"
    tail -n1 "$WORK/$name.jsonl" | grep -q '"ev":"end","status":1' || fail "$name: the trace does not end with status 1"
  fi
  note "$name: the box, then status 1"
done
echo PASS
