# The real XScreenSaver for the host tests, on top of lib.sh. Sourced, not run.
#
# XScreenSaver will not start savers as root: the host runs as a user of its own, with a home,
# a runtime folder and the installed program it can read (the build may sit under a private
# /root). Provides $SAVER_USER, as_user, $HOST_DIR (home/, run/, prefix/), command_host,
# start_host, running and new_saver.
for tool in xscreensaver xscreensaver-command cmake; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
BUILD=${FJV_BUILD_DIR:?FJV_BUILD_DIR names the build to install}

SAVER_USER=fjvsaver
if [ "$(id -u)" = 0 ]; then
  id -u "$SAVER_USER" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$SAVER_USER" ||
    fail "cannot make the user $SAVER_USER"
  as_user() { runuser -u "$SAVER_USER" -- "$@"; }
else
  SAVER_USER=$(id -un)
  as_user() { "$@"; }
fi
HOST_DIR=$(mktemp -d /tmp/fjv-host.XXXXXX)
command_host() { as_user env HOME="$HOST_DIR/home" DISPLAY="${DISPLAY:-}" xscreensaver-command "$@" >>"$WORK/command.log" 2>&1; }
trap 'command_host -exit; cleanup; rm -rf "$HOST_DIR"' EXIT
PREFIX="$HOST_DIR/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || fail "cmake --install failed: $(cat "$WORK/install.log")"
[ -L "$PREFIX/bin/fjordvue" ] || fail "the install made no bin/fjordvue link"
mkdir -p "$HOST_DIR/home" "$HOST_DIR/run"
chmod 755 "$HOST_DIR"
chmod -R a+rX "$PREFIX"
chmod 700 "$HOST_DIR/run"
# The user's own files belong to the user.
own_home() { [ "$SAVER_USER" = "$(id -un)" ] || chown -R "$SAVER_USER" "$HOST_DIR/home" "$HOST_DIR/run"; }
own_home
# A sanitizer build reads its leak suppressions as that user too.
if [[ "${LSAN_OPTIONS:-}" == *suppressions=* ]]; then
  supp=${LSAN_OPTIONS#*suppressions=}
  supp=${supp%%:*}
  cp "$supp" "$HOST_DIR/lsan.supp" && chmod a+r "$HOST_DIR/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$supp/suppressions=$HOST_DIR/lsan.supp}
fi
# Nor may the host's folder be one that user cannot enter.
cd "$HOST_DIR" || fail "cannot enter $HOST_DIR"

# The installed program as the host's user, in the user's home.
as_saver_user() { as_user env HOME="$HOST_DIR/home" XDG_RUNTIME_DIR="$HOST_DIR/run" DISPLAY="${DISPLAY:-}" PATH="$PREFIX/bin:/usr/bin:/bin" "$@"; }

# start_host: XScreenSaver's daemon on the display, answering commands; its log in
# $WORK/xscreensaver.log, which a failure shows.
start_host() {
  fail() {
    echo "FAIL: $*"
    [ -s "$WORK/xscreensaver.log" ] && sed 's/^/   host: /' "$WORK/xscreensaver.log" | tail -n 20
    exit 1
  }
  as_saver_user xscreensaver --no-splash --verbose >"$WORK/xscreensaver.log" 2>&1 &
  STARTED+=("$!")
  await "$DEADLINE" command_host -time || fail "XScreenSaver did not answer: $(tail -n 3 "$WORK/command.log")"
}

# A process has ended once it is a zombie: the host's helper that started it may be gone before
# it, and nobody may reap it then.
running() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
# A copy of this test's host: the user's copies of other tests running beside it have other homes.
this_hosts() { tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null | grep -qxF "HOME=$HOST_DIR/home"; }
# new_saver: a copy of fjordvue of this host's, not among $before, is running; its pid in $saver_pid.
before=" "
new_saver() {
  local p
  for p in $(pgrep -u "$SAVER_USER" -x fjordvue); do
    [[ "$before" == *" $p "* ]] || ! running "$p" || ! this_hosts "$p" || saver_pid=$p
  done
  [ -n "$saver_pid" ]
}

# Picture 1 (641 x 481) after its slide, centred in the host's 1024 x 768 window.
picture_shown() {
  convert "$1" -crop 641x481+191+143 +repage "$WORK/picture.png"
  [ "$(differing "$WORK/picture.png" "$PICTURE1")" = 0 ]
}
