#!/bin/bash
# A host's window destroyed at any moment of the show's start. Destroyed once the program has
# seen it (its trace has begun), the show ends with status 0, "the host's window is gone";
# destroyed before, either that or, when it was gone at the program's first look, status 1 with
# the id refused. No message the program writes ends in a colon or has an empty cause.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/host_lib.sh"

GONE="fjordvue: the host's window is gone"

# checked NAME: every line the program wrote says something after each colon.
checked() {
  local bad
  bad=$(grep -nE ':[[:space:]]*$|:[[:space:]]*[(),;]|\(\)|^[[:space:]]*$' "$WORK/$1.err")
  [ -z "$bad" ] || fail "$1: a message without its cause: $bad"
}

start_display 1024x768
seen=0 first_look=0 runs=0
# case | how many starts | the host waits for the program's trace before its delay | delays over (ms)
for r in 'from the start|30||150' 'after the first look|10|yes|40'; do
  IFS='|' read -r what count after_trace spread <<<"$r"
  for ((i = 0; i < count; i++)); do
    runs=$((runs + 1))
    name="run$runs"
    open_host_window 320 240 0 0
    host_pid=${STARTED[-1]}
    start_program "$name" --window-id "$HOST_ID"
    [ -n "$after_trace" ] && wait_for_trace "$name" '"ev":"start"'
    # Spread evenly over the span, in an order that is not rising.
    delay=$(awk -v i="$i" -v n="$count" -v s="$spread" 'BEGIN { printf "%.3f", ((i * 7) % n) * s / n / 1000 }')
    sleep "$delay"
    kill "$host_pid"
    wait_exit "$PROGRAM_PID" "$what, the host's window destroyed after $delay s"
    checked "$name"
    message=$(head -n1 "$WORK/$name.err")
    if [ "$STATUS" = 0 ] && [ "$message" = "$GONE" ]; then
      seen=$((seen + 1))
    elif [ -z "$after_trace" ] && [ "$STATUS" = 1 ] && [[ $message == *"there is no window $HOST_ID on the display" ]]; then
      first_look=$((first_look + 1))
    else
      fail "$what, destroyed after $delay s: status $STATUS, '$(head -c 300 "$WORK/$name.err")'"
    fi
  done
done
note "$runs starts: $seen ended as the host's window gone, $first_look refused the window at the first look"
echo PASS
