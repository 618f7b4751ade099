#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's environment; CTest uses
# it as the cross-compiling emulator. The exit code is the program's.
source "$(dirname "$0")/wine-env.sh"
exec wine "$@"
