# Shared by the tests on sway, on top of lib.sh: sway on its x11 backend inside the Xvfb of
# start_display (each output an X window), the program in a folder of its own, both run as the
# unprivileged user nobody where the test is root (sway refuses to run as root). Sourced.
for tool in sway swaymsg wtype; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

HOMEDIR="$WORK/sway"
chmod 711 "$WORK"
mkdir -p "$HOMEDIR/bin" "$HOMEDIR/run"
cp "${FJV_PROGRAM:-$BIN/fjordvue}" "$HOMEDIR/bin/fjordvue"
cp "$BIN"/01cs0?.bmp "$HOMEDIR/bin/"
chmod 700 "$HOMEDIR/run"
AS_USER=()
if [ "$(id -u)" = 0 ]; then
  AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
as_user() {
  "${AS_USER[@]}" env -i PATH="$PATH" HOME="$HOMEDIR" XDG_RUNTIME_DIR="$HOMEDIR/run" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" "$@"
}

socket_up() { ls "$HOMEDIR/run"/wayland-* 2>/dev/null | grep -v lock | head -n1; }
ipc_up() { ls "$HOMEDIR/run"/sway-ipc.* 2>/dev/null | head -n1; }
both_up() { [ -n "$(socket_up)" ] && [ -n "$(ipc_up)" ]; }
sway_msg() { as_user SWAYSOCK="$(ipc_up)" swaymsg "$@"; }
outputs() { sway_msg -t get_outputs | grep -c '"active": true'; }
outputs_are() { [ "$(outputs)" = "$1" ]; }

# start_sway CONFIG-LINES...: sway with those lines as its configuration, on the X display. Black
# is the program's: sway's own background is white. The X pointer over an output's window is
# sway's pointer: one opened or moved under it would move sway's, and that movement rightly ends
# the show. Here the pointer is still, its events passed over.
start_sway() {
  printf '%s\n' 'output * bg #ffffff solid_color' 'input type:pointer events disabled' "$@" >"$HOMEDIR/config"
  [ -n "${AS_USER[*]}" ] && chown -R nobody:nogroup "$HOMEDIR"
  as_user DISPLAY="$DISPLAY" WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$HOMEDIR/config" >"$WORK/sway.log" 2>&1 &
  SWAY_PID=$!
  STARTED+=("$SWAY_PID")
  await "$DEADLINE" both_up || fail "sway did not start: $(tail -n 5 "$WORK/sway.log")"
  SOCKET=$(basename "$(socket_up)")
  await "$DEADLINE" outputs_are 1 || fail "sway has no output"
}

stop_sway() {
  kill "$SWAY_PID" 2>/dev/null && wait "$SWAY_PID" 2>/dev/null
  rm -f "$HOMEDIR/run"/wayland-* "$HOMEDIR/run"/sway-ipc.*
}

# start_sway_program ARGS...: the program as sway's client, its trace $HOMEDIR/show.jsonl.
start_sway_program() {
  rm -f "$HOMEDIR/show.jsonl"
  as_user WAYLAND_DISPLAY="$SOCKET" "$HOMEDIR/bin/fjordvue" --trace "$HOMEDIR/show.jsonl" "$@" 2>"$WORK/show.err" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
}
sway_trace_has() { grep -q "$1" "$HOMEDIR/show.jsonl" 2>/dev/null; }

# end_with_key: a key typed through a virtual keyboard ends the show with status 0.
end_with_key() {
  type_key() { as_user WAYLAND_DISPLAY="$SOCKET" wtype a; await 1 gone "$PROGRAM_PID"; }
  await "$DEADLINE" type_key || fail "a key did not end the show: $(tail -n 3 "$HOMEDIR/show.jsonl")"
  wait_exit "$PROGRAM_PID" "a key"
  [ "$STATUS" = 0 ] || fail "the show ended with status $STATUS: $(cat "$WORK/show.err")"
}
