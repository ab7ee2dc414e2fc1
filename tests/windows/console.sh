#!/usr/bin/env bash
# Runs console-probe on a pseudo-terminal, where Wine gives it a console of its own, and shows
# only the probe's findings when it fails.
#   console.sh WINE-RUN PREFIX CONSOLE-PROBE ITEM-REPORT CODE-PAGE...
set -euo pipefail

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
timeout 240 script -qec "$(printf '%q ' "$@")" /dev/null </dev/null >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "console-probe ended with status $status:"
  # The screen as the terminal saw it, without its control sequences.
  sed 's/\x1b\[[0-9;?]*[A-Za-z]//g; s/\r//g' "$log" | grep -a -v '^[[:space:]]*$' || true
fi
exit "$status"
