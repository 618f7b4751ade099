#!/usr/bin/env bash
# Starts the Wine server and its services once, detached, before CTest runs:
# started by a test instead, they would inherit CTest's output pipes and CTest
# would wait for them for ever.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
"$root/scripts/wine-prefix.sh"
wineserver -p </dev/null >/dev/null 2>&1 || true  # already running is fine
wine cmd /c exit </dev/null >/dev/null 2>&1
