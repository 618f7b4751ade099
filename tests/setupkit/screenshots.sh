#!/usr/bin/env bash
# Photographs the installer's pages and its message dialog:
# build/screenshots/setupkit_scenes-<scene>.png.
root=$(cd "$(dirname "$0")/../.." && pwd)
HUB_SCENES=$root/build/win32/bin/setupkit_scenes.exe exec "$root/scripts/screenshot.sh" \
  licence options copying finish quit refusal
