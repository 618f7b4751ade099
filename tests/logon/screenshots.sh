#!/usr/bin/env bash
# Photographs the login window's scenes: build/screenshots/logon_scenes-<scene>.png.
#   tests/logon/screenshots.sh [scene ...]   (default: every scene)
root=$(cd "$(dirname "$0")/../.." && pwd)
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(collapsed expanded tip error alert accounts lines joint signup logging date)
HUB_SCENES=$root/build/win32/bin/logon_scenes.exe exec "$root/scripts/screenshot.sh" "${scenes[@]}"
