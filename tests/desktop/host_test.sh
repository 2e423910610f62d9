#!/bin/bash
# The show under the real XScreenSaver: installed with `cmake --install`, chosen as the only
# saver in the host's settings, it plays picture 1 centred in the host's window when the host
# blanks the screen, and is gone at once when the host unblanks it.
. "$(dirname "$0")/lib.sh"

. "$(dirname "$0")/xscreensaver_lib.sh"
[ -f "$PREFIX/share/xscreensaver/config/fjordvue.xml" ] || fail "the install left out the host's description"
# mate-screensaver's entry, which names the link among XScreenSaver's programs by its full path.
entry="$PREFIX/share/applications/screensavers/fjordvue.desktop"
[ -f "$entry" ] || fail "the install left out mate-screensaver's entry"
[ "$(readlink -f "$PREFIX/libexec/xscreensaver/fjordvue")" = "$(readlink -f "$PREFIX/libexec/fjordvue/fjordvue")" ] ||
  fail "the install made no libexec/xscreensaver/fjordvue link to the program"
grep -qx "Exec=$PREFIX/libexec/xscreensaver/fjordvue --root" "$entry" || fail "the entry runs: $(grep '^Exec=' "$entry")"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$entry" >"$WORK/validate.log" 2>&1 || fail "the entry is not valid: $(cat "$WORK/validate.log")"
  grep -q "error" "$WORK/validate.log" && fail "the entry is not valid: $(cat "$WORK/validate.log")"
fi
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
own_home

start_display 1024x768
start_host

before=" $(pgrep -d ' ' -u "$SAVER_USER" -x fjordvue) "
command_host -activate || fail "XScreenSaver refused to blank the screen"
saver_pid=""
await "$DEADLINE" new_saver || fail "XScreenSaver did not start fjordvue: $(tail -n 5 "$WORK/xscreensaver.log")"
note "XScreenSaver runs: $(tr '\0' ' ' </proc/"$saver_pid"/cmdline)"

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
