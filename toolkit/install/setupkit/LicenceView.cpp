/*
 * Wraps a rich edit control as the licence view. Create makes the control, LoadLicenceText fills
 * it from a TXT resource, and WindowProc swallows right-button clicks and context menus before the
 * base class handles them.
 */
#include "LicenceView.h"

#include <richedit.h>

#include <string>

bool CWebBrowse::Create(HWND parent, const RECT& rect, HFONT font)
{
    // Static, so the library is loaded only on the first Create and kept, and a failed load stays
    // null for every later call.
    static HMODULE richEdit = LoadLibraryA("riched20.dll");
    if (richEdit == nullptr) return false;
    if (!CreateEx(0, RICHEDIT_CLASSA, "",
                  WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent, 0, GetModuleHandleA(nullptr)))
        return false;
    SendMessage(EM_SETBKGNDCOLOR, 0, RGB(255, 255, 255));
    SendMessage(WM_SETFONT, WPARAM(font), TRUE);
    return true;
}

bool CWebBrowse::LoadLicenceText(HMODULE module, UINT resourceId)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), "TXT");
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    DWORD size = found != nullptr ? SizeofResource(module, found) : 0;
    if (bytes == nullptr || size < 1 || size > 4095) return false;
    // The resource bytes carry no terminator, so they are copied to a string of exactly their size
    // to get one.
    std::string text(bytes, size);
    SendMessage(EM_REPLACESEL, FALSE, LPARAM(text.c_str()));
    // Moves the caret and the view back to the top, since the insertion left them at the end of
    // the text.
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(WM_VSCROLL, SB_TOP, 0);
    return true;
}

LRESULT CWebBrowse::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_CONTEXTMENU:
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
