#pragma once
// Finding an icon of the desktop by its caption: the items of the desktop's
// list view live in the shell's process, so their descriptions are written
// into and read back from buffers reserved there, in the layout of that
// process (32 or 64 bits).

#include <windows.h>

#include <string>

// The desktop's list view: "SysListView32" / "FolderView" of the
// "SHELLDLL_DefView" child of the top-level "Progman" / "Program Manager".
HWND FindDesktopListView();

// The icon's rectangle in screen coordinates; false when no item has the
// caption (letter case aside) or the desktop cannot be read.
bool FindDesktopIcon(const std::string& caption, RECT& icon);

// Minimises every window through the shell's automation object.
void MinimizeAllWindows();
