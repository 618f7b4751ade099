#!/usr/bin/env bash
# Photographs the chat view's scenes: build/screenshots/chat_scenes-<scene>.png.
#   tests/framekit/screenshots.sh [scene ...]   (default: every scene)
root=$(cd "$(dirname "$0")/../.." && pwd)
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(chat picker)
HUB_SCENES=$root/build/win32/bin/chat_scenes.exe exec "$root/scripts/screenshot.sh" "${scenes[@]}"
