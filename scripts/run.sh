#!/usr/bin/env bash
# Runs the lobby against the local platform peer:
#   scripts/run.sh
# Sets the machine up, builds the peer and the lobby, starts the peer (its
# login server on port 2015 of a loopback address, each demo room's server on
# a port of its own on the same address, which the game list gives the
# lobby, an empty version list), makes a run folder from the staged install
# folder and the demo game clients with their game folders (table files,
# levels) and a nexusEx.dat that names the peer, and runs gamehub.exe with
# Wine's X11 driver: on your display when there is one, else on a virtual
# display. A screenshot of the login window is saved under build/. The peer
# stops when the lobby ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/drawn-shot.sh"

"$root/scripts/setup.sh"
echo "== building the platform peer and the lobby (the first build takes a while)"
cmake --preset native >/dev/null
cmake --build --preset native --target devserver
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target gamehub demo_games

work=$(mktemp -d)
peer_pid= xvfb_pid=
cleanup() {
  [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null && wait "$peer_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The peer, on a loopback address of its own (another run may hold one).
printf 'conversation login\nversion clear\n' >"$work/scenario"
for _ in 1 2 3 4 5 6 7 8; do
  address=127.0.$((RANDOM % 254 + 1)).$((RANDOM % 250 + 2))
  build/native/bin/devserver --ports-file "$work/ports" --scenario "$work/scenario" \
    --tcp-host "$address" --tcp-port 2015 >"$work/peer.log" 2>&1 &
  peer_pid=$!
  for _ in $(seq 100); do [ -s "$work/ports" ] || ! kill -0 "$peer_pid" 2>/dev/null && break; sleep 0.05; done
  [ -s "$work/ports" ] && break
  wait "$peer_pid" 2>/dev/null || true
  peer_pid=
done
[ -n "$peer_pid" ] || { echo "the platform peer did not start:" >&2; cat "$work/peer.log" >&2; exit 1; }
# shellcheck disable=SC1091
source "$work/ports"

# The run folder: the staged install folder and the peer's addresses.
run=$root/build/run
mkdir -p "$run"
cp -r build/win32/dist/. "$run/"
# The demo list's game clients stand beside the lobby, as installed games do,
# each with its game folder (table layout and pictures, level file).
cp -r build/win32/demo-games/. "$run/"
cat >"$work/nexus.txt" <<EOF
udp  $HUB_PEER_VERSION_UDP 127.0.0.1
http 0.0.0.0 0.0.0.0 "127.0.0.1:$HUB_PEER_HTTP" "127.0.0.1:$HUB_PEER_HTTP"
line $address "本地测试线路"
EOF
build/host/bin/huffman write nexus "$work/nexus.txt" "$run/nexusEx.dat"

# Wine's X11 driver: the user's display, or a virtual one.
export WINE_MODE=x11
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  export DISPLAY=:$((90 + $$ % 100))
  Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  echo "== no display: the lobby runs on the virtual display $DISPLAY"
fi
source "$root/scripts/wine-env.sh"
"$root/scripts/wine-prefix.sh"

cat <<EOF
== the lobby starts; log on with any account and any password
   (the peer takes them all) on the line "本地测试线路", then enter a
   room with a double click in the game tree (斗地主 > 新手场, for one).
EOF
wine "$run/gamehub.exe" </dev/null >"$work/lobby.log" 2>&1 &
lobby=$!

# The login window, photographed once it is shown: a viewable window titled
# "澄岚世界" that is not the 480 x 300 splash before it.
login_shown() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | grep '"澄岚世界"' | grep -v ' 480x300+' | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
  done
  return 1
}
shot=$root/build/run-login.png
for _ in $(seq 600); do
  if login_shown; then
    take_drawn_shot "$DISPLAY" "$shot" || echo "the login window showed one colour in every picture" >&2
    echo "== the login window: $shot"
    break
  fi
  kill -0 "$lobby" 2>/dev/null || break
  sleep 0.1
done
wait "$lobby" || true
wineserver -k >/dev/null 2>&1 || true
echo "== the lobby has ended; the peer stops"
