#!/usr/bin/env bash
# scenes-check.sh [--one-process] PROGRAM: shows each scene that the scenes
# program PROGRAM lists (`--list`) under headless Wine, as
# scripts/screenshot.sh does without the picture: every scene must become
# ready and end with 0 once told to, and the program end with 0. With
# --one-process the program shows them all in one process, one after
# another (`--all <folder>`, tests/framework/SceneWatch.h); otherwise each in
# a process of its own. The limits are those of a hung program: a scene that
# took seconds on a busy machine running the 32-bit code through QEMU gets
# three minutes, its end one. HUB_WINE_OWN_PREFIX=1 runs it in a prefix of its
# own (wine-isolated.sh).
set -uo pipefail
if [ "${HUB_WINE_OWN_PREFIX:-}" = 1 ] && [ -z "${HUB_WINE_ISOLATED:-}" ]; then
  exec "$(dirname "$0")/wine-isolated.sh" "$0" "$@"
fi
source "$(dirname "$0")/wine-env.sh"
one_process=
[ "${1:-}" = --one-process ] && { one_process=1; shift; }
program=${1:?usage: scenes-check.sh [--one-process] PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t scenes < <(timeout 180 wine "$program" --list </dev/null 2>/dev/null | tr -d '\r')
[ ${#scenes[@]} -gt 0 ] || { echo "$program listed no scenes" >&2; exit 1; }

wait_while() {  # seconds, command...: until the command fails or the time is up
  local deadline=$((SECONDS + $1)); shift
  while "$@" && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
}
waiting_for() { [ ! -e "$1" ] && [ ! -e "$2" ] && kill -0 "$pid" 2>/dev/null; }

failed=0
if [ -n "$one_process" ]; then
  wine "$program" --all "Z:$work" </dev/null >"$work/all.log" 2>&1 &
  pid=$!
  for scene in "${scenes[@]}"; do
    ready=$work/$scene.ready ended=$work/$scene.ended why=
    wait_while 180 waiting_for "$ready" "$ended"
    if [ -e "$ready" ]; then
      touch "$work/$scene.done"
      wait_while 60 waiting_for "$ended" "$ended"
      [ -e "$ended" ] || why="did not end when told to"
    else
      why="never became ready"
    fi
    if [ -z "$why" ] && [ "$(tr -d '\r\n' <"$ended")" != 0 ]; then why="ended with $(tr -d '\r\n' <"$ended")"; fi
    if [ -n "$why" ]; then
      echo "scene $scene: $why" >&2
      failed=$((failed + 1))
      [ -e "$ended" ] || break  # the program is gone or hung: no scene after it comes
    fi
  done
  wait_while 60 kill -0 "$pid" 2>/dev/null
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    echo "the program did not end after its scenes" >&2
    failed=$((failed + 1))
  fi
  wait "$pid"
  code=$?
  if [ $failed -gt 0 ] || [ $code -ne 0 ]; then
    [ $failed -gt 0 ] || { echo "the program ended with $code" >&2; failed=1; }
    echo "its output:" >&2
    cat "$work/all.log" >&2
  fi
  echo "${#scenes[@]} scenes in one process, $failed failed"
  [ $failed -eq 0 ]
  exit
fi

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
