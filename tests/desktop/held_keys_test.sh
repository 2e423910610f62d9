#!/bin/bash
# A key already down when the show begins is no press. Started by a window manager's key
# binding while its keys are still held (openbox, Ctrl+Alt+L), or with Shift held down from a
# shell, the show keeps running while those keys stay down and when they are released; the first
# key pressed after it began ends it, with status 0. For the binding the server repeats no key
# (openbox would run the binding again at each repeat); for the keys held from a shell it repeats
# them fast (after 20 ms, 100 times a second), so that a held letter's repeats reach the show
# long before it looks at its input.
. "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null 2>&1 || { echo "SKIP: openbox is not installed"; exit 77; }
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# The show that the binding started: its status is written when it ends.
bound_started() { [ -s "$WORK/bound.pid" ]; }
bound_ended() { [ -s "$WORK/bound.status" ]; }

start_display 1024x768
xset r off
mkdir -p "$WORK/openbox"
cat >"$WORK/start-show" <<EOF
#!/bin/sh
"$BIN/fjordvue" --trace "$WORK/bound.jsonl" /S 2>"$WORK/bound.err" &
echo \$! >"$WORK/bound.pid"
wait \$!
echo \$? >"$WORK/bound.status"
EOF
chmod +x "$WORK/start-show"
cat >"$WORK/openbox/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="C-A-l"><action name="Execute"><command>$WORK/start-show</command></action></keybind>
    <keybind key="C-A-p"><action name="Execute"><command>touch $WORK/bindings-ready</command></action></keybind>
  </keyboard>
</openbox_config>
EOF
openbox --sm-disable --config-file "$WORK/openbox/rc.xml" >"$WORK/openbox.log" 2>&1 &
STARTED+=($!)
await "$DEADLINE" managed || fail "openbox did not take the display"
# openbox claims the display before it grabs its key bindings; the probe binding, grabbed after
# the show's, answers once they are in place.
probe_bindings() { [ -e "$WORK/bindings-ready" ] || { xdotool key ctrl+alt+p; false; }; }
await "$DEADLINE" probe_bindings || fail "openbox's key bindings never answered"

# The binding's keys go down and stay down while the show starts.
xdotool keydown ctrl+alt+l
await "$DEADLINE" bound_started || fail "the key binding did not start the show"
PROGRAM_PID=$(cat "$WORK/bound.pid")
STARTED+=("$PROGRAM_PID")
wait_for_trace bound '"name":"SceneOut01"'
mark_input bound "$PROGRAM_PID"
alive "$PROGRAM_PID" || fail "the binding's keys, still held, ended the show: $(cat "$WORK/bound.err")"
xdotool keyup l keyup alt keyup ctrl
mark_input bound "$PROGRAM_PID"
alive "$PROGRAM_PID" || fail "the binding's keys, released, ended the show"
note "Ctrl+Alt+L held and released: the show goes on"
xdotool key a
await "$DEADLINE" bound_ended || fail "a key pressed after the start did not end the show"
[ "$(cat "$WORK/bound.status")" = 0 ] || fail "the key ended the show with status $(cat "$WORK/bound.status")"

# A key held from a shell before the start: a modifier, and a letter that repeats.
xset r on
xset r rate 20 100
for held in shift a; do
  xdotool keydown "$held"
  start_program "held-$held" /S
  wait_for_trace "held-$held" '"name":"SceneOut01"'
  mark_input "held-$held" "$PROGRAM_PID"
  alive "$PROGRAM_PID" || fail "$held, held before the start, ended the show"
  xdotool keyup "$held"
  mark_input "held-$held" "$PROGRAM_PID"
  alive "$PROGRAM_PID" || fail "$held, released, ended the show"
  xdotool key "$held"
  wait_exit "$PROGRAM_PID" "$held pressed after the start"
  [ "$STATUS" = 0 ] || fail "$held pressed after the start ended the show with status $STATUS"
  note "$held held and released: the show goes on; pressed again, it ends"
done
echo PASS
