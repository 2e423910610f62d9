#!/bin/bash
# The installed package under the real mate-screensaver, on a session bus of its own
# (dbus-run-session): its entry lists the saver, chosen as the one theme it runs in its own
# window (XSCREENSAVER_WINDOW) when the screen is blanked; the show plays picture 1 centred there,
# a key ends it, and nothing of the program is left. mate-screensaver runs only programs among
# XScreenSaver's, so this needs the package installed: tools/package-test runs it then.
. "$(dirname "$0")/lib.sh"

for tool in mate-screensaver mate-screensaver-command dbus-run-session gsettings; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -f /usr/share/applications/screensavers/fjordvue.desktop ] && [ -x /usr/libexec/xscreensaver/fjordvue ] ||
  { echo "SKIP: the package is not installed (tools/package-test runs this test with it)"; exit 77; }

# The rest runs on a session bus of its own, which goes with the test, with the settings of a
# user of its own: dconf's database (which the bus starts dconf's service for) in this test's
# folders, not the real user's.
if [ -z "${FJV_MATE_SESSION:-}" ]; then
  export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache" XDG_RUNTIME_DIR="$WORK/run"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  FJV_MATE_SESSION=1 dbus-run-session -- bash "$0"
  exit
fi
gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-fjordvue']"
gsettings set org.mate.screensaver lock-enabled false
gsettings set org.mate.screensaver idle-activation-enabled false
[ "$(gsettings get org.mate.screensaver themes)" = "['screensavers-fjordvue']" ] ||
  fail "the theme was not chosen: $(gsettings get org.mate.screensaver themes)"

start_display 1024x768
mate-screensaver --no-daemon --debug >"$WORK/mate.log" 2>&1 &
STARTED+=("$!")
answers() { mate-screensaver-command --query >/dev/null 2>&1; }
await "$DEADLINE" answers || fail "mate-screensaver did not answer: $(tail -n 5 "$WORK/mate.log")"

# The installed program on this test's display (other copies may run for other displays).
ours() {
  local p found=1
  for p in $(pgrep -x fjordvue); do
    [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = /usr/libexec/fjordvue/fjordvue ] || continue
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" || continue
    echo "$p"
    found=0
  done
  return $found
}
mate-screensaver-command --activate >>"$WORK/command.log" 2>&1 || fail "mate-screensaver refused to blank the screen"
await "$DEADLINE" ours >/dev/null || fail "mate-screensaver did not run fjordvue: $(grep -i "fjordvue\|job" "$WORK/mate.log" | tail -n 5)"
saver=$(ours | head -n1)
tr '\0' '\n' <"/proc/$saver/environ" | grep -q '^XSCREENSAVER_WINDOW=' || fail "fjordvue runs without the host's window"
note "mate-screensaver runs: $(tr '\0' ' ' <"/proc/$saver/cmdline")"
picture_shown() {
  convert "$1" -crop 641x481+191+143 +repage "$WORK/picture.png"
  [ "$(differing "$WORK/picture.png" "$PICTURE1")" = 0 ]
}
wait_screen picture_shown ||
  fail "picture 1 under mate-screensaver differs from its file in $(differing "$WORK/picture.png" "$PICTURE1") pixels"
note "picture 1 centred in mate-screensaver's window"

xdotool key a
none_left() { ! ours >/dev/null; }
await "$DEADLINE" none_left || fail "a key left fjordvue running: $(ours)"
unblanked() { mate-screensaver-command --query 2>/dev/null | grep -q "is inactive"; }
await "$DEADLINE" unblanked || fail "a key did not unblank the screen: $(mate-screensaver-command --query 2>&1)"
note "a key ended the show; nothing of it is left"
echo PASS
