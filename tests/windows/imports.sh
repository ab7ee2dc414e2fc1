#!/usr/bin/env bash
# A program that runs on a bare Windows imports only DLLs that come with the system: none of
# the compiler's runtime DLLs.
#   imports.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1
program=$2

dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
if [ -z "$dlls" ]; then
  echo "no imported DLLs found in $program"
  exit 1
fi
status=0
while read -r dll; do
  case "${dll,,}" in
    kernel32.dll | msvcrt.dll | ntdll.dll | advapi32.dll | user32.dll) echo "system DLL: $dll" ;;
    *)
      echo "not a system DLL: $dll"
      status=1
      ;;
  esac
done <<<"$dlls"
exit "$status"
