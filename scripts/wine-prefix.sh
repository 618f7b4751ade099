#!/usr/bin/env bash
# Creates the Wine prefix of the current WINE_MODE once.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

# The user's folders belong to the prefix, not to the home folder they link
# to after wineboot: the failure log lands in Documents, and Wine runs side
# by side (two clones, a test run beside the lobby) must not share it.
own_user_folders() {
  local link
  for link in "$WINEPREFIX"/drive_c/users/*/{Desktop,Documents,Downloads,Music,Pictures,Videos,Templates}; do
    if [ -L "$link" ]; then rm -f "$link" && mkdir -p "$link"; fi
  done
}

if [ -f "$WINEPREFIX/.ready" ]; then
  own_user_folders
  exit 0
fi
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
wine wineboot -i </dev/null >/dev/null 2>&1
if [ "$WINE_MODE" = headless ]; then
  # Without a display, windows (even hidden socket windows) need the null driver.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
fi
# The faces the skin asks for by name are drawn with a CJK font installed by
# the setup script (Micro Hei stays legible at 12 pixels), smoothed in grey
# as on a Chinese desktop.
subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
for face in 宋体 新宋体 黑体 微软雅黑 SimSun NSimSun SimHei "Microsoft YaHei"; do
  wine reg add "$subst" /v "$face" /d "WenQuanYi Micro Hei" /f </dev/null >/dev/null 2>&1
done
desktop='HKCU\Control Panel\Desktop'
wine reg add "$desktop" /v FontSmoothing /d 2 /f </dev/null >/dev/null 2>&1
wine reg add "$desktop" /v FontSmoothingType /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
wineserver -w
own_user_folders
touch "$WINEPREFIX/.ready"
