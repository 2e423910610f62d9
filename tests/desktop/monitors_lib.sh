# Shared by the tests on two monitors, on top of lib.sh: an X server on Xorg's dummy driver with
# monitor 0 (1024 x 768, the primary) and monitor 1 (800 x 600) to its right, desktop red.
# Xvfb cannot do this (its Xinerama heads all sit at 0,0). Sourced, not run.

MONITOR1_X=1024
[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] && command -v Xorg >/dev/null && command -v xrandr >/dev/null ||
  { echo "SKIP: Xorg's dummy driver (xserver-xorg-video-dummy) or xrandr is not installed"; exit 77; }
[ "$(id -u)" = 0 ] || { echo "SKIP: the two-monitor X server (Xorg on the dummy driver) runs only as root"; exit 77; }

start_two_monitors() {
  cat >"$WORK/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5-200
  VertRefresh 5-200
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2560 1024
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
CONF
  rm -f "$WORK/display"
  Xorg -config "$WORK/xorg.conf" -configdir "$WORK" -noreset -nolisten tcp -fp built-ins -displayfd 3 \
    -logfile "$WORK/xorg.log" 3>"$WORK/display" >"$WORK/xorg.out" 2>&1 &
  XVFB_PID=$!
  await "$DEADLINE" test -s "$WORK/display" || fail "Xorg did not start: $(tail -n 5 "$WORK/xorg.log" 2>/dev/null)"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  xrandr --output DUMMY0 --mode 1024x768 --primary || fail "xrandr could not set monitor 0"
  xrandr --newmode fjv800x600 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync 2>/dev/null
  xrandr --addmode DUMMY1 fjv800x600 &&
    xrandr --output DUMMY1 --mode fjv800x600 --right-of DUMMY0 || fail "xrandr could not add monitor 1"
  await "$DEADLINE" monitors_are 2 || fail "the server does not show two monitors"
  # Room for a third monitor to the right from the start: the dummy driver loses every window's
  # pixels, and sends no expose, when it grows its screen while windows are up.
  xrandr --fb 2464x768 || fail "xrandr could not size the screen"
  xsetroot -solid red
}

# monitors_are N: the server has N monitors on.
monitors_are() { [ "$(xrandr --listmonitors | head -n1)" = "Monitors: $1" ]; }

# monitor_region SHOT N OUT: what monitor N shows in a screenshot of the whole screen.
monitor_region() {
  case $2 in
    0) convert "$1" -crop 1024x768+0+0 +repage "$3" ;;
    1) convert "$1" -crop 800x600+$MONITOR1_X+0 +repage "$3" ;;
  esac
}

# picture_centred SHOT N: true when monitor N shows picture 1 centred, pixel for pixel.
picture_centred() {
  local w h
  case $2 in 0) w=1024 h=768 ;; 1) w=800 h=600 ;; esac
  monitor_region "$1" "$2" "$WORK/monitor$2.png"
  convert "$WORK/monitor$2.png" -crop "641x481+$(((w - 641) / 2))+$(((h - 481) / 2))" +repage "$WORK/centre$2.png"
  [ "$(differing "$WORK/centre$2.png" "$PICTURE1")" = 0 ]
}

# all_black SHOT N: true when monitor N is black all over.
all_black() {
  monitor_region "$1" "$2" "$WORK/monitor$2.png"
  [ "$(brightest "$WORK/monitor$2.png")" = 0 ]
}
