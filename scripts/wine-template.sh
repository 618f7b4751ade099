#!/usr/bin/env bash
# Makes, once, the freshly made headless prefix that throw-away prefixes are
# copied from (nothing ever runs in it), and prints its path.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
template_root=$root/build/wine/sandbox-template
mkdir -p "$template_root"
(
  flock 9
  if [ ! -f "$template_root/headless/.ready" ]; then
    HOME=$template_root/home HUB_WINE_DIR=$template_root WINE_MODE=headless HUB_WINE_ISOLATED= \
      "$root/scripts/wine-prefix.sh"
  fi
) 9>"$template_root/.lock"
echo "$template_root/headless"
