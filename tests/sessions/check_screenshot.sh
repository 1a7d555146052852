#!/usr/bin/env bash
# Takes an offscreen screenshot of the game at a game time and checks what the
# page must show: each pixel at X,Y (from the top left) is within 0.1 of its
# colour R,G,B (0..1). The picture is kept as a test artefact.
#   check_screenshot.sh KESTRO CONTENT_DIR SCRIPT SECONDS OUT.png X Y R G B [X Y R G B ...]
set -uo pipefail

kestro=$1 content=$2 script=$3 at=$4 out=$5
shift 5

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$(dirname "$out")"
rm -f "$out"
SDL_VIDEODRIVER=offscreen "$kestro" --offscreen --data "$data" --content "$content" --seed 1 --script "$script" \
  --screenshot "$out" --at "$at"
if [ ! -f "$out" ]; then
  echo "check_screenshot: no picture was written to $out" >&2
  exit 1
fi
python3 "$(dirname "$0")/png_pixel.py" "$out" "$@"
