#!/usr/bin/env bash
# Outputs added during the show, on sway (its x11 backend: each output an X window of 1024 x 768):
# each gets black at once, sway's move of the pointer into the new layout is not the user's,
# and the show stays where it is, picture 1 centred on the first output, until a key ends it
# with status 0. (sway 1.7 lets no output go while it runs, on its x11 or headless backend.)
# sway refuses to run as root: where the test is root, sway and the program run as nobody.
. "$(dirname "$0")/lib.sh"
for tool in sway swaymsg wtype; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

HOMEDIR="$WORK/sway"
chmod 711 "$WORK"
mkdir -p "$HOMEDIR/bin" "$HOMEDIR/run"
cp "${FJV_PROGRAM:-$BIN/fjordvue}" "$HOMEDIR/bin/fjordvue"
cp "$BIN"/01cs0?.bmp "$HOMEDIR/bin/"
# Black is the program's: sway's own background is white. The X pointer over an output's window
# is sway's pointer: one opened or moved under it would move sway's, and that movement rightly
# ends the show. Here the pointer is still, its events passed over.
printf '%s\n' 'output * bg #ffffff solid_color' 'input type:pointer events disabled' >"$HOMEDIR/config"
chmod 700 "$HOMEDIR/run"
AS_USER=()
if [ "$(id -u)" = 0 ]; then
  chown -R nobody:nogroup "$HOMEDIR"
  AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
as_user() {
  "${AS_USER[@]}" env -i PATH="$PATH" HOME="$HOMEDIR" XDG_RUNTIME_DIR="$HOMEDIR/run" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" "$@"
}

start_display 3072x768
as_user DISPLAY="$DISPLAY" WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$HOMEDIR/config" >"$WORK/sway.log" 2>&1 &
SAVERS+=($!)
socket_up() { ls "$HOMEDIR/run"/wayland-* 2>/dev/null | grep -v lock | head -n1; }
ipc_up() { ls "$HOMEDIR/run"/sway-ipc.* 2>/dev/null | head -n1; }
both_up() { [ -n "$(socket_up)" ] && [ -n "$(ipc_up)" ]; }
await "$DEADLINE" both_up || fail "sway did not start: $(tail -n 5 "$WORK/sway.log")"
SOCKET=$(basename "$(socket_up)")
sway_msg() { as_user SWAYSOCK="$(ipc_up)" swaymsg "$@"; }
outputs() { sway_msg -t get_outputs | grep -c '"active": true'; }
outputs_are() { [ "$(outputs)" = "$1" ]; }
await "$DEADLINE" outputs_are 1 || fail "sway has no output"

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

as_user WAYLAND_DISPLAY="$SOCKET" "$HOMEDIR/bin/fjordvue" --trace "$HOMEDIR/show.jsonl" --scene SceneIn56 --hold 32 \
  2>"$WORK/show.err" &
PROGRAM_PID=$!
SAVERS+=("$PROGRAM_PID")
showing() { grep -q '"ev":"timer","enabled":true,"interval":32000' "$HOMEDIR/show.jsonl" 2>/dev/null; }
await "$DEADLINE" showing || fail "the show did not start: $(cat "$WORK/show.err")"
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

type_key() { as_user WAYLAND_DISPLAY="$SOCKET" wtype a; await 1 gone "$PROGRAM_PID"; }
await "$DEADLINE" type_key || fail "a key did not end the show: $(tail -n 3 "$HOMEDIR/show.jsonl")"
wait_exit "$PROGRAM_PID" "a key"
[ "$STATUS" = 0 ] || fail "the show ended with status $STATUS: $(cat "$WORK/show.err")"
echo PASS
