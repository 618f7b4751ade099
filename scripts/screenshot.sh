#!/usr/bin/env bash
# Photographs the user-interface scenes: runs each scene of ui_scenes.exe on a
# virtual X display with Wine's X11 driver (its own prefix, with a CJK font
# behind the faces the skin names) and saves build/screenshots/<scene>.png.
#   scripts/screenshot.sh [scene ...]     (default: every scene)
# HUB_SCENES names another scenes program of the same kind (arguments: scene,
# ready file, done file), which then needs its scenes listed; its pictures
# are saved as <program>-<scene>.png.
# Needs a built win32 preset.
set -euo pipefail
export WINE_MODE=x11
source "$(dirname "$0")/wine-env.sh"

bin=$root/build/win32/bin
out=$root/build/screenshots
scenes_program=${HUB_SCENES:-$bin/ui_scenes.exe}
prefix=
[ -z "${HUB_SCENES:-}" ] || prefix=$(basename "$scenes_program" .exe)-
[ -f "$scenes_program" ] || { echo "build the win32 preset first ($scenes_program missing)" >&2; exit 1; }
mkdir -p "$out"
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(dialog msgbox controls browser)

# A display number of our own; the server ends with the script.
display=:$((90 + $$ % 100))
# HUB_SCREEN sets another screen (the main frame needs 1280x800x24).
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

status=0
for scene in "${scenes[@]}"; do
  ready=$work/$scene.ready done=$work/$scene.done
  wine "$scenes_program" "$scene" "Z:$ready" "Z:$done" </dev/null >"$work/$scene.log" 2>&1 &
  program=$!
  if wait_for 90 test -e "$ready"; then
    import -display "$display" -window root "$out/$prefix$scene.png"
    echo "$out/$prefix$scene.png"
  else
    echo "scene $scene never became ready (see its output below)" >&2
    cat "$work/$scene.log" >&2
    status=1
  fi
  touch "$done"
  wait "$program" || true
done
exit $status
