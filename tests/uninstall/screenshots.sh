#!/usr/bin/env bash
# Photographs the uninstaller's progress window part-way, and after a walk
# that left entries: build/screenshots/uninstall_scenes-progress.png and
# uninstall_scenes-unfinished.png.
root=$(cd "$(dirname "$0")/../.." && pwd)
HUB_SCENES=$root/build/win32/bin/uninstall_scenes.exe exec "$root/scripts/screenshot.sh" progress unfinished
