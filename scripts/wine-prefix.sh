#!/usr/bin/env bash
# Creates the Wine prefix of the current WINE_MODE once.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

[ -f "$WINEPREFIX/.ready" ] && exit 0
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
wine wineboot -i </dev/null >/dev/null 2>&1
if [ "$WINE_MODE" = headless ]; then
  # Without a display, windows (even hidden socket windows) need the null driver.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
fi
wineserver -w
touch "$WINEPREFIX/.ready"
