#!/usr/bin/env bash
# Runs the game offscreen on a copy of the content without the menu scene and
# checks that the window shows the error page (its dark background and red rule
# in the screenshot) and that the run still ends with code 1 and the reason,
# whether the screenshot or a time limit ends it:
#   error_page.sh KESTRO CONTENT OUT.png
set -uo pipefail

kestro=$1
content=$2
out=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"
rm "$work/content/scenes/main_menu.json"
mkdir -p "$(dirname "$out")"
rm -f "$out"

here=$(dirname "$0")
reason="failed to load: content/scenes/main_menu.json: file not found"
run=("$kestro" --offscreen --content "$work/content" --data "$work/data")
export SDL_VIDEODRIVER=offscreen
# The splash hands over to the menu after about 3.5 s.
"$here/expect_run.sh" 1 "$reason" "${run[@]}" --screenshot "$out" --at 6 || exit 1
"$here/expect_run.sh" 1 "$reason" "${run[@]}" --seconds 6 || exit 1
python3 "$here/png_pixel.py" "$out" 40 40 0.07 0.07 0.09 &&
  python3 "$here/png_pixel.py" "$out" 640 190 0.75 0.16 0.12
