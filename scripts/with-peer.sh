#!/usr/bin/env bash
# with-peer.sh PROGRAM [ARGS...]: runs a Windows test program under Wine while
# the platform peer (build/native/bin/devserver) serves on loopback, then stops
# the peer. The program finds the peer's ports in its environment:
# HUB_PEER_TCP, HUB_PEER_RELAY, HUB_PEER_UDP, HUB_PEER_REFUSED, HUB_PEER_CONTROL.
# HUB_PEER_ARGS adds options for the peer (a scenario, a conversation).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
peer=${HUB_PEER:-$root/build/native/bin/devserver}
if [ ! -x "$peer" ]; then
  echo "with-peer: the platform peer is not built ($peer); build the native preset first" >&2
  exit 1
fi

work=$(mktemp -d)
# shellcheck disable=SC2086
"$peer" --ports-file "$work/ports" ${HUB_PEER_ARGS:-} >"$work/peer.log" 2>&1 &
pid=$!
stop_peer() {
  kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap stop_peer EXIT

# Wait for the ports file (written whole by a rename), at most 10 s.
deadline=$((SECONDS + 10))
until [ -s "$work/ports" ]; do
  if ! kill -0 "$pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
    echo "with-peer: the peer did not start" >&2
    cat "$work/peer.log" >&2
    exit 1
  fi
  sleep 0.05
done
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
