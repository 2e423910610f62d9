#!/bin/sh
# Repaints the program icon and the setup dialog's picture with tools/generators/paint_art and puts them
# here, where the build embeds them into the program. Run it after changing paint_art:
#   resources/update.sh [build directory]      (default: build/default)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build/default"}
cmake --build "$build" --target paint_art
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/bin/paint_art" "$out" >/dev/null
cp "$out/setup.bmp" "$out/icon.bmp" "$here/"
echo "updated $here/setup.bmp and $here/icon.bmp"
