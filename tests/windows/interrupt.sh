#!/usr/bin/env bash
# Ctrl+C while item-report waits to write its first line into a full pipe: Wine hands SIGINT to
# the program as CTRL_C_EVENT, and the program must end at once with status 2, leaving nothing
# of its output in the pipe and nothing on standard error.
#   interrupt.sh WINE-RUN PREFIX ITEM-REPORT
set -euo pipefail
wine_run=$1
prefix=$2
program=$3

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$*"
  exit 1
}

# Ended: gone, or a zombie waiting for this script.
ended() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 0
  [ -z "$state" ] || [ "$state" = Z ]
}

mkfifo "$work/pipe"
exec 3<>"$work/pipe"  # both ends, so that neither opening nor filling it waits
# Fill the pipe to its last byte: a write of the 19-byte field line then waits for room.
dd if=/dev/zero bs=1 count=1048576 oflag=nonblock >&3 2>/dev/null || true

# A background job starts with SIGINT ignored; Wine must find it at its default.
env --default-signal=INT "$wine_run" "$prefix" "$program" >"$work/pipe" 2>"$work/error" 3>&- &
pid=$!

# Waiting: one of its threads is in write(2) (i386 or x86-64 numbering) with 19 bytes.
deadline=$((SECONDS + 120))
until grep -Eqs '^(4|1) 0x[0-9a-f]+ 0x[0-9a-f]+ 0x13 ' "/proc/$pid/task/"*/syscall; do
  if ended "$pid"; then fail "item-report ended before it could be interrupted"; fi
  if [ "$SECONDS" -ge "$deadline" ]; then fail "item-report never started writing"; fi
  sleep 0.1
done

kill -INT "$pid"
deadline=$((SECONDS + 60))
until ended "$pid"; do
  if [ "$SECONDS" -ge "$deadline" ]; then fail "item-report did not end on Ctrl+C"; fi
  sleep 0.1
done
status=0
wait "$pid" || status=$?
pid=

# What the pipe holds beyond the filling; reading it empties the pipe and then stops.
left=$({ dd bs=1048576 iflag=nonblock <&3 2>/dev/null || true; } | tr -d '\0' | wc -c)
errors=$(wc -c <"$work/error")
echo "exit status $status, $left bytes of output in the pipe, $errors bytes on standard error"
[ "$status" -eq 2 ] && [ "$left" -eq 0 ] && [ "$errors" -eq 0 ]
