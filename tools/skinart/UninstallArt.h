#pragma once
// The uninstaller's pictures, linked into uninstall.exe: its progress
// window's background (bitmap 200, a 24-bit BMP of exactly 380 x 50) and its
// icon (icon 101), drawn into `folder` as uninstall.bmp and uninstall.ico.
#include <string>

bool DrawUninstallArt(const std::string& folder);
