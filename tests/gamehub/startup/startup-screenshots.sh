#!/usr/bin/env bash
# Photographs the real lobby's start-up against the platform peer:
# build/screenshots/startup_scenes-<scene>.png.
#   tests/gamehub/startup/startup-screenshots.sh [scene ...]
# (default: fading splash login latest disk frame plaza). The disk scene needs a
# small disk: a 64 MiB tmpfs mounted for it when the script may mount one.
set -uo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(fading splash login latest disk frame plaza)

work=$(mktemp -d)
peer=
small=$work/small
cleanup() {
  [ -n "$peer" ] && kill "$peer" 2>/dev/null && wait "$peer" 2>/dev/null
  mountpoint -q "$small" && umount "$small"
  rm -rf "$work"
}
trap cleanup EXIT

for _ in 1 2 3 4 5 6 7 8; do
  address=127.0.$((RANDOM % 254 + 1)).$((RANDOM % 250 + 2))
  "$root/build/native/bin/devserver" --ports-file "$work/ports" --tcp-host "$address" --tcp-port 2015 \
    >"$work/peer.log" 2>&1 &
  peer=$!
  for _ in $(seq 100); do [ -s "$work/ports" ] || ! kill -0 "$peer" 2>/dev/null && break; sleep 0.05; done
  [ -s "$work/ports" ] && break
  peer=
done
[ -n "$peer" ] || { echo "the platform peer did not start" >&2; cat "$work/peer.log" >&2; exit 1; }
set -a
# shellcheck disable=SC1091
source "$work/ports"
set +a
export HUB_PEER_HOST=$address http_proxy= HTTP_PROXY= no_proxy='*'

if [[ " ${scenes[*]} " == *" disk "* ]]; then
  mkdir -p "$small"
  if mount -t tmpfs -o size=64m tmpfs "$small" 2>/dev/null; then
    export HUB_SMALL_DISK=$small
  else
    echo "no small disk can be mounted: the disk scene is left out" >&2
    scenes=("${scenes[@]/disk}")
  fi
fi
HUB_SCENES=$root/build/win32/bin/startup_scenes.exe "$root/scripts/screenshot.sh" ${scenes[@]}
