#pragma once
// A child window that hosts the system's web browser control through a small
// client site. Where no HTML engine answers (no control, or one that cannot
// load pages) the window still exists and stays blank; nothing waits.
//
// Process-wide state: the view's window class, in the framework's module. The
// first Create registers it; the end of the last view object unregisters it
// (after that object's window is gone), so a library that shows views and is
// unloaded leaves no class behind and DllMain never has to.

#include "ComRef.h"
#include "Wnd.h"

#include <vector>

struct IDispatch;
struct IWebBrowser2;
struct IOleObject;
class CBrowserSite;
class CBrowserEventSink;
class CHtmlView;

// What a view's control reports of its navigations (DWebBrowserEvents2) to
// a listener connected with CHtmlView::ConnectEvents. Called on the view's
// thread; a listener may end its connection, or the view, from inside.
class IHtmlViewEvents {
public:
    // NavigateComplete2 (252): a page, or a frame of one, has arrived.
    virtual void OnNavigateComplete2(CHtmlView* view, const char* url) = 0;
    // NavigateError (271): the page could not be had; `hasStatus` when the
    // control gave a status code (an HTTP status or a failure code).
    virtual void OnNavigateError(CHtmlView* view, const char* url, bool hasStatus, long status) = 0;

protected:
    ~IHtmlViewEvents() = default;
};

class HUBFRAME_API CHtmlView : public CWnd {
public:
    CHtmlView();
    ~CHtmlView() override;

    // The window, and inside it the browser control when one can be made.
    // False only when the window itself cannot be created. The calling
    // thread must have initialised OLE.
    bool Create(HWND parent, const RECT& rect, UINT id, DWORD style = WS_CHILD | WS_VISIBLE);
    bool HasBrowser() const { return bool(m_browser); }
    // Borrowed: valid while the view keeps its control.
    IWebBrowser2* GetBrowser() const { return m_browser.Get(); }

    // Opens an address; false when there is no browser, the post data cannot
    // be made (never sent without it) or the control refuses.
    virtual bool Navigate2(const char* url, DWORD flags = 0, const char* targetFrame = nullptr,
                           const char* headers = nullptr, const void* postData = nullptr, DWORD postSize = 0);
    void Stop();
    // No script-error dialogs.
    void SetSilent(bool silent);
    // The page's window.external: a new reference for the caller to release
    // (the shape of the control's own request), or null for none.
    virtual IDispatch* GetExternal() { return nullptr; }

    // Connects the listener to the control's navigation events: the
    // connection's cookie, or 0 without a control or when it refuses. A
    // connection ends with DisconnectEvents or with the control (the view's
    // window or object); nothing reaches the listener after that.
    DWORD ConnectEvents(IHtmlViewEvents* listener);
    void DisconnectEvents(DWORD cookie);

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    bool OnEraseBkgnd(HDC dc) override;
    // Where the control lies inside the view.
    virtual RECT BrowserRect();
    void PlaceBrowser();

private:
    struct tagEventConnection {
        DWORD cookie;
        CComRef<CBrowserEventSink> sink;
    };

    void CloseBrowser();
    void DisconnectAllEvents();

    CComRef<CBrowserSite> m_site;
    CComRef<IOleObject> m_object;
    CComRef<IWebBrowser2> m_browser;
    std::vector<tagEventConnection> m_events;
};
