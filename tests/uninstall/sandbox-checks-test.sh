#!/usr/bin/env bash
# The sandbox's own checks (sandbox.sh --check) on small fake prefixes: a
# drive mapped to /, a link of the user's folders into the home folder and a
# drive that is not the prefix's are refused; the clean prefix, with its
# serial port and a link that stays inside, passes.
set -uo pipefail
sandbox=$(dirname "$0")/sandbox.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

make_prefix() {  # name -> a prefix with c: and a user folder
  local prefix=$work/$1
  mkdir -p "$prefix/dosdevices" "$prefix/drive_c/users/player/Desktop" "$prefix/drive_c/link-target"
  ln -s ../drive_c "$prefix/dosdevices/c:"
  ln -s /dev/ttyS0 "$prefix/dosdevices/com1"
  ln -s ../../../link-target "$prefix/drive_c/users/player/linked"
  echo "$prefix"
}

expect() {  # passes|refused, what, prefix
  local outcome=passes
  "$sandbox" --check "$3" >/dev/null 2>&1 || outcome=refused
  if [ "$outcome" != "$1" ]; then
    echo "FAIL: $2: $outcome, expected $1" >&2
    failed=1
  fi
}

expect passes "a clean prefix" "$(make_prefix clean)"

prefix=$(make_prefix root-drive)
ln -s / "$prefix/dosdevices/z:"
expect refused "z: mapped to /" "$prefix"

prefix=$(make_prefix device-drive)
ln -s /dev/sda1 "$prefix/dosdevices/d::"
expect refused "a raw device drive" "$prefix"

prefix=$(make_prefix other-c)
rm "$prefix/dosdevices/c:" && ln -s "$work" "$prefix/dosdevices/c:"
expect refused "c: outside drive_c" "$prefix"

prefix=$(make_prefix home-link)
rmdir "$prefix/drive_c/users/player/Desktop" && ln -s "$work" "$prefix/drive_c/users/player/Desktop"
expect refused "the desktop linked out" "$prefix"

prefix=$(make_prefix port-to-file)
rm "$prefix/dosdevices/com1" && ln -s "$work" "$prefix/dosdevices/com1"
expect refused "a port leading to files" "$prefix"

[ $failed -eq 0 ] && echo "sandbox checks: every case as expected"
exit $failed
