#!/bin/bash
# "/s" on a 1024 x 768 display: the screen goes black, then picture 1 comes centred with the
# pixels of its file, and a key ends the show with status 0.
. "$(dirname "$0")/lib.sh"

start_display 1024x768

# The screen is black during the blank start: a screenshot all black, taken before the first
# picture's scene began. A machine so busy that no screenshot fits into those two seconds tries
# again.
black_first() {
  start_scr show /s
  wait_for_trace show '"name":"Form1","action":"show"'
  while ! has_trace show '"name":"SceneIn56"'; do
    screenshot "$WORK/black.png" || continue
    has_trace show '"name":"SceneIn56"' && break
    [ "$(brightest "$WORK/black.png")" = 0 ] && return 0
  done
  kill -9 "$SCR_PID"
  wait "$SCR_PID" 2>/dev/null
  return 1
}
black_first || black_first || black_first || fail "the screen was never seen black before the first picture"

# Picture1 (641 x 481) centred on 1024 x 768: at 191, 143 (2872 and 2152 twips).
await "$DEADLINE" picture_at 191 143 "$PICTURE1" || fail "picture 1 never showed centred with the pixels of its file"
convert "$WORK/shown.png" -fill black -draw "rectangle 191,143 831,623" "$WORK/margin.png"
[ "$(brightest "$WORK/margin.png")" = 0 ] || fail "the margin around the picture is not black"

# Windows says the monitors changed: the show goes on, centred, and the one monitor there is
# keeps the one window of the show.
saver_windows() { "$WINE_RUN" "$PROBE_EXE" windows FjordvueSaver 2>/dev/null | tr -d '\r'; }
[ "$(saver_windows)" = "0 0 1024 768" ] || fail "the show's windows are not the one over the monitor: $(saver_windows)"
"$WINE_RUN" "$PROBE_EXE" displaychange || fail "the word of the monitors changing was not taken"
await "$DEADLINE" picture_at 191 143 "$PICTURE1" || fail "picture 1 did not stay centred when the monitors changed"
[ "$(saver_windows)" = "0 0 1024 768" ] || fail "after the monitors changed, the show's windows are: $(saver_windows)"

alive "$SCR_PID" || fail "the show ended by itself"
xdotool key a
wait_exit "$SCR_PID"
[ "$STATUS" = 0 ] || fail "a key ended the show with status $STATUS"
has_trace show '"ev":"cursor","show":true,"count":0' || fail "the cursor was not shown again"
echo PASS
