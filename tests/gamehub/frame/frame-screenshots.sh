#!/usr/bin/env bash
# Photographs the real main frame, logged on with three room tabs, on a
# 1280 × 800 screen: build/screenshots/frame_scenes-<scene>.png.
#   tests/gamehub/frame/frame-screenshots.sh [scene ...]   (default: every scene)
root=$(cd "$(dirname "$0")/../../.." && pwd)
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(frame traymenu exit status room version plaza plazamenu plazacollapsed)
HUB_SCREEN=1280x800x24 HUB_SCENES=$root/build/win32/bin/frame_scenes.exe exec "$root/scripts/screenshot.sh" "${scenes[@]}"
