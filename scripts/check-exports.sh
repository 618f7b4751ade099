#!/usr/bin/env bash
# check-exports.sh DLL NAME...: every NAME is in the DLL's export table under
# exactly that name (no leading underscore, no @n decoration).
set -euo pipefail
dll=$1; shift
table=$(i686-w64-mingw32-objdump -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' \
        | sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p')
missing=0
for name in "$@"; do
  if ! grep -qx -- "$name" <<<"$table"; then
    echo "missing export: $name" >&2
    grep -E -- "^_?$name(@[0-9]+)?$" <<<"$table" | sed 's/^/  decorated instead: /' >&2 || true
    missing=1
  fi
done
[ $missing -eq 0 ] && echo "$(basename "$dll"): $# exports found undecorated"
exit $missing
