#!/usr/bin/env bash
# Runs one scripted session through the real executable in a fresh data folder:
#   run_session.sh KESTRO SESSION_FILE CONTENT_DIR
# A session may state what it expects in header comments:
#   # expect-exit: 1
#   # expect-output: <text the run must print>
set -uo pipefail

kestro=$1
session=$2
content=$3

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

expected_exit=$(sed -n 's/^# expect-exit: *//p' "$session" | head -n 1)
expected_exit=${expected_exit:-0}

output=$("$kestro" --headless --data "$data" --content "$content" --seed 1 --frames 100000 --script "$session" 2>&1)
code=$?
printf '%s\n' "$output"

if [ "$code" -ne "$expected_exit" ]; then
  echo "run_session: exit code $code, expected $expected_exit" >&2
  exit 1
fi
while IFS= read -r wanted; do
  if ! grep -qF -- "$wanted" <<<"$output"; then
    echo "run_session: the output lacks: $wanted" >&2
    exit 1
  fi
done < <(sed -n 's/^# expect-output: *//p' "$session")
