/*
 * Gives each panel a browser from the test maker when one is set, else the HTML view, which it
 * creates as a silent child window.
 */
#include "ShowBrowser.h"

namespace {

ShowBrowserMaker g_maker = nullptr;

}  // namespace

IShowBrowser* MakeShowBrowser()
{
    return g_maker != nullptr ? g_maker() : new CShowBrowser;
}

extern "C" FRAMEKIT_API ShowBrowserMaker SetShowBrowserMaker(ShowBrowserMaker maker)
{
    ShowBrowserMaker before = g_maker;
    g_maker = maker;
    return before;
}

bool CShowBrowser::CreateBrowser(HWND parent, const RECT& rect, UINT id, bool visible)
{
    if (!Create(parent, rect, id, WS_CHILD | (visible ? WS_VISIBLE : 0))) return false;
    SetSilent(true);
    return true;
}
