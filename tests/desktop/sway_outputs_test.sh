#!/usr/bin/env bash
# Outputs added during the show, on sway (its x11 backend: each output an X window of 1024 x 768):
# each gets black at once, sway's move of the pointer into the new layout is not the user's,
# and the show stays where it is, picture 1 centred on the first output, until a key ends it
# with status 0. (sway 1.7 lets no output go while it runs, on its x11 or headless backend.)
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sway_lib.sh"

start_display 3072x768
start_sway

# The X windows of sway's outputs (untitled: sway's x11 backend cannot name them on Xvfb), and
# the one opened since KNOWN was listed, placed at X on the screen (new ones open at its corner).
output_windows() { xwininfo -root -children 2>/dev/null | awk '/^ +0x[0-9a-f]+ .* 1024x768\+/ { print $1 }' | sort; }
new_window() { comm -13 <(echo "$KNOWN") <(output_windows) | head -n1; }
has_new_window() { [ -n "$(new_window)" ]; }
place_new_output() {
  await "$DEADLINE" has_new_window || fail "sway opened no X window for its new output"
  ADDED=$(new_window)
  xdotool windowmove "$ADDED" "$1" 0
}

# crop SHOT X: the 1024 x 768 of the screen from X on.
crop() { convert "$1" -crop "1024x768+$2+0" +repage "$WORK/output.png"; }
centred() {
  crop "$1" 0
  convert "$WORK/output.png" -crop 641x481+191+143 +repage "$WORK/centre.png"
  [ "$(differing "$WORK/centre.png" "$PICTURE1")" = 0 ] || return 1
  convert "$WORK/output.png" -fill black -draw "rectangle 191,143 831,623" "$WORK/margin.png"
  [ "$(brightest "$WORK/margin.png")" = 0 ]
}
black_at() { crop "$1" "$2" && [ "$(brightest "$WORK/output.png")" = 0 ]; }

start_sway_program --scene SceneIn56 --hold 32
await "$DEADLINE" sway_trace_has '"ev":"timer","enabled":true,"interval":32000' || fail "the show did not start: $(cat "$WORK/show.err")"
wait_screen centred || fail "picture 1 is not centred on black on the first output"

# Two added one after the other, each black at once beside the show on the first.
for n in 2 3; do
  KNOWN=$(output_windows)
  sway_msg create_output >/dev/null
  await "$DEADLINE" outputs_are "$n" || fail "sway did not add output X11-$n"
  place_new_output $((1024 * (n - 1)))
  wait_screen black_at $((1024 * (n - 1))) || fail "the added output X11-$n is not black"
  alive "$PROGRAM_PID" || fail "the show ended when X11-$n came: $(tail -n 4 "$HOMEDIR/show.jsonl")"
  note "X11-$n added: black at once, the show stays"
done
wait_screen centred || fail "picture 1 is no longer centred on the first output"

end_with_key
echo PASS
