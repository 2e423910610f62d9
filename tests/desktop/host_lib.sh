# Shared by the host-mode tests, on top of lib.sh. Sourced, not run.

# open_host_window W H X Y: a stand-in host window (its id in $HOST_ID, its helper in STARTED).
open_host_window() {
  rm -f "$WORK/host.id"
  "$PROBE" open "$@" >"$WORK/host.id" 2>"$WORK/host.err" &
  STARTED+=("$!")
  await "$DEADLINE" test -s "$WORK/host.id"
  HOST_ID=$(head -n1 "$WORK/host.id")
  [ -n "$HOST_ID" ] || fail "the host window did not open: $(cat "$WORK/host.err")"
}

# region SHOT W H X Y OUT: that part of a screenshot.
region() { convert "$1" -crop "${2}x${3}+${4}+${5}" +repage "$6"; }

# likeness A B: the normalised root-mean-square difference of two images of one size (0 = same).
likeness() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }

# below A B: true when the number A is smaller than B.
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
