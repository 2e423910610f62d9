#!/bin/bash
# A real run of the show on Xvfb with the program's memory read once every cycle, in the hold
# of picture 1 after its slide, when the program holds the same things as a cycle before: after
# two cycles of warming up (the allocator settles on its pools) the resident size must not grow.
#   long_run.sh show [SECONDS]   the show itself (default 620 s: four cycles)
#   long_run.sh quick [SECONDS]  the show's seven scenes with holds of one second (default 60 s)
. "$(dirname "$0")/lib.sh"
mode=${1:-show}
seconds=${2:-}

start_display 1024x768
# Buffers of a picture's size and more come from the system and go back to it when freed: glibc's
# moving threshold would otherwise keep a freed one in the heap in some cycles and not in others,
# a picture's worth of resident memory up and down that is no growth.
export MALLOC_MMAP_THRESHOLD_=131072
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

# "SCENES HELD": how many scenes have begun, and 1 when the last is picture 1's and its hold has
# begun (its slide is over and it holds what it held a cycle ago), else 0.
phase() {
  awk '/"ev":"scene"/ { n++; last = $0; held = 0; next }
       /"ev":"timer","enabled":true/ && match($0, /"interval":[0-9]+/) {
         if (substr($0, RSTART + 11, RLENGTH - 11) + 0 >= 1000) held = 1
       }
       END { printf "%d %d\n", n, (last ~ /"SceneIn56"/ && held) }' "$WORK/long.jsonl"
}

samples=()
sampled=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  sleep 0.1
  alive "$PROGRAM_PID" || fail "the show ended by itself: $(cat "$WORK/long.err")"
  read -r n held < <(phase)
  [ "$held" = 1 ] && [ "$n" != "$sampled" ] || continue
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$PROGRAM_PID/status")
  # Read within the hold only: when the next scene began meanwhile, this cycle has no sample.
  read -r now _ < <(phase)
  [ "$now" = "$n" ] || continue
  sampled=$n
  samples+=("$rss")
  note "cycle ${#samples[@]}: resident $rss KiB"
done
xdotool key a
wait_exit "$PROGRAM_PID" "a key"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS"
[ ${#samples[@]} -ge 4 ] || fail "only ${#samples[@]} cycles in $seconds s"

base=${samples[2]}
most=$base
for s in "${samples[@]:2}"; do [ "$s" -gt "$most" ] && most=$s; done
note "resident at cycle 3: $base KiB, most later: $most KiB, growth $((most - base)) KiB"
[ $((most - base)) -le 256 ] || fail "the resident size grew by $((most - base)) KiB"
echo PASS
