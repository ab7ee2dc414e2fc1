#!/usr/bin/env bash
# Instructions of one layout of item-report's two lines against the same lines by hand and the
# bare std::to_chars calls, from callgrind: the difference between 2000 rounds and 1000 rounds, over 1000. Prints figures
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
declare -A perRound
for way in laid-out by-hand to-chars; do
  one=$(count "$way" 1000)
  two=$(count "$way" 2000)
  perRound[$way]=$(((two - one) / 1000))
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
laid=${perRound[laid-out]} hand=${perRound[by-hand]} bare=${perRound[to-chars]}
echo "instructions per layout of both lines (callgrind)"
printf '  LayOutLine %5d    by hand %5d    ratio %s\n' "$laid" "$hand" "$(ratio "$laid" "$hand")"
printf '  LayOutLine %5d    bare std::to_chars %5d    ratio %s\n' "$laid" "$bare" \
  "$(ratio "$laid" "$bare")"
