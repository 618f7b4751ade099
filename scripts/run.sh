#!/usr/bin/env bash
# Runs the lobby against the local platform peer.
set -euo pipefail
echo "The lobby (gamehub) is not built yet: there is nothing to run." >&2
exit 1
