/*
 * Keeps the caller's user record, sign map and image lists for the panel, and shows that panel as
 * the root level. The panel is made on the first showing and reused by later ones.
 */
#include "UserMenu.h"

#include "GbkText.h"
#include "UserMenuLayout.h"

#include <cstring>

CUserMenu::CUserMenu(IUserMenuScreen* screen) : CUserMenuItem(screen) {}

CUserMenu::~CUserMenu()
{
    RemoveAllItems();
    DeleteLevelWnd();
    m_SignMap.clear();
}

bool CUserMenu::Release()
{
    // The menu must be heap-allocated, and nothing may touch it after this returns.
    delete this;
    return true;
}

void* CUserMenu::QueryInterface(const IID& iid, DWORD version)
{
    return QueryServedInterface<IUserMenuItem, IUserMenu>(this, iid, version);
}

void CUserMenu::SetShowUrl(const char* url)
{
    if (url == nullptr) return;
    char* kept = m_ItemData.szShowUrl;
    std::memset(kept, 0, sizeof(m_ItemData.szShowUrl));
    // The field is zero-filled first and gets at most 255 bytes, cut on a character boundary, so
    // it always ends in a zero.
    std::memcpy(kept, url, gbk::CutLength(url, sizeof(m_ItemData.szShowUrl) - 1));
}

bool CUserMenu::SetSignImageList(CImageList* images)
{
    m_pSignImages = images;
    return true;
}

bool CUserMenu::SetLevelImageList(CImageList* images)
{
    m_pLevelImages = images;
    return true;
}

void CUserMenu::AddSignItem(tagSignInfo* sign)
{
    if (sign == nullptr) return;
    // Sign 5 of kind 2 keys as 0x00020005; a later sign with the same key replaces the earlier
    // pointer.
    m_SignMap[DWORD(sign->wSignID) | DWORD(sign->wKind) << 16] = sign;
}

bool CUserMenu::TrackPopupMenu(DWORD, int x, int y, CWnd* owner)
{
    m_pOwner = owner;
    try {
        if (m_pLevelWnd == nullptr) m_pLevelWnd = m_pScreen->NewPanel(this, m_ItemData.szShowUrl);
        if (m_pLevelWnd == nullptr) return false;
        MenuPoint at = PlaceRoot(x, y, m_pScreen->WorkArea());
        if (m_pLevelWnd->IsOpen()) m_pLevelWnd->Close();
        if (!m_pLevelWnd->Open({at.x, at.y, at.x + USERMENU_PANEL_WIDTH, at.y + USERMENU_PANEL_HEIGHT}, owner))
            return false;
    } catch (...) {
        // No panel is showing: the room must not take the menu as open.
        return false;
    }
    m_pLevelWnd->BringToFront();
    return true;
}
