/*
 * Rebuilds the panel on each window creation: the sign strip filled from the user record, three
 * buttons, two browsers in one place and the skin pictures, all torn down in OnDestroy. Pages load
 * after the window is shown. The picture browser's events then swap it in for the loading browser,
 * or an error leaves the loading one with an error page. Buttons, entries and signs are posted to
 * the menu's owner and close the panel.
 */
#include "ShowMenuWnd.h"

#include "DC.h"
#include "RoomUserRecord.h"
#include "ShowPanelData.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "UserMenu.h"
#include "WindowMessages.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Shared by both browsers; the hidden picture browser waits under the loading one until its page
// completes.
constexpr RECT kBrowserRect{11, 24, 11 + 173, 24 + 219};
// Given only in OnSize, where the strip's grid gets its columns and rows.
constexpr RECT kSignStripRect{2, 274, 2 + 191, 274 + 80};
constexpr POINT kButtonAt[] = {{17, 248}, {72, 248}, {128, 248}};
constexpr RECT kLevelLabelRect{15, 372, 70, 390};
constexpr POINT kLevelPictureAt{77, 370};
constexpr int kLevelTextShift = 82;
// The picture page's size argument.
constexpr int kPictureSize = 4;

// The page inside a browser's window: its innermost first child.
HWND InnermostFirstChild(HWND window)
{
    // Follows GW_CHILD down while one exists; a childless window is its own page.
    if (window == nullptr) return nullptr;
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_CHILD))
        window = child;
    return window;
}

void Place(IShowBrowser* browser, const RECT& rect)
{
    if (browser != nullptr && browser->BrowserWindow() != nullptr)
        ::MoveWindow(browser->BrowserWindow(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

}  // namespace

CShowMenuWnd::CShowMenuWnd(CUserMenu* root, const char* showUrl) : CUserMenuWnd(root), m_pRoot(root)
{
    // Cut to 255 bytes; a null template leaves it empty, and FormatShowUrl then gives an empty
    // address.
    if (showUrl != nullptr) std::snprintf(m_szShowUrl, sizeof(m_szShowUrl), "%s", showUrl);
}

CShowMenuWnd::~CShowMenuWnd()
{
    // The window goes first, with the browsers' connections to this object.
    DropWindow();
}

LRESULT CShowMenuWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SHOWWINDOW:
        // Posted so that loading runs after the show has completed; the message still goes on to
        // the base.
        if (wParam != FALSE) PostMessage(WM_SHOWMENU_LOAD);
        break;
    case WM_SHOWMENU_LOAD: LoadPages(); return 0;
    case WM_USERMENU_CHOSEN: ReportAndClose(WM_COMMAND, LOWORD(wParam), 0); return 0;
    case WM_USERMENU_SIGN: ReportAndClose(WM_USERMENU_SIGN, wParam, lParam); return 0;
    }
    return CUserMenuWnd::WindowProc(msg, wParam, lParam);
}

int CShowMenuWnd::OnCreate(CREATESTRUCTA* create)
{
    if (CUserMenuWnd::OnCreate(create) != 0) return -1;
    // The strip's OnDestroy empties its items, so each creation fills them again; a sign numbered
    // 0 gets image -1, which AddItem refuses.
    for (const tagShowSign& sign : CollectShowSigns(m_pRoot->GetUserData(), m_pRoot->GetSignMap()))
        m_SignView.AddItem(sign.nImage, DWORD_PTR(sign.pSign));
    CreateChildren();
    LoadPictures();
    m_bFailed = false;
    return 0;
}

void CShowMenuWnd::CreateChildren()
{
    // The strip starts without a size: the layout gives it one once it has
    // its pictures, and with them its cells.
    m_SignView.Create(WS_CHILD | WS_VISIBLE, this, {0, 0, 0, 0});
    m_SignView.SetImageList(m_pRoot->GetSignImageList());
    m_ToolTip.Create(this);
    CSkinButton* buttons[] = {&m_btRequest, &m_btGift, &m_btBuy};
    for (int i = 0; i < 3; ++i)
        buttons[i]->Create("", WS_CHILD | WS_VISIBLE, {kButtonAt[i].x, kButtonAt[i].y, kButtonAt[i].x + 50, kButtonAt[i].y + 22},
                           m_hWnd, kRequestButtonId + UINT(i));
    // Pages are an extra: a browser that cannot be made leaves its place empty.
    m_pShowBrowser.reset(MakeShowBrowser());
    m_pLoadBrowser.reset(MakeShowBrowser());
    // Only the loading browser starts visible; a browser that cannot be created is dropped, and
    // every later use checks for null.
    if (!m_pShowBrowser->CreateBrowser(m_hWnd, kBrowserRect, kShowBrowserId, false)) m_pShowBrowser.reset();
    if (!m_pLoadBrowser->CreateBrowser(m_hWnd, kBrowserRect, kLoadBrowserId, true)) m_pLoadBrowser.reset();
    // Only the picture browser reports to this object; a cookie of 0 is never disconnected.
    if (m_pShowBrowser != nullptr) m_dwCookie = m_pShowBrowser->Connect(this);
}

void CShowMenuWnd::LoadPictures()
{
    m_btRequest.SetButtonImage("\\ShowMenu\\Request.bmp", false, false, kMagenta);
    m_btGift.SetButtonImage("\\ShowMenu\\Gift.bmp", false, false, kMagenta);
    m_btBuy.SetButtonImage("\\ShowMenu\\Buy.bmp", false, false, kMagenta);
    struct {
        CSkinImage* image;
        const char* name;
        COLORREF key;
    } pictures[] = {{&m_ImageLeft, "\\ShowMenu\\Show_Left.bmp", 0},
                    {&m_ImageRight, "\\ShowMenu\\Show_Right.bmp", 0},
                    {&m_ImageTop, "\\ShowMenu\\Show_Top.bmp", kMagenta},
                    {&m_ImageBottom, "\\ShowMenu\\Show_Bottom.bmp", 0},
                    {&m_ImageFlag, "\\ShowMenu\\Show_Flag.bmp", kMagenta}};
    for (const auto& picture : pictures) {
        // Only pictures that load are attached, keyed magenta for the top and the flag and 0 for
        // the rest.
        if (picture.image->LoadFromFile(CSkinAttribute::ResourcePath(picture.name).c_str()))
            AttachSkinImage(picture.image, picture.key, 0);
    }
    // CLR_INVALID leaves the strip's own background colour.
    COLORREF stripBack = m_ImageFlag.GetPixel(10, 10);
    if (stripBack != CLR_INVALID) m_SignView.SetBackColor(stripBack);
}

void CShowMenuWnd::OnSize(UINT type, int cx, int cy)
{
    CUserMenuWnd::OnSize(type, cx, cy);
    // The layout is fixed and ignores cx and cy.
    Place(m_pShowBrowser.get(), kBrowserRect);
    Place(m_pLoadBrowser.get(), kBrowserRect);
    if (m_SignView.IsWindow())
        m_SignView.MoveWindow(kSignStripRect.left, kSignStripRect.top, kSignStripRect.right - kSignStripRect.left,
                              kSignStripRect.bottom - kSignStripRect.top);
    CSkinButton* buttons[] = {&m_btRequest, &m_btGift, &m_btBuy};
    for (int i = 0; i < 3; ++i)
        if (buttons[i]->IsWindow())
            ::SetWindowPos(buttons[i]->m_hWnd, nullptr, kButtonAt[i].x, kButtonAt[i].y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CShowMenuWnd::LoadPages()
{
    // The record has no gender; the loading page only passes it on.
    const int gender = 0;
    if (m_pLoadBrowser != nullptr)
        m_pLoadBrowser->OpenPage(LoadShowAddress(CSkinAttribute::GetResourceDirectory(), gender, false).c_str());
    const tagRoomUserRecord* user = m_pRoot->GetUserData();
    if (m_pShowBrowser != nullptr)
        m_pShowBrowser->OpenPage(FormatShowUrl(m_szShowUrl, user != nullptr ? int(user->dwUserID) : 0, kPictureSize).c_str());
}

// Comes from the picture browser only; focus returns to the panel after every completion, swapped
// or not.
void CShowMenuWnd::OnNavigateComplete2(CHtmlView*, const char*)
{
    // After a failure the loading browser keeps its error page, even when the picture browser
    // completes later.
    if (!m_bFailed && m_pShowBrowser != nullptr && m_pLoadBrowser != nullptr) {
        HWND show = m_pShowBrowser->BrowserWindow(), loading = m_pLoadBrowser->BrowserWindow();
        // The loading browser's rectangle, mapped from screen to panel client coordinates.
        RECT place{};
        ::GetWindowRect(loading, &place);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
        ::MoveWindow(show, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
        ::ShowWindow(show, SW_SHOW);
        ::ShowWindow(loading, SW_HIDE);
    }
    ::SetFocus(m_hWnd);
}

void CShowMenuWnd::OnNavigateError(CHtmlView*, const char*, bool hasStatus, long status)
{
    m_bFailed = true;
    // Without a status the loading page stays; status 0x800C0005 gives "&type=1&error=800c0005".
    if (hasStatus && m_pLoadBrowser != nullptr)
        m_pLoadBrowser->OpenPage(LoadShowAddress(CSkinAttribute::GetResourceDirectory(), 0, true, DWORD(status)).c_str());
}

bool CShowMenuWnd::OnCommand(UINT id, UINT, HWND)
{
    // Ids outside 1001..1003 go to the base; 1002 is reported as button 2.
    if (id < kRequestButtonId || id > kBuyButtonId) return false;
    ReportAndClose(WM_USERMENU_BUTTON, id - kRequestButtonId + 1, 0);
    return true;
}

void CShowMenuWnd::ReportAndClose(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The object stays (the menu owns it); its window, the entries and the
    // sub-levels go.
    if (m_pRoot->m_pOwner != nullptr && m_pRoot->m_pOwner->IsWindow()) m_pRoot->m_pOwner->PostMessage(msg, wParam, lParam);
    DestroyWindow();
}

bool CShowMenuWnd::IsBrowserPage(HWND window) const
{
    if (window == nullptr) return false;
    // Compared with each existing browser's innermost first child, which may lie below the direct
    // children that OnKillFocus lets pass.
    for (const auto* browser : {m_pShowBrowser.get(), m_pLoadBrowser.get()})
        if (browser != nullptr && window == InnermostFirstChild(browser->BrowserWindow())) return true;
    return false;
}

void CShowMenuWnd::OnKillFocus(HWND next)
{
    if (next != nullptr && (next == m_hWnd || ::GetParent(next) == m_hWnd)) return;
    // Focus taken by a browser page is pulled back; only focus going elsewhere reaches the base
    // handler.
    if (IsBrowserPage(next)) {
        ::SetFocus(m_hWnd);
        return;
    }
    CUserMenuWnd::OnKillFocus(next);
}

void CShowMenuWnd::OnDestroy()
{
    // Disconnected while the browser holding the cookie still exists.
    if (m_dwCookie != 0 && m_pShowBrowser != nullptr) m_pShowBrowser->Disconnect(m_dwCookie);
    m_dwCookie = 0;
    m_pShowBrowser.reset();
    // Releasing the children and pictures here lets the next OnCreate make them anew.
    m_pLoadBrowser.reset();
    m_SignView.DestroyWindow();
    m_ToolTip.DestroyWindow();
    for (CSkinButton* button : {&m_btRequest, &m_btGift, &m_btBuy}) button->DestroyWindow();
    for (CSkinImage* image : {&m_ImageLeft, &m_ImageRight, &m_ImageTop, &m_ImageBottom, &m_ImageFlag}) image->Destroy();
    m_bFailed = false;
    CUserMenuWnd::OnDestroy();
}

void CShowMenuWnd::Paint(CDC& dc, const RECT& client)
{
    // Pictures stack downward: top at the origin, left and right under it, bottom under the left,
    // and the flag one pixel below the bottom.
    PaintFrame(dc, client);
    HDC target = dc.GetSafeHdc();
    int topHeight = m_ImageTop.GetHeight(), leftHeight = m_ImageLeft.GetHeight();
    int bottomHeight = m_ImageBottom.GetHeight();
    m_ImageTop.AlphaDrawImage(target, 0, 0, m_ImageTop.GetWidth(), topHeight, 0, 0, kMagenta);
    m_ImageLeft.Draw(target, 0, topHeight);
    // Aligned to the top's right edge: a 20-wide right picture under a 460-wide top starts at x
    // 440.
    m_ImageRight.Draw(target, m_ImageTop.GetWidth() - m_ImageRight.GetWidth(), topHeight);
    m_ImageBottom.Draw(target, 0, topHeight + leftHeight);
    m_ImageFlag.AlphaDrawImage(target, 0, topHeight + leftHeight + bottomHeight + 1, m_ImageFlag.GetWidth(),
                               m_ImageFlag.GetHeight(), 0, 0, kMagenta);

    {
        CTextStyle style(dc);
        dc.DrawText("会员资历：", kLevelLabelRect, DT_SINGLELINE | DT_VCENTER);
        const tagRoomUserRecord* user = m_pRoot->GetUserData();
        int level = user != nullptr ? user->cbMemberLevel : 0;
        // Level 0 or no record draws no picture but still prints its number; level 3 draws picture
        // 2 at (77, 370).
        if (level > 0 && m_pRoot->GetLevelImageList() != nullptr)
            m_pRoot->GetLevelImageList()->Draw(target, level - 1, kLevelPictureAt);
        char levelText[16];
        std::snprintf(levelText, sizeof(levelText), "%d级", level);
        // Moved 82 to the right of the label: 15..70 becomes 97..152.
        RECT levelRect = kLevelLabelRect;
        ::OffsetRect(&levelRect, kLevelTextShift, 0);
        dc.DrawText(levelText, levelRect, DT_SINGLELINE | DT_VCENTER);
    }
    PaintEntries(dc);
}
