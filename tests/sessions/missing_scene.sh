#!/usr/bin/env bash
# Runs the game headless on a copy of the content without one scene and checks
# that it ends with exit code 1 and the reason, instead of waiting forever:
#   missing_scene.sh KESTRO CONTENT SCENE [SESSION]
set -euo pipefail

kestro=$1
content=$2
scene=$3
session=${4:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"
rm "$work/content/scenes/$scene.json"

args=(--headless --data "$work/data" --content "$work/content" --seconds 60)
if [ -n "$session" ]; then args+=(--script "$session"); fi

"$(dirname "$0")/expect_run.sh" 1 "failed to load: content/scenes/$scene.json: file not found" "$kestro" "${args[@]}"
