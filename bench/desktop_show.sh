#!/bin/bash
# One run of the show on a 1024 x 768 Xvfb display, measured from outside:
#   time from start to the first black frame; processor time during a 30-second hold, next
#   to feh showing a still picture on a display of its own; processor time over one whole
#   cycle; each transition's length against its nominal length (from the trace's times);
#   peak memory; time from a key press, and from SIGTERM, to the program's end.
# usage: bench/desktop_show.sh [BUILD_DIR]   (FJV_BENCH_NO_CYCLE=1 stops after the hold)
set -u
BUILD=${1:-$(dirname "$0")/../build/default}
BIN="$BUILD/bin"
PROBE="$BUILD/tests/desktop/x_probe"
for f in "$BIN/fjordvue" "$PROBE"; do [ -x "$f" ] || { echo "missing $f (build first)"; exit 2; }; done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 2; }

WORK=$(mktemp -d)
mkdir -m 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run"
PIDS=()
trap 'for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$WORK"' EXIT

display() {  # display NAME: starts Xvfb; its display in $REPLY
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -fp built-ins -wr 3>"$WORK/$1" >/dev/null 2>&1 &
  PIDS+=($!)
  for _ in $(seq 100); do [ -s "$WORK/$1" ] && break; sleep 0.05; done
  REPLY=":$(head -n1 "$WORK/$1")"
}
# Processor time of a process, all its threads, in nanoseconds.
cpu_ns() { awk '{ s += $1 } END { printf "%d\n", s }' /proc/"$1"/task/*/schedstat 2>/dev/null; }
now_ns() { date +%s%N; }
wait_trace() {  # wait_trace PATTERN COUNT: until the trace holds COUNT lines matching PATTERN
  while [ "$(grep -c "$1" "$WORK/trace.jsonl" 2>/dev/null)" -lt "$2" ]; do sleep 0.01; done
}
percent() { awk -v c="$1" -v w="$2" 'BEGIN { printf "%.4f", 100 * c / w }'; }

display show
export DISPLAY=$REPLY
display still
FEH_DISPLAY=$REPLY

# Start and first black frame (the root is white until the saver window covers it).
"$PROBE" wait-colour 512 384 000000 10000 >"$WORK/first" &
probe=$!
"$BIN/fjordvue" --trace "$WORK/trace.jsonl" /S 2>"$WORK/err" &
FJV=$!
PIDS+=($FJV)
wait $probe
echo "start to first black frame: $(cat "$WORK/first") ms"
wait_trace '"name":"SceneIn56"' 1
cycle_t0=$(now_ns); cycle_c0=$(cpu_ns $FJV)

# The hold of picture 1, with feh showing the same picture, still, on the other display.
wait_trace '"enabled":true,"interval":30000' 1
sleep 0.5
DISPLAY=$FEH_DISPLAY feh --geometry 641x481 "$BIN/01cs01.bmp" &
FEH=$!
PIDS+=($FEH)
sleep 2
t0=$(now_ns); c0=$(cpu_ns $FJV); f0=$(cpu_ns $FEH)
sleep 25
t1=$(now_ns); c1=$(cpu_ns $FJV); f1=$(cpu_ns $FEH)
kill $FEH
hold_ms=$(( (t1 - t0) / 1000000 ))
echo "hold, ${hold_ms} ms: fjordvue $(( (c1 - c0) / 1000 )) us = $(percent $((c1 - c0)) $((t1 - t0))) % of one core;" \
     "feh $(( (f1 - f0) / 1000 )) us = $(percent $((f1 - f0)) $((t1 - t0))) %"

if [ "${FJV_BENCH_NO_CYCLE:-0}" != 1 ]; then
  # One whole cycle: from the first slide to the second, transitions and black included.
  t0=$cycle_t0; c0=$cycle_c0
  wait_trace '"name":"SceneIn56"' 2
  t1=$(now_ns); c1=$(cpu_ns $FJV)
  echo "one cycle, $(( (t1 - t0) / 1000000 )) ms: $(( (c1 - c0) / 1000 )) us = $(percent $((c1 - c0)) $((t1 - t0))) % of one core"
fi

echo "peak memory: $(awk '/VmHWM/ { print $2, $3 }' /proc/$FJV/status)"
t0=$(now_ns)
xdotool key a
while kill -0 $FJV 2>/dev/null; do sleep 0.001; done
t1=$(now_ns)
wait $FJV
echo "key to end: $(( (t1 - t0) / 1000000 )) ms (status $?)"

# A host stopping the saver: SIGTERM during the first black hold to the end of the process.
"$BIN/fjordvue" --trace "$WORK/term.jsonl" /S 2>>"$WORK/err" &
FJV=$!
PIDS+=($FJV)
while ! grep -q '"name":"SceneOut01"' "$WORK/term.jsonl" 2>/dev/null; do sleep 0.01; done
t0=$(now_ns)
kill -TERM $FJV
while kill -0 $FJV 2>/dev/null; do sleep 0.001; done
t1=$(now_ns)
wait $FJV
echo "SIGTERM to end: $(( (t1 - t0) / 1000000 )) ms (status $?)"

# Transitions: from the first step's arming of the timer to the arming of the hold, against
# steps x interval; the scene's own start (the picture's loading) is shown apart.
python3 - "$WORK/trace.jsonl" <<'PY'
import json, sys
nominal = {"SceneIn56": (41, 5), "SceneIn28": (49, 20), "SceneIn23": (68, 5), "SceneOut44": (9, 20),
           "SceneIn10": (50, 10), "SceneIn34": (49, 20), "SceneOut26": (9, 20)}
scene = None
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["ev"] == "scene":
        scene = {"name": e["name"], "start": e["t"], "first": None}
    elif e["ev"] == "timer" and e.get("enabled") and scene:
        if e.get("interval") in (1000, 30000):
            name = scene["name"]
            if name in nominal and scene["first"] is not None:
                steps, ms = nominal[name]
                want = steps * ms
                got = e["t"] - scene["first"]
                print(f"transition {name}: {got} ms against {want} ms ({100.0 * (got - want) / want:+.1f} %),"
                      f" {scene['first'] - scene['start']} ms of loading before it")
            scene = None
        elif scene["first"] is None:
            scene["first"] = e["t"]
PY
