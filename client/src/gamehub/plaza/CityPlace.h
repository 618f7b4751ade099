#pragma once
// Where the plaza shows the place choice at the end of logon: while the
// profile has not recorded one (cbCityDisplay 2 or more) the city popup
// covers the main window with its panel next to the place check box;
// otherwise the check box shows the recorded choice.

#include "ShellGeometry.h"

struct tagCityPlacement {
    bool bShowPopup = false;
    bool bChecked = false;  // without the popup: the check box's tick
    RECT rcPanel{};         // the panel, in the popup window's coordinates
    RECT rcWindow{};        // the popup window: the main window's rectangle
};

// checkBox: the place check box in the plaza view's client coordinates;
// viewOrigin: the view's client origin in screen coordinates; mainWindow:
// the main window's rectangle on the screen.
tagCityPlacement PlaceCityDisplay(BYTE cityDisplay, const RECT& checkBox, POINT viewOrigin, const RECT& mainWindow);

// The check box of the plaza view.
constexpr unsigned IDC_PLAZA_CITY_CHECK = 1171;
constexpr POINT CITY_CHECK_AT{98, 70};
// Where the panel stands from the check box.
constexpr POINT CITY_PANEL_OFFSET{-13, 8};
