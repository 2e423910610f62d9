# Sourced by the test and CI scripts. `stage NAME command…` runs one stage and prints how long it
# took; when the outermost script ends, every stage's time and the total are printed, so the time
# budget of a whole run stays visible. A script started by another that sourced this file adds
# its stages to the same list (FJV_STAGE_LOG names it).

if [ -z "${FJV_STAGE_LOG:-}" ]; then
  FJV_STAGE_LOG="$(mktemp)"
  export FJV_STAGE_LOG
  stage_owner=1
else
  stage_owner=0
fi
stage_name=""
stage_start=0
stage_run_start=$SECONDS

stage() {
  stage_name="$1"
  shift
  echo "== $stage_name"
  stage_start=$SECONDS
  "$@"
  local took=$((SECONDS - stage_start))
  printf '%6d s  %s\n' "$took" "$stage_name" >>"$FJV_STAGE_LOG"
  echo "== $stage_name: $took s"
  stage_name=""
}

stage_end() {
  local rc=$?
  # A failing command ends the script (set -e) in the middle of its stage.
  if [ -n "$stage_name" ]; then
    printf '%6d s  %s  FAILED (status %d)\n' "$((SECONDS - stage_start))" "$stage_name" "$rc" \
      >>"$FJV_STAGE_LOG"
  fi
  if [ "$stage_owner" -eq 1 ]; then
    echo "== stage times"
    cat "$FJV_STAGE_LOG"
    printf '%6d s  total\n' "$((SECONDS - stage_run_start))"
    rm -f "$FJV_STAGE_LOG"
  fi
  return "$rc"
}
trap stage_end EXIT
