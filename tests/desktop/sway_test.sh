#!/usr/bin/env bash
# The saver on sway, started as a screen-saver is there: by swayidle once the seat has been idle
# a second. The show covers the output, a key typed through a virtual keyboard (wtype) ends it
# with status 0, and so ten times in a row: every start after the first meets the keymap that
# the virtual keyboard left behind. sway refuses to run as root: where the test is root, sway,
# swayidle, wtype and the program run as the unprivileged user nobody.
. "$(dirname "$0")/lib.sh"
for tool in sway swayidle wtype; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
STARTS=10

# Everything the unprivileged user touches lies in a folder of its own: the program and its
# pictures (the build's folder may be out of its reach), the runtime folder, the traces.
HOMEDIR="$WORK/sway"
chmod 711 "$WORK"
mkdir -p "$HOMEDIR/bin" "$HOMEDIR/run"
cp "${FJV_PROGRAM:-$BIN/fjordvue}" "$HOMEDIR/bin/fjordvue"
cp "$BIN"/01cs0?.bmp "$HOMEDIR/bin/"
# Black is the program's: sway's own background is white.
echo 'output * bg #ffffff solid_color' >"$HOMEDIR/config"
# The saver command swayidle runs: the show, its trace numbered by its start, its status noted.
# One start at a time: swayidle may start the next show while the last one is still leaving (the
# sanitizers' leak check at its exit takes a while), and that second copy would rightly end at
# once for the first one's lock.
cat >"$HOMEDIR/saver" <<SAVER
#!/bin/sh
exec 9>"$HOMEDIR/one-at-a-time"
flock 9
n=\$(( \$(wc -l <"$HOMEDIR/starts") + 1 ))
echo \$\$ >>"$HOMEDIR/starts"
"$HOMEDIR/bin/fjordvue" --trace "$HOMEDIR/show\$n.jsonl" /S 2>>"$HOMEDIR/show.err" 9>&-
echo \$? >>"$HOMEDIR/statuses"
SAVER
chmod 755 "$HOMEDIR/saver"
: >"$HOMEDIR/starts"
: >"$HOMEDIR/statuses"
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

start_display 1024x768
as_user DISPLAY="$DISPLAY" WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$HOMEDIR/config" >"$WORK/sway.log" 2>&1 &
STARTED+=($!)
socket_up() { ls "$HOMEDIR/run"/wayland-* 2>/dev/null | grep -v lock | head -n1; }
has_socket() { [ -n "$(socket_up)" ]; }
await "$DEADLINE" has_socket || fail "sway did not start: $(tail -n 5 "$WORK/sway.log")"
SOCKET=$(basename "$(socket_up)")
as_user WAYLAND_DISPLAY="$SOCKET" swayidle timeout 1 "$HOMEDIR/saver" >"$WORK/swayidle.log" 2>&1 &
STARTED+=($!)

# sway's output (its X window at the corner of the screen) is black all over.
output_black() {
  convert "$1" -crop 1024x768+0+0 +repage "$WORK/output.png"
  [ "$(brightest "$WORK/output.png")" = 0 ]
}
starts() { wc -l <"$HOMEDIR/starts"; }
ends() { wc -l <"$HOMEDIR/statuses"; }
started() { [ "$(starts)" -ge "$1" ] && has_trace_of "$1" '"ev":"scene"'; }
has_trace_of() { grep -q "$2" "$HOMEDIR/show$1.jsonl" 2>/dev/null; }
ended() { [ "$(ends)" -ge "$1" ]; }

for n in $(seq 1 "$STARTS"); do
  await "$DEADLINE" started "$n" || fail "start $n: swayidle did not start the show: $(tail -n 3 "$HOMEDIR/show.err" "$WORK/swayidle.log")"
  if [ "$n" = 1 ]; then
    wait_screen output_black || fail "the show does not cover sway's output"
  fi
  # The first report of the keyboard's focus comes before the key that ends the show.
  type_key() { as_user WAYLAND_DISPLAY="$SOCKET" wtype a; await 1 ended "$n"; }
  await "$DEADLINE" type_key || fail "start $n: wtype did not end the show: $(tail -n 3 "$HOMEDIR/show$n.jsonl")"
  status=$(sed -n "${n}p" "$HOMEDIR/statuses")
  [ "$status" = 0 ] || fail "start $n: the show ended with status $status: $(cat "$HOMEDIR/show.err")"
done
note "$STARTS starts by swayidle, each ended by wtype with status 0"
echo PASS
