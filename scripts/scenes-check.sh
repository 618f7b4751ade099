#!/usr/bin/env bash
# scenes-check.sh PROGRAM: shows each scene that the scenes program PROGRAM
# lists (`--list`) under headless Wine, as scripts/screenshot.sh does without
# the picture: every scene must become ready and its program end with 0 once
# told to. The limits are those of a hung program: a scene that took seconds
# on a busy machine running the 32-bit code through QEMU gets three minutes,
# its end one. HUB_WINE_OWN_PREFIX=1 runs it in a prefix of its
# own (wine-isolated.sh).
set -uo pipefail
if [ "${HUB_WINE_OWN_PREFIX:-}" = 1 ] && [ -z "${HUB_WINE_ISOLATED:-}" ]; then
  exec "$(dirname "$0")/wine-isolated.sh" "$0" "$@"
fi
source "$(dirname "$0")/wine-env.sh"
program=${1:?usage: scenes-check.sh PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t scenes < <(timeout 180 wine "$program" --list </dev/null 2>/dev/null | tr -d '\r')
[ ${#scenes[@]} -gt 0 ] || { echo "$program listed no scenes" >&2; exit 1; }

failed=0
for scene in "${scenes[@]}"; do
  ready=$work/$scene.ready done=$work/$scene.done
  wine "$program" "$scene" "Z:$ready" "Z:$done" </dev/null >"$work/$scene.log" 2>&1 &
  pid=$!
  deadline=$((SECONDS + 180))
  while [ ! -e "$ready" ] && kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  why=
  [ -e "$ready" ] || why="never became ready"
  touch "$done"
  deadline=$((SECONDS + 60))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    why=${why:-"did not end when told to"}
  fi
  wait "$pid"
  code=$?
  [ -n "$why" ] || [ $code -eq 0 ] || why="ended with $code"
  if [ -n "$why" ]; then
    echo "scene $scene: $why; its output:" >&2
    cat "$work/$scene.log" >&2
    failed=$((failed + 1))
  fi
done
echo "${#scenes[@]} scenes, $failed failed"
[ $failed -eq 0 ]
