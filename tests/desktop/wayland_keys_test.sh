#!/usr/bin/env bash
# A key already held when the keyboard comes to the show (weston lists it at wl_keyboard.enter)
# is not a press: its release, and the time it is held, leave the show running; the next key
# pressed after the show began ends it with status 0.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

start_display 1024x768
start_weston 1
win=$(weston_windows | head -n1)
xdotool mousemove --window "$win" 300 300
for held in shift ctrl; do
  xdotool windowfocus "$win" keydown "$held"
  start_wayland_program "held-$held" --scene SceneIn56 --hold 32
  wait_for_trace "held-$held" '"name":"SceneIn56"'
  wait_for_trace "held-$held" '"kind":"move"'
  # The click gives the show the keyboard, with the key still down.
  xdotool click 1
  wait_for_trace "held-$held" '"kind":"up","button":1'
  xdotool keyup "$held"
  mark_input "held-$held" "$PROGRAM_PID"
  alive "$PROGRAM_PID" || fail "$held held from before the show ended it: $(tail -n 3 "$WORK/held-$held.jsonl")"
  # Neither its press nor its release reaches the program.
  grep -q '"kind":"key' "$WORK/held-$held.jsonl" && fail "$held held from before the show reached it: $(grep '"kind":"key' "$WORK/held-$held.jsonl")"
  give_key() {
    xdotool windowfocus "$win" key a
    await 1 gone "$PROGRAM_PID"
  }
  await "$DEADLINE" give_key
  wait_exit "$PROGRAM_PID" "a key after $held"
  [ "$STATUS" = 0 ] || fail "a key after $held ended the show with status $STATUS: $(cat "$WORK/held-$held.err")"
  note "$held held from before the show: no press; the next key ends it"
done
stop_weston
echo PASS
