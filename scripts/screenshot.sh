#!/usr/bin/env bash
# Photographs the scenes of a scenes program: runs each scene on a virtual X
# display with Wine's X11 driver (its own prefix, with a CJK font behind the
# faces the skin names) and saves build/screenshots/<program>-<scene>.png,
# taken again until the window is drawn.
#   scripts/screenshot.sh PROGRAM [SCENE ...]
# PROGRAM is a scenes program of the win32 build, by name (chat_scenes, found
# under build/win32/bin) or by path; without scenes, every scene it lists
# (`PROGRAM --list`). A scenes program takes `<scene> <ready file> <done
# file>` (tests/framework/SceneWatch.h). HUB_SCREEN sets another screen than
# 1040x600x24 (the main frame needs 1280x800x24).
# HUB_SCENES=PROGRAM scripts/screenshot.sh SCENE ... is the same call.
set -euo pipefail
export WINE_MODE=x11
source "$(dirname "$0")/wine-env.sh"
source "$root/scripts/drawn-shot.sh"

bin=$root/build/win32/bin
out=$root/build/screenshots
if [ -n "${HUB_SCENES:-}" ]; then
  scenes_program=$HUB_SCENES
else
  [ $# -gt 0 ] || { sed -n '2,13s/^# \{0,1\}//p' "$0" >&2; exit 2; }
  scenes_program=$1
  shift
fi
if [[ $scenes_program != */* ]]; then
  name=${scenes_program%.exe}.exe
  scenes_program=$(find "$bin" -name "$name" -type f 2>/dev/null | head -n 1)
  [ -n "$scenes_program" ] || { echo "no $name under $bin: build the win32 preset first" >&2; exit 1; }
fi
[ -f "$scenes_program" ] || { echo "$scenes_program is missing: build the win32 preset first" >&2; exit 1; }
prefix=$(basename "$scenes_program" .exe)-
mkdir -p "$out"

# A display number of our own; the server ends with the script.
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 "${HUB_SCREEN:-1040x600x24}" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
work=$(mktemp -d)
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() {  # seconds, command...
  local limit=$1; shift
  for _ in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
wait_for 20 xwd -root -silent -display "$display" -out /dev/null 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }

"$root/scripts/wine-prefix.sh"
wineserver -p </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1

scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then
  mapfile -t scenes < <(wine "$scenes_program" --list </dev/null 2>/dev/null | tr -d '\r')
  [ ${#scenes[@]} -gt 0 ] || { echo "$scenes_program listed no scenes" >&2; exit 1; }
fi

status=0
for scene in "${scenes[@]}"; do
  ready=$work/$scene.ready done=$work/$scene.done shot=$out/$prefix$scene.png
  wine "$scenes_program" "$scene" "Z:$ready" "Z:$done" </dev/null >"$work/$scene.log" 2>&1 &
  program=$!
  if ! wait_for 90 test -e "$ready"; then
    echo "scene $scene never became ready (see its output below)" >&2
    cat "$work/$scene.log" >&2
    status=1
  elif take_drawn_shot "$display" "$shot"; then
    echo "$shot"
  else
    echo "scene $scene: the screen still showed one colour after 30 pictures ($shot)" >&2
    status=1
  fi
  touch "$done"
  wait "$program" || true
done
exit $status
