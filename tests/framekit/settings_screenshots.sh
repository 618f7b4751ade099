#!/usr/bin/env bash
# Photographs the chat settings' scenes: build/screenshots/chat_settings_scenes-<scene>.png.
#   tests/framekit/settings_screenshots.sh [scene ...]   (default: every scene)
root=$(cd "$(dirname "$0")/../.." && pwd)
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(command command_edit command_find command_used font filter prefix prefix_edit display inout colour colour_3d)
HUB_SCENES=$root/build/win32/bin/chat_settings_scenes.exe exec "$root/scripts/screenshot.sh" "${scenes[@]}"
