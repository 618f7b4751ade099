/*
 * Implements the HTML view behind window.external. The page's calls reach OnPageClose, OnPageLogon
 * and OnPageEvent, which store what they need in members and post the parent a message carrying a
 * pointer to that member. The external object is created on demand and detached both in
 * PostNcDestroy and in the destructor.
 */
#include "Browser.h"

#include <exdisp.h>

CBrowser::CBrowser() = default;

CBrowser::~CBrowser()
{
    DropExternal();
}

bool CBrowser::Create(HWND parent, const RECT& rect, UINT id, bool visible)
{
    return CHtmlView::Create(parent, rect, id, WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0));
}

IDispatch* CBrowser::GetExternal()
{
    if (m_hWnd == nullptr) return nullptr;
    // Created once per browser and kept; each call hands out a new reference for the caller to
    // release.
    if (!m_external) m_external = CComRef<CPageExternal>::Adopt(new CPageExternal(this));
    return CComRef<IDispatch>::Share(m_external.Get()).HandOver();
}

std::string CBrowser::GetPageAddress()
{
    IWebBrowser2* browser = GetBrowser();
    BSTR location = nullptr;
    if (browser == nullptr || FAILED(browser->get_LocationURL(&location)) || location == nullptr) return "";
    std::string address;
    // Two passes: the first asks for the size with the terminator, the second converts, and the
    // terminator is cut off. A size of 1 means an empty address.
    int size = WideCharToMultiByte(CP_ACP, 0, location, -1, nullptr, 0, nullptr, nullptr);
    if (size > 1) {
        address.resize(size_t(size));
        WideCharToMultiByte(CP_ACP, 0, location, -1, address.data(), size, nullptr, nullptr);
        address.resize(size_t(size - 1));
    }
    SysFreeString(location);
    return address;
}

void CBrowser::OnPageClose()
{
    if (IsWindow()) ::PostMessageA(::GetParent(m_hWnd), WM_PAGE_CLOSE, 0, 0);
}

void CBrowser::OnPageLogon(const tagWebLogonResult& record)
{
    if (!IsWindow()) return;
    m_result = record;
    m_resultPage = GetPageAddress();
    ::PostMessageA(::GetParent(m_hWnd), WM_PAGE_LOGON, reinterpret_cast<WPARAM>(&m_result), 0);
}

void CBrowser::OnPageEvent()
{
    if (!IsWindow()) return;
    m_eventPage = GetPageAddress();
    m_bEventRequested = true;
    ::PostMessageA(::GetParent(m_hWnd), WM_PAGE_EVENT, reinterpret_cast<WPARAM>(&m_eventPage), 0);
}

bool CBrowser::TakeEventRequest(std::string& page)
{
    if (!m_bEventRequested) return false;
    m_bEventRequested = false;
    page = m_eventPage;
    return true;
}

void CBrowser::PostNcDestroy()
{
    DropExternal();
}

void CBrowser::DropExternal()
{
    // A page that still holds window.external reaches nothing from now on.
    if (m_external) m_external->Detach();
    m_external.Reset();
}
