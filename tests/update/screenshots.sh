#!/usr/bin/env bash
# Photographs the updater during a stalled download: build/screenshots/update_scenes-stall.png.
root=$(cd "$(dirname "$0")/../.." && pwd)
HUB_SCENES=$root/build/win32/bin/update_scenes.exe exec "$root/scripts/screenshot.sh" stall
