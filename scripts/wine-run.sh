#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's environment; CTest uses
# it as the cross-compiling emulator. The exit code is the program's.
# HUB_WINE_OWN_PREFIX=1 (a test's environment) runs it in a prefix of its own
# (wine-isolated.sh).
if [ "${HUB_WINE_OWN_PREFIX:-}" = 1 ] && [ -z "${HUB_WINE_ISOLATED:-}" ]; then
  exec "$(dirname "$0")/wine-isolated.sh" "$0" "$@"
fi
source "$(dirname "$0")/wine-env.sh"
exec wine "$@"
