#include "Browser.h"

CBrowser::CBrowser() = default;

CBrowser::~CBrowser()
{
    if (m_external != nullptr) {
        m_external->Detach();
        m_external->Release();
    }
}

bool CBrowser::Create(HWND parent, const RECT& rect, UINT id, bool visible)
{
    return CHtmlView::Create(parent, rect, id, WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0));
}

IDispatch* CBrowser::GetExternal()
{
    if (m_hWnd == nullptr) return nullptr;
    if (m_external == nullptr) m_external = new CPageExternal(m_hWnd, &m_result);
    m_external->AddRef();
    return m_external;
}

void CBrowser::PostNcDestroy()
{
    // A page that still holds window.external reaches nothing from now on.
    if (m_external != nullptr) {
        m_external->Detach();
        m_external->Release();
        m_external = nullptr;
    }
}
