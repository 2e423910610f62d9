# Shared by the Wayland tests, on top of lib.sh: a weston compositor nested in a private Xvfb
# (weston's own headless backend has no seat), screenshots through weston's screenshooter, keys
# and the pointer through weston's X windows. Sourced.

for tool in weston weston-screenshooter; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
WESTON_PID=""
WESTON_SOCKET=""

stop_weston() {
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null && wait "$WESTON_PID" 2>/dev/null
  WESTON_PID=""
}

# start_weston OUTPUTS [BACKEND [SCALE [SIZE]]]: weston with OUTPUTS outputs of SIZE (default
# 1024x768) logical pixels side by side, on the x11 backend inside the Xvfb of start_display (or
# on BACKEND, such as headless), each SCALE device pixels to a logical one (default 1).
start_weston() {
  local outputs=$1 backend=${2:-x11} scale=${3:-1} size=${4:-1024x768}
  stop_weston
  WESTON_SOCKET="fjv-wayland-$$-$RANDOM"
  local args=(--backend="$backend-backend.so" --use-pixman --shell=desktop-shell.so --debug
    --width="${size%x*}" --height="${size#*x}" --scale="$scale" --socket="$WESTON_SOCKET" --idle-time=0)
  [ "$backend" = x11 ] && args+=(--output-count="$outputs")
  weston "${args[@]}" >"$WORK/weston.log" 2>&1 &
  WESTON_PID=$!
  STARTED+=("$WESTON_PID")
  await "$DEADLINE" test -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" || fail "weston did not start: $(tail -n 5 "$WORK/weston.log")"
  if [ "$backend" = x11 ]; then
    await "$DEADLINE" weston_outputs_are "$outputs" || fail "weston opened no window on the X display"
  fi
}

weston_outputs_are() { [ "$(weston_windows | wc -l)" -ge "$1" ]; }

# The X windows of weston's outputs.
weston_windows() {
  xwininfo -root -children 2>/dev/null | awk '/"Weston Compositor - screen[0-9]*"/ { print $1 }'
}

# start_wayland_program NAME ARGS...: the program as a client of weston alone (no DISPLAY).
start_wayland_program() {
  local name=$1
  shift
  env -u DISPLAY WAYLAND_DISPLAY="$WESTON_SOCKET" \
    "${FJV_PROGRAM:-$BIN/fjordvue}" --trace "$WORK/$name.jsonl" "$@" 2>"$WORK/$name.err" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
}

# wayland_screenshot OUT: what weston's outputs show, side by side.
wayland_screenshot() {
  local dir="$WORK/shots"
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && env -u DISPLAY WAYLAND_DISPLAY="$WESTON_SOCKET" weston-screenshooter >/dev/null 2>&1)
  local shot
  shot=$(ls "$dir"/*.png 2>/dev/null | head -n1)
  [ -n "$shot" ] && mv "$shot" "$1"
}

# wait_wayland CHECK ARGS...: takes screenshots until CHECK SHOT ARGS... holds.
wait_wayland() {
  await "$DEADLINE" wayland_shows "$@"
}
wayland_shows() {
  wayland_screenshot "$WORK/wayland.png" && "$1" "$WORK/wayland.png" "${@:2}"
}
