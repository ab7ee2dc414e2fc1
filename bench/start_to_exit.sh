#!/usr/bin/env bash
# Start-to-exit cost of item-report against the floor program: user-space instructions of one
# run, wall time and peak memory per run, and executable sizes. Prints figures only: it fails
# when a program cannot be run, never on a figure.
#
#   start_to_exit.sh ITEM_REPORT FLOOR START_TO_EXIT [RUNS [ROUNDS]]
set -euo pipefail

# Absolute paths: the C library's start-up reads the program's path, so its length shows in the
# instruction count.
program=$(realpath "$1") floor=$(realpath "$2") runner=$(realpath "$3")
runs=${4:-2000} rounds=${5:-7}
root="$(cd "$(dirname "$0")/.." && pwd)"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# Callgrind counts every instruction the program runs in user space, start-up and exit
# included, and the count repeats exactly from run to run. The environment is emptied because
# the C library's start-up reads all of it, which would count the caller's environment too.
instructions() {
  local out
  out=$(env -i valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null)
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' <<<"$out"
}

echo "item-report: $program"
echo "floor:       $floor"
echo

p=$(instructions "$program")
f=$(instructions "$floor")
[[ -n $p && -n $f ]] || { echo "callgrind gave no count" >&2; exit 1; }
echo "instructions per run (callgrind, user space, empty environment)"
printf '  program %8d      floor %8d      ratio %s\n' "$p" "$f" "$(ratio "$p" "$f")"

"$runner" "$program" "$floor" "$runs" "$rounds"

ps=$(stat -c %s "$program") fs=$(stat -c %s "$floor")
echo "executable size"
printf '  program %8d B    floor %8d B    ratio %s\n' "$ps" "$fs" "$(ratio "$ps" "$fs")"

windows="$root/build/windows/item-report.exe"
if [[ -f $windows ]]; then
  echo "windows executable: $(stat -c %s "$windows") B, imports:" \
    $(i686-w64-mingw32-objdump -p "$windows" | sed -n 's/.*DLL Name: //p')
fi
