#!/bin/bash
# A new user (no ~/.xscreensaver) lists the saver with one command: `fjordvue --enable
# xscreensaver` makes the file from XScreenSaver's defaults with FJORDVUE last; a second time
# changes nothing; XScreenSaver's daemon then has FJORDVUE in its list (-select runs it, in its
# window) with no restart. While xscreensaver-settings runs, which would write its own copy over
# the file, the command refuses and leaves the file alone. --disable takes the line away again.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/xscreensaver_lib.sh"
SETTINGS="$HOST_DIR/home/.xscreensaver"
[ -e "$SETTINGS" ] && fail "the new user has a ~/.xscreensaver already"

as_saver_user fjordvue --enable xscreensaver >"$WORK/enable.out" 2>&1 || fail "--enable failed: $(cat "$WORK/enable.out")"
[ -s "$SETTINGS" ] || fail "--enable made no ~/.xscreensaver: $(cat "$WORK/enable.out")"
[ "$(stat -c %U "$SETTINGS")" = "$SAVER_USER" ] || fail "~/.xscreensaver is not the user's"
note "$(cat "$WORK/enable.out")"
cp "$SETTINGS" "$WORK/enabled"
as_saver_user fjordvue --enable xscreensaver >"$WORK/again.out" 2>&1 || fail "--enable a second time failed: $(cat "$WORK/again.out")"
cmp -s "$SETTINGS" "$WORK/enabled" || fail "--enable a second time changed the file"
grep -q "already lists" "$WORK/again.out" || fail "--enable a second time did not say so: $(cat "$WORK/again.out")"

# The programs of the list, in order: the lines of the `programs:` resource after its first.
programs() {
  awk '/^programs:/ { on = 1; if ($0 !~ /\\$/) exit; next }
       on { if ($0 ~ /[^[:space:]\\]/) print; if ($0 !~ /\\$/) exit }' "$SETTINGS"
}
count=$(programs | wc -l)
[ "$(programs | grep -c fjordvue)" = 1 ] || fail "the list does not hold the saver once: $(programs | grep fjordvue)"
programs | tail -n 1 | grep -q '"FJORDVUE"  *fjordvue --root' || fail "the saver is not the list's last program"
[ "$count" -gt 100 ] || fail "the list holds $count programs, not the system's as well"
note "the list: $count programs, FJORDVUE last"

start_display 1024x768
start_host
# The daemon's own word: choosing the list's last program runs the saver in the host's window.
before=" $(pgrep -d ' ' -u "$SAVER_USER" -x fjordvue) "
saver_pid=""
command_host -select "$count" || fail "XScreenSaver refused -select $count: $(tail -n 2 "$WORK/command.log")"
forked() { grep -q "forked \"fjordvue --root\"" "$WORK/xscreensaver.log"; }
await "$DEADLINE" forked || fail "XScreenSaver did not run FJORDVUE as program $count"
await "$DEADLINE" new_saver || fail "no fjordvue runs after -select $count"
wait_screen picture_shown ||
  fail "picture 1 under XScreenSaver differs from its file in $(differing "$WORK/picture.png" "$PICTURE1") pixels"
note "XScreenSaver runs program $count: $(grep -o 'forked "fjordvue --root".*' "$WORK/xscreensaver.log" | head -n1)"
command_host -deactivate || fail "XScreenSaver refused to unblank the screen"
ended() { ! running "$saver_pid"; }
await "$DEADLINE" ended || fail "fjordvue still runs after XScreenSaver stopped it"

# The settings program open: both commands refuse, naming it, and the file stays as it was.
if command -v xscreensaver-settings >/dev/null 2>&1; then
  as_saver_user xscreensaver-settings >"$WORK/settings.log" 2>&1 &
  settings=$!
  STARTED+=("$settings")
  settings_up() { pgrep -u "$SAVER_USER" -f '^([^ ]*/)?xscreensaver-settings' >/dev/null; }
  await "$DEADLINE" settings_up || fail "xscreensaver-settings did not start: $(cat "$WORK/settings.log")"
  for verb in disable enable; do
    as_saver_user fjordvue --$verb xscreensaver >"$WORK/refused.out" 2>&1 && fail "--$verb ran beside xscreensaver-settings"
    grep -q "xscreensaver-settings is running" "$WORK/refused.out" || fail "--$verb did not say why: $(cat "$WORK/refused.out")"
  done
  cmp -s "$SETTINGS" "$WORK/enabled" || fail "a refused command changed the file"
  note "beside xscreensaver-settings: $(cat "$WORK/refused.out")"
  # The settings program itself, under runuser's process.
  for p in $(pgrep -u "$SAVER_USER" -f '^([^ ]*/)?xscreensaver-settings'); do kill "$p"; done
  settings_gone() { ! settings_up; }
  await "$DEADLINE" settings_gone || fail "xscreensaver-settings did not end"
  wait "$settings" 2>/dev/null
  cmp -s "$SETTINGS" "$WORK/enabled" || fail "xscreensaver-settings changed the file"
fi

as_saver_user fjordvue --disable xscreensaver >"$WORK/disable.out" 2>&1 || fail "--disable failed: $(cat "$WORK/disable.out")"
programs | grep -q fjordvue && fail "--disable left the saver in the list"
[ "$(programs | wc -l)" = $((count - 1)) ] || fail "--disable took away more than the saver's line"
note "$(cat "$WORK/disable.out")"
echo PASS
