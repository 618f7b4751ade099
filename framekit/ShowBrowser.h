#pragma once
// The user menu panel's two browsers (the picture page and the loading page)
// as the panel uses them, and the real one: the framework's HTML view. Tests
// put their own browsers in place with SetShowBrowserMaker (an export of the
// library) to play navigations and events where no page ever loads.
//
// Process-wide state: the maker, a plain function pointer, null (the real
// browser) from load to unload unless a test sets it; nothing to end.

#include "FramekitApi.h"
#include "HtmlView.h"

class IShowBrowser {
public:
    virtual ~IShowBrowser() = default;
    // A silent child window of `parent`; false when not even the window can
    // be made (a missing HTML engine only leaves it blank).
    virtual bool CreateBrowser(HWND parent, const RECT& rect, UINT id, bool visible) = 0;
    virtual HWND BrowserWindow() const = 0;
    virtual bool OpenPage(const char* url) = 0;
    // The browser's navigation events: a cookie, 0 when none can be had.
    virtual DWORD Connect(IHtmlViewEvents* listener) = 0;
    virtual void Disconnect(DWORD cookie) = 0;
};

using ShowBrowserMaker = IShowBrowser* (*)();

// A new browser from the maker in force, owned by the caller.
IShowBrowser* MakeShowBrowser();

class CShowBrowser : public CHtmlView, public IShowBrowser {
public:
    bool CreateBrowser(HWND parent, const RECT& rect, UINT id, bool visible) override;
    HWND BrowserWindow() const override { return m_hWnd; }
    bool OpenPage(const char* url) override { return Navigate2(url); }
    DWORD Connect(IHtmlViewEvents* listener) override { return ConnectEvents(listener); }
    void Disconnect(DWORD cookie) override { DisconnectEvents(cookie); }
};

// Replaces the maker (null: the real browser) for panels made from now on;
// returns the one before.
extern "C" FRAMEKIT_API ShowBrowserMaker SetShowBrowserMaker(ShowBrowserMaker maker);
