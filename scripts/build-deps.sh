#!/usr/bin/env bash
# Unpacks Debian's source packages of Lua 5.1 and zlib (for minizip) into the
# build tree; the win32 build compiles them. Nothing fetched is committed.
set -euo pipefail

deps=${1:?usage: build-deps.sh DIR}
mkdir -p "$deps"
cd "$deps"

fetch() {  # package, stable link name
  local package=$1 link=$2 dir
  if [ -e "$link/.unpacked" ]; then return; fi
  rm -rf "$link" "$package"-* "$package"_*
  # The newest version first; a mirror that lacks its source (security
  # updates often do) falls back to the next one.
  local version fetched=
  for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -rV | uniq); do
    if apt-get source -q "$package=$version" >/dev/null 2>apt-source-"$package".log; then
      fetched=1; break
    fi
  done
  [ -n "$fetched" ] || { cat apt-source-"$package".log >&2; exit 1; }
  dir=$(find . -maxdepth 1 -type d -name "$package-*" | head -n 1)
  [ -n "$dir" ] || { echo "no unpacked source for $package" >&2; exit 1; }
  ln -sfn "${dir#./}" "$link"
  touch "$link/.unpacked"
}

fetch lua5.1 lua5.1
fetch zlib zlib
