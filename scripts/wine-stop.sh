#!/usr/bin/env bash
# Ends the Wine server of the current WINE_MODE and every Wine process in it.
source "$(dirname "$0")/wine-env.sh"
wineserver -k </dev/null >/dev/null 2>&1 || true
