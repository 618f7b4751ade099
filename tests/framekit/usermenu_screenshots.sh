#!/usr/bin/env bash
# Photographs the user menu's scenes: build/screenshots/usermenu_scenes-<scene>.png.
#   tests/framekit/usermenu_screenshots.sh [scene ...]   (default: every scene)
root=$(cd "$(dirname "$0")/../.." && pwd)
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(panel signs level0 corner)
HUB_SCENES=$root/build/win32/bin/usermenu_scenes.exe exec "$root/scripts/screenshot.sh" "${scenes[@]}"
