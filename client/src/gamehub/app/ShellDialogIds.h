#pragma once
// Resource ids of the shell's small dialogs (ShellDialogs.rc), as their
// templates and the code that drives them share them.

// The about box.
#define IDD_TRAY_WICKET 106
#define IDC_ABOUT_FEEDBACK 1164
#define IDC_ABOUT_TERMS 1165
#define IDC_ABOUT_HOME_LINK 1166
#define IDC_ABOUT_TERMS_LINK 1167

// The status window.
#define IDD_TRANSIT 107
#define IDC_TRANSIT_CANCEL 1029

// The exit window.
#define IDD_DROP_WINDOW 103
#define IDC_DROP_SWITCH 1119
#define IDC_DROP_EXIT 1121
