/*
 * Implements the client site's COM methods that need real work: interface lookup, a reference
 * count that deletes the object at zero, and the window, frame context, host flags and
 * window.external the control asks its container for. These answers rest on m_host, which Detach
 * clears, so later calls fail or give null.
 */
#include "BrowserSite.h"
#include "ComRef.h"
#include "HtmlView.h"

HRESULT CBrowserSite::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // IUnknown is answered through the IOleClientSite base, so every query for it gives the same
    // pointer.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) *out = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) *out = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) *out = static_cast<IOleInPlaceFrame*>(this);
    else if (iid == IID_IDocHostUIHandler) *out = static_cast<IDocHostUIHandler*>(this);
    else return E_NOINTERFACE;
    // A successful query hands out a new reference that the caller must release.
    AddRef();
    return S_OK;
}

ULONG CBrowserSite::Release()
{
    ULONG left = --m_references;
    // The count starts at 1 from construction, and the object deletes itself on the last release,
    // so only the local copy may be used after that.
    if (left == 0) delete this;
    return left;
}

HRESULT CBrowserSite::GetContainer(IOleContainer** out)
{
    if (out != nullptr) *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT CBrowserSite::GetWindow(HWND* out)
{
    if (out == nullptr) return E_POINTER;
    *out = m_host;
    return m_host != nullptr ? S_OK : E_FAIL;
}

HRESULT CBrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                       RECT* clip, OLEINPLACEFRAMEINFO* info)
{
    if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr) return E_POINTER;
    *frame = CComRef<IOleInPlaceFrame>::Share(this).HandOver();
    *document = nullptr;
    // Position and clip are both the host's whole client area, so the control fills the host.
    GetClientRect(m_host, position);
    *clip = *position;
    if (info != nullptr) {
        info->fMDIApp = FALSE;
        info->hwndFrame = GetAncestor(m_host, GA_ROOT);
        info->haccel = nullptr;
        info->cAccelEntries = 0;
    }
    return S_OK;
}

HRESULT CBrowserSite::GetHostInfo(DOCHOSTUIINFO* info)
{
    if (info == nullptr) return E_POINTER;
    info->dwFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_DISABLE_HELP_MENU;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

HRESULT CBrowserSite::GetOptionKeyPath(LPOLESTR* key, DWORD)
{
    if (key != nullptr) *key = nullptr;
    return E_NOTIMPL;
}

HRESULT CBrowserSite::GetExternal(IDispatch** out)
{
    if (out == nullptr) return E_POINTER;
    auto* view = dynamic_cast<CHtmlView*>(CWnd::FromHandle(m_host));
    // The view's new reference goes on to the control as it is.
    *out = view != nullptr ? view->GetExternal() : nullptr;
    // S_FALSE tells the control there is no external object, without reporting an error.
    return *out != nullptr ? S_OK : S_FALSE;
}

HRESULT CBrowserSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* out)
{
    if (out != nullptr) *out = nullptr;
    return S_FALSE;
}

HRESULT CBrowserSite::FilterDataObject(IDataObject*, IDataObject** out)
{
    if (out != nullptr) *out = nullptr;
    return S_FALSE;
}
