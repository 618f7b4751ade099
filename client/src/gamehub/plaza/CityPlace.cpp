#include "CityPlace.h"

#include "LobbyShell.h"

tagCityPlacement PlaceCityDisplay(BYTE cityDisplay, const RECT& checkBox, POINT viewOrigin, const RECT& mainWindow)
{
    tagCityPlacement placement;
    if (cityDisplay < CITY_DISPLAY_NOT_CHOSEN) {
        placement.bChecked = cityDisplay != 0;
        return placement;
    }
    placement.bShowPopup = true;
    placement.rcWindow = mainWindow;
    // The check box on the screen, then in the popup that covers the main window.
    LONG dx = viewOrigin.x - mainWindow.left + CITY_PANEL_OFFSET.x;
    LONG dy = viewOrigin.y - mainWindow.top + CITY_PANEL_OFFSET.y;
    placement.rcPanel = {checkBox.left + dx, checkBox.top + dy, checkBox.right + dx, checkBox.bottom + dy};
    return placement;
}
