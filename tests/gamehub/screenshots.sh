#!/usr/bin/env bash
# Photographs the lobby's small windows: build/screenshots/gamehub_scenes-<scene>.png.
#   tests/gamehub/screenshots.sh [scene ...]   (default: every scene)
root=$(cd "$(dirname "$0")/../.." && pwd)
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(toolbar status about exit colours textures city frame tinted)
HUB_SCENES=$root/build/win32/bin/gamehub_scenes.exe exec "$root/scripts/screenshot.sh" "${scenes[@]}"
