#!/usr/bin/env bash
# Photographs the plaza's game tree: build/screenshots/gamehub_tree_scenes-<scene>.png.
#   tests/gamehub/tree/tree-screenshots.sh [scene ...]   (default: every scene)
root=$(cd "$(dirname "$0")/../../.." && pwd)
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(tree)
HUB_SCENES=$root/build/win32/bin/gamehub-tree/gamehub_tree_scenes.exe exec "$root/scripts/screenshot.sh" "${scenes[@]}"
