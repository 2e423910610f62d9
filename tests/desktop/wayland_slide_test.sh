#!/usr/bin/env bash
# The show keeps its own time on Wayland: the slide (41 steps of 5 ms, 205 ms) takes its length
# on weston, from its first step to its hold, as the trace tells it. Ten slides in a row; the
# best must be within 2 %: a backend that holds up the show's steps (a present that waits on
# the compositor) makes every slide long, while a busy machine delays one now and then (each
# step starts its timer anew, so a late wake-up lengthens the slide). The test runs alone.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland_lib.sh"
SLIDES=10
NOMINAL=205

start_display 1024x768
start_weston 1
scenes=()
for _ in $(seq 1 "$SLIDES"); do scenes+=(--scene SceneIn56); done
start_wayland_program slides "${scenes[@]}" --hold 1
wait_exit "$PROGRAM_PID" "the slides' end"
[ "$STATUS" = 0 ] || fail "the slides ended with status $STATUS: $(cat "$WORK/slides.err")"

# Each slide: from the first step's timer to the hold's (a 1000 ms timer), in milliseconds.
lengths=$(awk -F'[:,}]' '
  /"ev":"scene"/ { start = -1 }
  /"ev":"timer","enabled":true,"interval":5}/ { if (start < 0) { start = $2 } }
  /"ev":"timer","enabled":true,"interval":1000}/ { if (start >= 0) { print $2 - start; start = -2 } }
' "$WORK/slides.jsonl")
[ "$(echo "$lengths" | wc -w)" = "$SLIDES" ] || fail "the trace holds not $SLIDES slides but: $lengths"
best=$(for l in $lengths; do d=$((l - NOMINAL)); echo "${d#-} $l"; done | sort -n | head -n1 | cut -d' ' -f2)
off=$((best - NOMINAL))
[ $((${off#-} * 1000 / NOMINAL)) -le 20 ] || fail "no slide took its 205 ms within 2 %: $lengths"
note "slides of $(echo $lengths | tr ' ' '/') ms, nominal $NOMINAL"
echo PASS
