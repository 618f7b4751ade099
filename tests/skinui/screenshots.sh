#!/usr/bin/env bash
# Photographs the skin library's scenes: build/screenshots/skin_scenes-<scene>.png.
#   tests/skinui/screenshots.sh [scene ...]   (default: every scene)
root=$(cd "$(dirname "$0")/../.." && pwd)
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(controls tinted menu)
HUB_SCENES=$root/build/win32/bin/skin_scenes.exe exec "$root/scripts/screenshot.sh" "${scenes[@]}"
