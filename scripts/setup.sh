#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian machine, then
# builds Lua 5.1 and minizip for Windows from Debian's source packages.
# Safe to run again: every step checks first.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}

packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev ca-certificates locales
  g++-mingw-w64-i686 gcc-mingw-w64-i686 binutils-mingw-w64-i686 libz-mingw-w64-dev
  wine wine32:i386 wine64 xvfb xauth x11-apps imagemagick
  fonts-wqy-zenhei fonts-wqy-microhei libfreetype-dev
  clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.1-0-dev zlib1g-dev libminizip-dev libssl-dev libexpat1-dev
  libasio-dev libcpp-httplib-dev
  libgif-dev
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

enable_deb_src() {
  local f=/etc/apt/sources.list.d/debian.sources
  if [ -f "$f" ] && ! grep -q '^Types:.*deb-src' "$f"; then
    as_root sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
    echo changed
  elif [ -f /etc/apt/sources.list ] && ! grep -q '^deb-src' /etc/apt/sources.list; then
    as_root sh -c "sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >> /etc/apt/sources.list"
    echo changed
  fi
}

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  need_update=1
fi
[ -n "$(enable_deb_src)" ] && need_update=1
todo=$(missing)
if [ -n "$todo" ] || [ $need_update -eq 1 ]; then
  as_root apt-get update -q
fi
if [ -n "$todo" ]; then
  # shellcheck disable=SC2086
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $todo
fi

# Wine runs in the zh_CN.UTF-8 locale (code page 936); generating it keeps the
# shells that start Wine from warning about it.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  as_root sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi

# 32-bit programs: Wine runs them as 32-bit Linux processes. Some virtual
# machines cannot execute 32-bit code at all; there the kernel hands 32-bit
# programs to QEMU's user-mode emulator (the version from the release's backports:
# older ones take about a minute to start each Wine process).
runs_i386() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }

# The archive that serves this machine's release, as its own sources name it:
# the backports suite is taken from the same place.
release_archive() {  # codename
  local codename=$1 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v want="$codename" '
      function flush() { if (deb && suite && uri != "") { print uri; found = 1; exit } deb = suite = 0; uri = "" }
      /^[[:space:]]*$/ { flush(); next }
      /^Types:/ { deb = ($0 ~ /(^|[[:space:]])deb([[:space:]]|$)/) }
      /^URIs:/ { uri = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == want) suite = 1 }
      END { if (!found) flush() }' "$f"
  done
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |  # neither need exist
    sed -E 's/\[[^]]*\]//' | awk -v want="$codename" '$1 == "deb" && $3 == want { print $2 }'
  return 0
}

if ! runs_i386; then
  qemu=/usr/bin/qemu-i386
  if ! [ -x $qemu ] || ! $qemu --version | grep -qE 'version ([1-9][0-9]|9)\.'; then
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
    if ! grep -rqs "$codename-backports" /etc/apt/sources.list /etc/apt/sources.list.d/; then
      archive=$(release_archive "$codename" | head -n 1)
      [ -n "$archive" ] || { echo "setup: no package source of $codename found for $codename-backports" >&2; exit 1; }
      as_root tee /etc/apt/sources.list.d/backports.sources >/dev/null <<SRC
Types: deb
URIs: $archive
Suites: $codename-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
      as_root apt-get update -q
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      -t "$codename-backports" qemu-user-static
  fi
  binfmt=/proc/sys/fs/binfmt_misc
  [ -e $binfmt/register ] || as_root mount -t binfmt_misc binfmt_misc $binfmt
  elf='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  for kind in exec:02 dyn:03; do
    name=hub-i386-${kind%%:*}
    if ! grep -qs "interpreter $qemu\$" $binfmt/$name; then
      [ -e $binfmt/$name ] && echo -1 | as_root tee $binfmt/$name >/dev/null
      # the kernel reads the \x escapes itself
      echo ":$name:M::$elf\\x${kind#*:}\\x00\\x03\\x00:$mask:$qemu:F" | as_root tee $binfmt/register >/dev/null
    fi
  done
  runs_i386 || { echo "setup: this machine cannot run 32-bit programs, not even through QEMU" >&2; exit 1; }
fi

# The platform peer's update server also listens on port 80 of loopback
# addresses (the updater's address fields carry no port). Root binds it as it
# is; for another user the kernel is told to let unprivileged programs bind
# ports from 80 up (net.ipv4.ip_unprivileged_port_start, until the next boot).
if [ "$(id -u)" -ne 0 ] && [ "$(sysctl -n net.ipv4.ip_unprivileged_port_start 2>/dev/null || echo 1024)" -gt 80 ]; then
  as_root sysctl -q -w net.ipv4.ip_unprivileged_port_start=80
fi

"$here/scripts/build-deps.sh" "$build/deps"
