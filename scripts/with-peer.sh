#!/usr/bin/env bash
# with-peer.sh PROGRAM [ARGS...]: runs a Windows test program under Wine while
# the platform peer (build/native/bin/devserver) serves on loopback, then stops
# the peer. The program finds the peer's ports in its environment:
# HUB_PEER_TCP, HUB_PEER_RELAY, HUB_PEER_UDP, HUB_PEER_REFUSED, HUB_PEER_CONTROL.
# HUB_PEER_ARGS adds options for the peer (a scenario, a conversation).
# HUB_PEER_HOST=auto puts the peer's TCP server on port HUB_PEER_HOST_PORT
# (default 2015) of a loopback address 127.0.X.Y of its own, chosen per run so
# that runs side by side do not meet; the program finds it in HUB_PEER_HOST.
# Another address in 127/8 is used as it is.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
peer=${HUB_PEER:-$root/build/native/bin/devserver}
if [ ! -x "$peer" ]; then
  echo "with-peer: the platform peer is not built ($peer); build the native preset first" >&2
  exit 1
fi

work=$(mktemp -d)
pid=
stop_peer() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap stop_peer EXIT

start_peer() {  # extra peer options...; 0 once the ports file is there
  rm -f "$work/ports"
  # shellcheck disable=SC2086
  "$peer" --ports-file "$work/ports" "$@" ${HUB_PEER_ARGS:-} >"$work/peer.log" 2>&1 &
  pid=$!
  # Wait for the ports file (written whole by a rename), at most 10 s.
  local deadline=$((SECONDS + 10))
  until [ -s "$work/ports" ]; do
    if ! kill -0 "$pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
      kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
      pid=
      return 1
    fi
    sleep 0.05
  done
}

host=${HUB_PEER_HOST:-}
if [ -z "$host" ]; then
  start_peer
  started=$?
else
  # An address taken by another run makes the peer stop at once: try others.
  for _ in 1 2 3 4 5 6 7 8; do
    address=$host
    [ "$host" = auto ] && address=127.0.$((RANDOM % 254 + 1)).$((RANDOM % 250 + 2))
    start_peer --tcp-host "$address" --tcp-port "${HUB_PEER_HOST_PORT:-2015}"
    started=$?
    [ $started -eq 0 ] || [ "$host" != auto ] && break
  done
  export HUB_PEER_HOST=$address
fi
if [ $started -ne 0 ]; then
  echo "with-peer: the peer did not start" >&2
  cat "$work/peer.log" >&2
  exit 1
fi
set -a
# shellcheck disable=SC1091
source "$work/ports"
set +a

"$root/scripts/wine-run.sh" "$@"
status=$?
if [ $status -ne 0 ]; then
  echo "with-peer: the peer's output:" >&2
  cat "$work/peer.log" >&2
fi
exit $status
