#!/bin/bash
# The show under the real XScreenSaver: installed with `cmake --install`, chosen as the only
# saver in the host's settings, it plays picture 1 centred in the host's window when the host
# blanks the screen, and is gone at once when the host unblanks it.
. "$(dirname "$0")/lib.sh"

for tool in xscreensaver xscreensaver-command cmake; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
BUILD=${FJV_BUILD_DIR:?FJV_BUILD_DIR names the build to install}

# XScreenSaver will not start savers as root: the host runs as a user of its own, with a home,
# a runtime folder and the installed program it can read (the build may sit under a private
# /root).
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
[ -f "$PREFIX/share/xscreensaver/config/fjordvue.xml" ] || fail "the install left out the host's description"
mkdir -p "$HOST_DIR/home" "$HOST_DIR/run"
chmod 755 "$HOST_DIR"
chmod -R a+rX "$PREFIX"
chmod 700 "$HOST_DIR/run"
cat >"$HOST_DIR/home/.xscreensaver" <<'SETTINGS'
timeout:	1:00:00
cycle:		0:00:00
lock:		False
lockTimeout:	0:00:00
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
mode:		one
selected:	0
programs:	\
		"FJORDVUE"	fjordvue --root	\n\

SETTINGS
[ "$SAVER_USER" = "$(id -un)" ] || chown -R "$SAVER_USER" "$HOST_DIR/home" "$HOST_DIR/run"
# A sanitizer build reads its leak suppressions as that user too.
if [[ "${LSAN_OPTIONS:-}" == *suppressions=* ]]; then
  supp=${LSAN_OPTIONS#*suppressions=}
  supp=${supp%%:*}
  cp "$supp" "$HOST_DIR/lsan.supp" && chmod a+r "$HOST_DIR/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$supp/suppressions=$HOST_DIR/lsan.supp}
fi
# Nor may the host's folder be one that user cannot enter.
cd "$HOST_DIR" || fail "cannot enter $HOST_DIR"

start_display 1024x768
# What the host said is the first thing to read when something here fails.
fail() {
  echo "FAIL: $*"
  [ -s "$WORK/xscreensaver.log" ] && sed 's/^/   host: /' "$WORK/xscreensaver.log" | tail -n 20
  exit 1
}
as_user env HOME="$HOST_DIR/home" XDG_RUNTIME_DIR="$HOST_DIR/run" DISPLAY="$DISPLAY" PATH="$PREFIX/bin:/usr/bin:/bin" \
  xscreensaver --no-splash --verbose >"$WORK/xscreensaver.log" 2>&1 &
SAVERS+=("$!")
await "$DEADLINE" command_host -time || fail "XScreenSaver did not answer: $(tail -n 3 "$WORK/command.log")"

# A process has ended once it is a zombie: the host's helper that started it may be gone before
# it, and nobody may reap it then.
running() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
before=" $(pgrep -d ' ' -u "$SAVER_USER" -x fjordvue) "
command_host -activate || fail "XScreenSaver refused to blank the screen"
saver_pid=""
new_saver() {
  local p
  for p in $(pgrep -u "$SAVER_USER" -x fjordvue); do
    [[ "$before" == *" $p "* ]] || ! running "$p" || saver_pid=$p
  done
  [ -n "$saver_pid" ]
}
await "$DEADLINE" new_saver || fail "XScreenSaver did not start fjordvue: $(tail -n 5 "$WORK/xscreensaver.log")"
note "XScreenSaver runs: $(tr '\0' ' ' </proc/"$saver_pid"/cmdline)"

# Picture 1 (641 x 481) after its slide, centred in the host's 1024 x 768 window.
picture_shown() {
  convert "$1" -crop 641x481+191+143 +repage "$WORK/picture.png"
  [ "$(differing "$WORK/picture.png" "$PICTURE1")" = 0 ]
}
wait_screen picture_shown ||
  fail "picture 1 under XScreenSaver differs from its file in $(differing "$WORK/picture.png" "$PICTURE1") pixels"
cp "$WORK/screen.png" "$WORK/shown.png"
convert "$WORK/shown.png" -fill black -draw "rectangle 191,143 831,623" "$WORK/margin.png"
[ "$(brightest "$WORK/margin.png")" = 0 ] || fail "the host's window is not black around the picture"
[ -n "${FJV_HOST_SCREENSHOT:-}" ] && convert "$WORK/shown.png" -resize 50% "$FJV_HOST_SCREENSHOT"

# Choosing the saver again has the host stop this copy with SIGTERM and start another; it
# logs how its child ended: by that signal, as its own savers do.
command_host -select 1 || fail "XScreenSaver refused to choose the saver again"
said_sigterm() { grep -q "child pid $saver_pid (fjordvue) exited normally with SIGTERM" "$WORK/xscreensaver.log"; }
await "$DEADLINE" said_sigterm || fail "XScreenSaver did not log fjordvue as ended by SIGTERM"
saver_pid=""
await "$DEADLINE" new_saver || fail "XScreenSaver did not start fjordvue again: $(tail -n 5 "$WORK/xscreensaver.log")"

# Unblanking stops the saver with SIGTERM (or by destroying its window).
command_host -deactivate || fail "XScreenSaver refused to unblank the screen"
stopped() { grep -q "killing pid $saver_pid " "$WORK/xscreensaver.log" || ! running "$saver_pid"; }
await "$DEADLINE" stopped || fail "XScreenSaver did not stop fjordvue when it unblanked the screen"
ended() { ! running "$saver_pid"; }
await "$DEADLINE" ended || fail "fjordvue still runs after XScreenSaver stopped it"
# The host's own words on how its child ended, and X errors; not the program's own lines.
grep -E "child pid $saver_pid \(fjordvue\) .*(abnormal|unexpected|stopped|crash)|X Error" "$WORK/xscreensaver.log" &&
  fail "XScreenSaver saw fjordvue end badly"
echo PASS
