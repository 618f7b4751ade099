#pragma once
// The uninstaller's resource numbers, read by the code and by uninstall.rc.
#define IDI_UNINSTALL 101  // the program's and the progress window's icon
#define IDB_PROGRESS 200   // the progress window's background, 380 x 50
