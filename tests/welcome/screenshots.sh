#!/usr/bin/env bash
# Photographs the welcome tip beside its icon: build/screenshots/welcome_scenes-tip.png.
root=$(cd "$(dirname "$0")/../.." && pwd)
HUB_SCENES=$root/build/win32/bin/welcome_scenes.exe exec "$root/scripts/screenshot.sh" tip
