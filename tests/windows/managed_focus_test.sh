#!/bin/bash
# Under openbox, with the window manager managing Wine's windows (Wine's own default) and another
# window holding the focus, "/s" takes the keyboard focus as on Windows: a key ends the show. So
# does the setup dialog: "/c" has the focus, and Enter presses its OK button.
. "$(dirname "$0")/lib.sh"

command -v openbox >/dev/null 2>&1 || { echo "SKIP: openbox is not installed"; exit 77; }
command -v xmessage >/dev/null 2>&1 || { echo "SKIP: xmessage is not installed"; exit 77; }
command -v xprop >/dev/null 2>&1 || { echo "SKIP: xprop is not installed"; exit 77; }

# A copy of its own name, which alone Wine's settings of the prefix let the window manager
# manage (the other tests keep Wine's windows unmanaged).
name=fjvmanaged.scr
mkdir "$WORK/managed"
cp "$SCR" "$WORK/managed/$name"
cp "$BIN"/01cs0?.bmp "$WORK/managed/"
DISPLAY= "$WINE_RUN" reg add "HKCU\\Software\\Wine\\AppDefaults\\$name\\X11 Driver" /v Managed /t REG_SZ /d Y /f \
  >/dev/null 2>&1 || fail "cannot set Wine's window management for $name"
SCR_COPY="$WORK/managed/$name"

active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }'; }
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
named() { xwininfo -root -tree 2>/dev/null | awk -v t=" \"$1\": " 'index($0, t) { print $1; exit }'; }
has_window() { [ -n "$(named "$1")" ]; }
focused_desktop() { [ "$(active_window)" = "$(named desktop)" ]; }
focus_desktop() { focused_desktop || { xdotool windowactivate "$(named desktop)" 2>/dev/null; focused_desktop; }; }

start_display 1024x768
mkdir -p "$WORK/openbox"
XDG_CONFIG_HOME="$WORK/openbox" openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
STARTED+=("$!")
await "$DEADLINE" managed || fail "openbox did not take the display"
xmessage -geometry 400x200+100+100 -name desktop "the desktop's own window" &
STARTED+=("$!")
await "$DEADLINE" has_window desktop || fail "the desktop's window did not appear"

# The window of the show is the one the window manager made active, and the one with X's focus.
ours_active() {
  local w
  w=$(active_window)
  [ -n "$w" ] && [ "$w" != 0x0 ] && [ "$w" != "$(named desktop)" ] && xprop -id "$w" WM_CLASS 2>/dev/null | grep -qi fjvmanaged
}
# Wine gives a window Windows' keyboard focus after X's, as it takes in the window manager's word:
# a key that comes between the two goes to no window of the program. The window of that class
# holds Windows' focus.
windows_focus() { [ "$("$WINE_RUN" "$PROBE_EXE" focus 2>/dev/null | tr -d '\r')" = "$1" ]; }

# way | run | switch | trace that shows it has come | its window's class | the key
CASES=(
  "the show|show|/s|\"name\":\"SceneOut01\"|FjordvueSaver|a"
  "the setup dialog|dialog|/c|\"name\":\"SetupForm\",\"action\":\"show\"|FjordvueDialog|Return"
)
for c in "${CASES[@]}"; do
  IFS='|' read -r way run switch entry class key <<<"$c"
  await "$DEADLINE" focus_desktop || fail "$way: the desktop's window did not get the focus"
  start_scr "$run" "$switch"
  wait_for_trace "$run" "$entry"
  await "$DEADLINE" ours_active || fail "$way: never the active window (the active one: $(active_window))"
  await "$DEADLINE" windows_focus "$class" ||
    fail "$way: Windows' keyboard focus never came to it (it is with: $("$WINE_RUN" "$PROBE_EXE" focus 2>&1))"
  xdotool key "$key"
  wait_exit "$SCR_PID"
  [ "$STATUS" = 0 ] || fail "$way: a key ended it with status $STATUS"
  has_trace "$run" '"kind":"key"' || fail "$way: the program saw no key"
  note "$way: active under the window manager, ended by a key"
done
echo PASS
