#!/usr/bin/env bash
# Runs the sessions of one folder through the real executable, one start of the
# game each, in name order, all in the same fresh data folder, so later starts
# find what earlier ones left:
#   run_session_chain.sh KESTRO CONTENT_DIR CHAIN_DIR
# Files in CHAIN_DIR/data/ are copied into the data folder before the first start.
set -uo pipefail

kestro=$1
content=$2
chain=$3

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if [ -d "$chain/data" ]; then
  cp -R "$chain/data/." "$data/"
fi

for session in "$chain"/*.session; do
  echo "== $(basename "$session")"
  if ! "$kestro" --headless --data "$data" --content "$content" --seed 1 --frames 100000 --script "$session" 2>&1; then
    echo "run_session_chain: $(basename "$session") failed" >&2
    exit 1
  fi
done
