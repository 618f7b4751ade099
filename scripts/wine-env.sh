# Sourced by every script that starts Wine. WINE_MODE selects the prefix:
# "headless" (null display driver, the tests) or "x11" (a real X display,
# screenshots).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINE_MODE=${WINE_MODE:-headless}
# HUB_WINE_ISOLATED names a throw-away prefix of wine-isolated.sh instead.
export WINEPREFIX=${HUB_WINE_ISOLATED:-${HUB_WINE_DIR:-$root/build/wine}/$WINE_MODE}
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
# No engine installer may ever open a dialog, and a crash ends its process
# instead of waiting in the debugger.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# Code page 936: GBK text read and shown right (LANG alone is not enough).
{ export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
