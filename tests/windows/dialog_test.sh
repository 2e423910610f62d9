#!/bin/bash
# "/c" shows the setup dialog centred on the screen; a click on its OK button ends the program.
# No arguments at all (Windows' "Configure" verb) shows it too. "/c:HWND" shows it owned by the
# host's window HWND.
. "$(dirname "$0")/lib.sh"

start_display 1024x768

start_scr noargs
await "$DEADLINE" window_exists "Screen Saver Setup" || fail "no arguments: no window captioned 'Screen Saver Setup'"
wait_for_trace noargs '"name":"SetupForm","action":"show"'
has_trace noargs '"name":"Form1","action":"show"' && fail "no arguments: the show started"
read -r x y w h < <(window_client "Screen Saver Setup")
xdotool mousemove $((x + 90)) $((y + 198)) click 1
wait_exit "$SCR_PID"
[ "$STATUS" = 0 ] || fail "no arguments: its OK button ended the program with status $STATUS"
note "no arguments: the setup dialog, closed by its OK button"
start_scr dialog /c
await "$DEADLINE" window_exists "Screen Saver Setup" || fail "no window captioned 'Screen Saver Setup'"
wait_for_trace dialog '"name":"SetupForm","action":"show"'
read -r x y w h < <(window_client "Screen Saver Setup")
note "the dialog's client area: ${w}x$h at $x,$y"
[ $((x + w / 2 - 512)) -ge -8 ] && [ $((x + w / 2 - 512)) -le 8 ] || fail "the dialog is not centred across ($x, $w)"
# The light grey of the dialog, where neither picture nor text lies.
await "$DEADLINE" eval 'screenshot "$WORK/dialog.png" && [ "$(convert "$WORK/dialog.png" -format "%[pixel:p{$((x + 2)),$((y + 150))}]" info:)" = "srgb(192,192,192)" ]' ||
  fail "the dialog is not light grey"
# The button: 48, 188, 85 x 21 pixels of the client area.
xdotool mousemove $((x + 90)) $((y + 198)) click 1
wait_exit "$SCR_PID"
[ "$STATUS" = 0 ] || fail "its OK button ended the program with status $STATUS"
has_trace dialog '"action":"unload"' || fail "the OK button did not unload the dialog"
note "/c: centred, closed by its OK button"

mkfifo "$WORK/host.in"
"$WINE_RUN" "$PROBE_EXE" host 400x300 <"$WORK/host.in" >"$WORK/host.out" 2>"$WORK/host.err" &
STARTED+=("$!")
exec 5>"$WORK/host.in"
await "$DEADLINE" test -s "$WORK/host.out" || fail "the host window did not open: $(cat "$WORK/host.err")"
hwnd=$(head -n1 "$WORK/host.out")
start_scr owned "/c:$hwnd"
await "$DEADLINE" window_exists "Screen Saver Setup" || fail "/c:$hwnd: no window captioned 'Screen Saver Setup'"
owner=$("$WINE_RUN" "$PROBE_EXE" owner "Screen Saver Setup")
[ "$owner" = "$hwnd" ] || fail "/c:$hwnd: the dialog's owner is $owner"
note "/c:HWND: owned by the host's window"
read -r x y w h < <(window_client "Screen Saver Setup")
xdotool mousemove $((x + 90)) $((y + 198)) click 1
wait_exit "$SCR_PID"
[ "$STATUS" = 0 ] || fail "/c:$hwnd: its OK button ended the program with status $STATUS"
echo PASS
