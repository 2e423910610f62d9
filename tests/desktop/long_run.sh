#!/bin/bash
# A real run of the show on Xvfb with the program's memory read at the start of every cycle
# (each time picture 1 begins to slide in), when the program holds the same things as at the
# start of the cycle before: after two cycles of warming up (the allocator settles on its
# pools) the resident size must not grow.
#   long_run.sh show [SECONDS]   the show itself (default 620 s: four cycles)
#   long_run.sh quick [SECONDS]  the show's seven scenes with holds of one second (default 60 s)
. "$(dirname "$0")/lib.sh"
mode=${1:-show}
seconds=${2:-}

start_display 1024x768
if [ "$mode" = quick ]; then
  seconds=${seconds:-60}
  cycle=(--scene SceneIn56 --scene SceneAlt28 --scene SceneAlt23 --scene SceneOut44 --scene SceneIn10
         --scene SceneAlt34 --scene SceneOut26)
  args=(--hold 1)
  for _ in $(seq 40); do args+=("${cycle[@]}"); done
  start_program long "${args[@]}"
else
  seconds=${seconds:-620}
  start_program long /S
fi

samples=()
seen=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  sleep 0.1
  alive "$PROGRAM_PID" || fail "the show ended by itself: $(cat "$WORK/long.err")"
  n=$(grep -c '"name":"SceneIn56"' "$WORK/long.jsonl")
  if [ "$n" -gt "$seen" ]; then
    seen=$n
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$PROGRAM_PID/status")
    samples+=("$rss")
    note "cycle $n: resident $rss KiB"
  fi
done
xdotool key a
wait_exit "$PROGRAM_PID"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS"
[ ${#samples[@]} -ge 4 ] || fail "only ${#samples[@]} cycles in $seconds s"

base=${samples[2]}
most=$base
for s in "${samples[@]:2}"; do [ "$s" -gt "$most" ] && most=$s; done
note "resident at cycle 3: $base KiB, most later: $most KiB, growth $((most - base)) KiB"
[ $((most - base)) -le 256 ] || fail "the resident size grew by $((most - base)) KiB"
echo PASS
