#!/usr/bin/env bash
# Runs the game offscreen with each kind of unusable font (missing, empty, cut
# off, garbage bytes) and checks that it says so and exits with code 1:
#   bad_font.sh KESTRO CONTENT
set -uo pipefail

kestro=$1
content=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/empty.ttf"
# A font header whose directory of ten tables is cut off after the first record.
printf '\000\001\000\000\000\012\000\200\000\003\000\040glyf\000\000\000\000\000\000\001\000\000\000\020\000' \
  >"$work/cut.ttf"
yes 'these bytes are no font' | head -c 65536 >"$work/garbage.ttf"

failed=0
for font in missing.ttf empty.ttf cut.ttf garbage.ttf; do
  echo "--- KESTRO_FONT=$font"
  KESTRO_FONT="$work/$font" SDL_VIDEODRIVER=offscreen "$(dirname "$0")/expect_run.sh" 1 "kestro: no usable font: " \
    "$kestro" --offscreen --content "$content" --data "$work/data" --frames 30 || failed=1
done
exit "$failed"
