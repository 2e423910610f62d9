#!/usr/bin/env bash
# Under xsecurelock on two monitors: the screen locker runs the installed saver module
# saver_fjordvue once per monitor, each in its own window; each shows picture 1 centred after
# the slide. The locker runs as an unprivileged user, as it would on a desktop.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/monitors_lib.sh"
command -v xsecurelock >/dev/null || { echo "SKIP: xsecurelock is not installed"; exit 77; }
BUILD=${FJV_BUILD_DIR:?FJV_BUILD_DIR names the build to install}

LOCK_USER=fjvlocker
id -u "$LOCK_USER" >/dev/null 2>&1 ||
  useradd --system --no-create-home --shell /usr/sbin/nologin "$LOCK_USER" || fail "cannot make the user $LOCK_USER"
as_user() { runuser -u "$LOCK_USER" -- "$@"; }
LOCK_DIR=$(mktemp -d /tmp/fjv-lock.XXXXXX)
LOCKER=""
stop_locker() { [ -n "$LOCKER" ] && kill "$LOCKER" 2>/dev/null; }
trap 'stop_locker; cleanup; rm -rf "$LOCK_DIR"' EXIT
PREFIX="$LOCK_DIR/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || fail "cmake --install failed: $(cat "$WORK/install.log")"
SAVER="$PREFIX/libexec/xsecurelock/saver_fjordvue"
[ -x "$SAVER" ] || fail "the install made no libexec/xsecurelock/saver_fjordvue"
mkdir -p "$LOCK_DIR/home" "$LOCK_DIR/run"
chmod 755 "$LOCK_DIR"
chmod -R a+rX "$PREFIX"
chmod 700 "$LOCK_DIR/run"
chown -R "$LOCK_USER" "$LOCK_DIR/home" "$LOCK_DIR/run"
if [[ "${LSAN_OPTIONS:-}" == *suppressions=* ]]; then
  supp=${LSAN_OPTIONS#*suppressions=}
  supp=${supp%%:*}
  cp "$supp" "$LOCK_DIR/lsan.supp" && chmod a+r "$LOCK_DIR/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$supp/suppressions=$LOCK_DIR/lsan.supp}
fi
cd "$LOCK_DIR" || fail "cannot enter $LOCK_DIR"

start_two_monitors
as_user env HOME="$LOCK_DIR/home" XDG_RUNTIME_DIR="$LOCK_DIR/run" DISPLAY="$DISPLAY" \
  XSECURELOCK_SAVER="$SAVER" XSECURELOCK_NO_COMPOSITE=1 xsecurelock >"$WORK/xsecurelock.log" 2>&1 &
STARTED+=("$!")
# Ours is the locker given this run's saver (another run's may be about).
find_locker() {
  local p
  for p in $(pgrep -u "$LOCK_USER" -x xsecurelock); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "XSECURELOCK_SAVER=$SAVER" && { LOCKER=$p; return 0; }
  done
  return 1
}
await "$DEADLINE" find_locker || fail "xsecurelock did not start: $(tail -n 5 "$WORK/xsecurelock.log")"

both_centred() { picture_centred "$1" 0 && picture_centred "$1" 1; }
wait_screen both_centred ||
  fail "picture 1 is not centred on each monitor under xsecurelock; savers: $(pgrep -a -u "$LOCK_USER" | tr '\n' ';'); locker: $(grep -v "^ *$" "$WORK/xsecurelock.log" | tail -n 40)"
note "savers running: $(pgrep -u "$LOCK_USER" -c -f saver_fjordvue)"

# The locker stops its savers when it goes; none of ours outlives it.
stop_locker
no_saver() { ! pgrep -u "$LOCK_USER" -f "^$SAVER" >/dev/null; }
await "$DEADLINE" no_saver || fail "a saver outlived xsecurelock"
echo PASS
