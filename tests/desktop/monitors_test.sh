#!/usr/bin/env bash
# The saver on two monitors: both go black, the show plays centred on the primary monitor, input
# on either monitor ends it and the desktop comes back on both. A monitor switched on during the
# show turns black; one switched off leaves the show going.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/monitors_lib.sh"
# The show's first scene, picture 1 held as long as a hold can be, for a slow machine to look.
SHOW="--scene SceneIn56 --hold 32"

start_two_monitors

# The show on monitor 0, nothing but black on monitor 1.
shown_on_primary() { picture_centred "$1" 0 && all_black "$1" 1; }
# The red desktop on both monitors.
red_all_over() {
  convert "$1" -crop 1824x768+0+0 +repage -fill red -draw "rectangle 1024,600 1823,767" "$WORK/desktop.png"
  [ "$(convert "$WORK/desktop.png" -fuzz 1% -fill black -opaque red -format '%[fx:int(255*maxima)]' info:)" = 0 ]
}

# The pointer's first report on monitor 1 only sets where it was; the step after it, once the
# program has taken that report, ends the show.
pointer_on_monitor1() {
  local moves
  moves=$(trace_count "$1" '"kind":"move"')
  xdotool mousemove 1300 300
  wait_for_trace "$1" '"kind":"move"' $((moves + 1))
  xdotool mousemove 1310 300
}

# case name | what ends the show
CASES=(
  "key|xdotool key a"
  "pointer on monitor 1|pointer_on_monitor1"
)
i=0
for c in "${CASES[@]}"; do
  IFS='|' read -r name action <<<"$c"
  i=$((i + 1))
  xdotool mousemove 500 400
  start_program "case$i" $SHOW
  wait_for_trace "case$i" '"name":"SceneIn56"'
  wait_screen shown_on_primary || fail "$name: picture 1 is not centred on monitor 0 with monitor 1 black"
  if [ "$action" = pointer_on_monitor1 ]; then $action "case$i"; else $action; fi
  wait_exit "$PROGRAM_PID" "$name"
  [ "$STATUS" = 0 ] || fail "$name ended the show with status $STATUS: $(cat "$WORK/case$i.err")"
  wait_screen red_all_over || fail "$name: the desktop did not come back on both monitors"
  note "$name ends the show; the desktop is back on both monitors"
done

# Monitor 2 (640 x 480, right of monitor 1) switched on during the show turns black; monitor 1
# switched off leaves the show going on monitor 0.
xrandr --newmode fjv640x480 25.175 640 656 752 800 480 490 492 525 -hsync -vsync 2>/dev/null
xrandr --addmode DUMMY2 fjv640x480 || fail "xrandr could not offer monitor 2"
# The pointer stays on monitor 0: one on monitor 1 would jump when that monitor goes.
xdotool mousemove 500 400
start_program added $SHOW
wait_for_trace added '"name":"SceneIn56"'
wait_screen shown_on_primary || fail "picture 1 is not centred on monitor 0 before the change"
xrandr --output DUMMY2 --mode fjv640x480 --pos 1824x0 || fail "xrandr could not switch on monitor 2"
monitor2_black() {
  convert "$1" -crop 640x480+1824+0 +repage "$WORK/monitor2.png"
  [ "$(brightest "$WORK/monitor2.png")" = 0 ]
}
wait_screen monitor2_black ||
  fail "monitor 2, switched on during the show, did not turn black: brightest $(brightest "$WORK/monitor2.png");" \
    "monitors: $(xrandr --listmonitors | tr '\n' ';') screen: $(identify -format %wx%h "$WORK/screen.png");" \
    "program: $(alive "$PROGRAM_PID" && echo running || echo gone) $(tail -c 400 "$WORK/added.err");" \
    "windows: $(for w in $(xwininfo -root -children | awk '/fjordvue/ { print $1 }'); do xwininfo -id "$w" | grep -E 'geometry|Map State'; done | tr '\n' ';')"
xrandr --output DUMMY1 --off || fail "xrandr could not switch off monitor 1"
monitor1_off() { monitors_are 2 && xrandr --listmonitors | grep -q DUMMY2 && ! xrandr --listmonitors | grep -q DUMMY1; }
await "$DEADLINE" monitor1_off || fail "xrandr did not switch monitor 1 off"
primary_shows() { picture_centred "$1" 0; }
wait_screen primary_shows || fail "monitor 0 lost the show when monitor 1 went"
alive "$PROGRAM_PID" || fail "switching monitor 1 off ended the show: $(cat "$WORK/added.err")"
xdotool key a
wait_exit "$PROGRAM_PID"
[ "$STATUS" = 0 ] || fail "the show ended with status $STATUS after the monitors changed"

# Every monitor switched off: the server still answers, and the show plays on its screen.
for output in $(xrandr --listmonitors | awk 'NR > 1 { print $NF }'); do
  xrandr --output "$output" --off || fail "xrandr could not switch off $output"
done
await "$DEADLINE" monitors_are 0 || fail "xrandr did not switch every monitor off: $(xrandr --listmonitors | tr '\n' ';')"
start_program none $SHOW
wait_for_trace none '"name":"SceneIn56"'
alive "$PROGRAM_PID" || fail "with every monitor off the show did not play: $(cat "$WORK/none.err")"
grep -q '"ev":"form"' "$WORK/none.jsonl" || fail "with every monitor off the show opened no window"
xdotool key a
wait_exit "$PROGRAM_PID" "a key with every monitor off"
[ "$STATUS" = 0 ] || fail "with every monitor off the show ended with status $STATUS: $(cat "$WORK/none.err")"
note "every monitor off: the show plays on the screen's size"
echo PASS
