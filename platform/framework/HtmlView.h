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

struct IDispatch;
struct IWebBrowser2;
struct IOleObject;
class CBrowserSite;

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

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    bool OnEraseBkgnd(HDC dc) override;
    // Where the control lies inside the view.
    virtual RECT BrowserRect();
    void PlaceBrowser();

private:
    void CloseBrowser();

    CComRef<CBrowserSite> m_site;
    CComRef<IOleObject> m_object;
    CComRef<IWebBrowser2> m_browser;
};
