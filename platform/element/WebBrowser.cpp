/*
 * Creates the HTML view as a child window and turns off its script-error dialogs.
 */
#include "WebBrowser.h"

bool CWebBrowser::Create(HWND parent, const RECT& rect, UINT id, bool visible)
{
    if (!CHtmlView::Create(parent, rect, id, WS_CHILD | (visible ? WS_VISIBLE : 0))) return false;
    SetSilent(true);
    return true;
}
