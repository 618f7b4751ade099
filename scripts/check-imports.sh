#!/usr/bin/env bash
# check-imports.sh PROGRAM: every library in the program's import table is
# one that Windows itself provides, so the program runs as one file from
# anywhere (no GCC runtime, no library of ours beside it).
set -euo pipefail
program=$1
system='advapi32 comctl32 comdlg32 gdi32 gdiplus imm32 kernel32 msimg32 msvcrt ole32 oleaut32 shell32 shlwapi
        user32 uxtheme version winmm ws2_32'
imports=$(i686-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
[ -n "$imports" ] || { echo "$(basename "$program"): no import table read" >&2; exit 1; }
foreign=0
for dll in $imports; do
  name=$(tr '[:upper:]' '[:lower:]' <<<"${dll%.*}")
  if ! grep -qw -- "$name" <<<"$system"; then
    echo "$(basename "$program") imports $dll, which is not a system library" >&2
    foreign=1
  fi
done
[ $foreign -eq 0 ] && echo "$(basename "$program"): imports only system libraries:" $imports
exit $foreign
