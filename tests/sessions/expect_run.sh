#!/usr/bin/env bash
# Runs a command and checks its exit code and that its output holds a text:
#   expect_run.sh CODE TEXT COMMAND [ARGS...]
set -uo pipefail

expected_exit=$1
wanted=$2
shift 2

output=$("$@" 2>&1)
code=$?
printf '%s\n' "$output"

if [ "$code" -ne "$expected_exit" ]; then
  echo "expect_run: exit code $code, expected $expected_exit" >&2
  exit 1
fi
if ! grep -qF -- "$wanted" <<<"$output"; then
  echo "expect_run: the output lacks: $wanted" >&2
  exit 1
fi
