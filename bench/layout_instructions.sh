#!/usr/bin/env bash
# Instructions of one layout of item-report's two lines against the bare std::to_chars calls,
# from callgrind: the difference between 2000 rounds and 1000 rounds, over 1000. Prints figures
# only: it fails when the program cannot be run, never on a figure.
#   layout_instructions.sh LAYOUT-INSTRUCTIONS
set -euo pipefail
shopt -s inherit_errexit  # a failed run inside $(...) stops the script too
program=$(realpath "$1")

count() {
  local out
  if ! out=$(env -i valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" "$1" "$2" 2>&1); then
    echo "layout_instructions.sh: $program $1 $2 failed" >&2
    return 1
  fi
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' <<<"$out"
}
# Each count on a line of its own, so that a run that fails stops the script.
laid1=$(count laid-out 1000)
laid2=$(count laid-out 2000)
bare1=$(count to-chars 1000)
bare2=$(count to-chars 2000)
laid=$(((laid2 - laid1) / 1000))
bare=$(((bare2 - bare1) / 1000))
echo "instructions per layout of both lines (callgrind)"
printf '  LayOutLine %6d      bare std::to_chars %6d      ratio %s\n' "$laid" "$bare" \
  "$(awk -v a="$laid" -v b="$bare" 'BEGIN { printf "%.3f", a / b }')"
