/*
 * Implements the plaza view dialog: the game tree on the left under a user panel, a splitter, and
 * a web tool bar over the portal browser on the right. The view also hosts the login window, the
 * place check box and its popup, and the user picture browsers. Window messages first go to the
 * windowless controls (the check box), then to commands, then to the dialog. Sizing and splitter
 * moves meet in RectifyControl, which uses PlazaLayout to place every child in one deferred batch
 * and then lays out the frame's tab bar. The view is also the logon packet reader's host, the
 * tree's click sink and the mobile edition's event target. It keeps the picture's loading, loaded
 * and error state, which browser events update.
 */
#include "PlazaViewItem.h"

#include "BoundedText.h"
#include "ByteReader.h"
#include "CityPlace.h"
#include "DC.h"
#include "GameFrame.h"
#include "GamehubIds.h"
#include "ListKind.h"
#include "ListServer.h"
#include "MemDC.h"
#include "PlazaLayout.h"
#include "PortalAddress.h"
#include "ServerItemHold.h"
#include "ServerListManager.h"
#include "ShellHelpers.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinMenu.h"
#include "SkinUi.h"
#include "TreeChoice.h"
#include "WinApp.h"

#include <commctrl.h>
#include <exdisp.h>
#include <exdispid.h>
#include <ocidl.h>

#include <algorithm>
#include <cstring>

namespace {

// The room the text of the place check box takes right of its box.
constexpr int kCityCheckText = 64;
constexpr COLORREF kFrameColour = RGB(80, 80, 80), kPictureFrameColour = RGB(107, 82, 154);
// Colour key passed with the panel's border caps when they are drawn.
constexpr COLORREF kPanelKey = RGB(255, 0, 255);
// The portal browser's frame reaches over the web tool bar above it.
constexpr int kToolBarOverBrowser = 23;
// Command IDs of the web tool bar buttons.
constexpr UINT IDC_WEB_BACK = 1130, IDC_WEB_REFRESH = 1131, IDC_WEB_HOME = 1132, IDC_WEB_FORWARD = 1133,
               IDC_WEB_STOP = 1134;
// Command IDs of the three user panel buttons, in the layout's left-to-right order.
constexpr UINT IDC_PICTURE_REFRESH = 1168, IDC_PICTURE_SHOW = 1169, IDC_PICTURE_VISUALIZE = 1170;
// The mobile edition, a program of its own below the program folder.
constexpr const char* kMobileFolder = "TaloriaMobile";
constexpr const char* kMobileProgram = "TaloriaMobile.exe";
constexpr const char* kMobileTitle = "澄岚掌上游戏";

std::string Portal(const char* page)
{
    // Example: Portal("/show") gives kPortalAddress followed by "/show".
    return std::string(kPortalAddress) + page;
}

std::string PlazaResource(const char* relative)
{
    return CSkinAttribute::ResourcePath(relative);
}

// A 32-bit argument of an event, also when it is passed by reference.
bool LongArgument(const VARIANT& argument, long& value)
{
    const VARIANT* v = &argument;
    // Only one level of by-reference VARIANT is unwrapped.
    if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal != nullptr) v = v->pvarVal;
    switch (v->vt) {
    case VT_I4: value = v->lVal; return true;
    case VT_UI4: value = long(v->ulVal); return true;
    case VT_INT: value = v->intVal; return true;
    // A by-reference long is read only through a non-null pointer; other types leave value
    // untouched and return false.
    case VT_I4 | VT_BYREF: return v->plVal != nullptr && ((value = *v->plVal), true);
    default: return false;
    }
}

}  // namespace

// The packet reader writes into the global logon record and server list and calls back into this
// view as its host.
CPlazaViewItem::CPlazaViewItem(CGameFrame& frame)
    : CDialog(IDD_PLAZA_VIEW), m_Frame(frame),
      m_LogonPackets(g_GlobalUnits.GetLogonUserData(), g_GlobalUnits.GetServerListManager(), *this)
{
}

CPlazaViewItem::~CPlazaViewItem() = default;

bool CPlazaViewItem::Create(HWND frame)
{
    return CDialog::Create(frame);
}

void* CPlazaViewItem::QueryInterface(const IID& iid, DWORD version)
{
    // Only IViewItem and ILobbyWndSink are served.
    return QueryServedInterface<IViewItem, ILobbyWndSink>(this, iid, version);
}

BOOL CPlazaViewItem::OnInitDialog()
{
    // 1. The browsers; the view works without them.
    try {
        // Any exception from browser creation is swallowed; the pointer and window checks
        // elsewhere cover browsers that were not made.
        CreateBrowsers();
    } catch (...) {
    }
    // 2. The place check box, in the windowless controls.
    RECT box{CITY_CHECK_AT.x, CITY_CHECK_AT.y, CITY_CHECK_AT.x, CITY_CHECK_AT.y};
    m_CityCheck.Create(&m_GUIControl, "我的位置：", box, true, IDC_PLAZA_CITY_CHECK);
    m_CityCheck.SetTextStyle(CSkinAttribute::m_DefaultFont.GetSafeHandle(), RGB(0, 0, 0));
    m_CityCheck.SetCheckImage(PlazaResource("\\logon\\check.png").c_str(), kCityCheckText);
    // WindowProc forwards messages to the windowless controls only once this handle is set.
    m_GUIControl.SetWindowHandle(m_hWnd);
    // 3. The game tree.
    if (m_ServerListView.Create(WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 0, 0}, m_hWnd, IDC_PLAZA_SERVER_TREE))
        m_ServerListView.InitTreeView(this, &g_GlobalUnits.GetServerListManager());
    // 4. The login window.
    auto* host = static_cast<IUnknownEx*>(QueryInterface(IUnknownEx::kId, INTERFACE_VERSION));
    // The login window gets this view's IUnknownEx, so it can reach the view through
    // QueryInterface.
    m_pLoginWndSink = InitLoginWnd(host);
    // 5. The splitter, at its least place until the first layout, with its
    // button showing that the list is open.
    const RECT bar{PLAZA_SPLITTER_LEAST, 0, PLAZA_SPLITTER_LEAST + PLAZA_SPLITTER_WIDTH, 0};
    // The bar starts with zero height; RectifyControl, which does nothing until the splitter has a
    // window, gives it its real place.
    if (m_Splitter.Create(SPLIT_BUTTON | SPLIT_EXPANDED, bar, m_hWnd, IDC_PLAZA_SPLITTER)) m_Splitter.EnableTrack(true);
    // 6., 7. The web tool bar, the user panel and its buttons.
    CreateWebToolBar();
    m_ImageBorderLeft.LoadFromFile(PlazaResource("\\UserInfo\\BorderLeft.bmp").c_str());
    m_ImageBorderMid.LoadFromFile(PlazaResource("\\UserInfo\\BorderMid.bmp").c_str());
    m_ImageBorderRight.LoadFromFile(PlazaResource("\\UserInfo\\BorderRightt.bmp").c_str());
    CreatePanelButtons();
    // 8. The mobile edition's events.
    SetupService(this);
    // FALSE tells the dialog manager not to set the default focus.
    return FALSE;
}

void CPlazaViewItem::CreateBrowsers()
{
    m_pHtmlBrower = std::make_unique<CHtmlBrower>();
    // A portal browser that fails to create is released, so a null m_pHtmlBrower means no portal
    // browser everywhere else.
    if (m_pHtmlBrower->Create(m_hWnd, RECT{0, 0, 0, 0}, IDC_PLAZA_PORTAL_BROWSER)) m_pHtmlBrower->SetSilent(true);
    else m_pHtmlBrower.reset();
    if (m_PictureBrowser.Create(m_hWnd, RECT{0, 0, 0, 0}, IDC_PLAZA_PICTURE, true)) m_PictureBrowser.SetSilent(true);
    if (m_LoadingBrowser.Create(m_hWnd, RECT{0, 0, 0, 0}, IDC_PLAZA_PICTURE_LOADING, true))
        m_LoadingBrowser.SetSilent(true);
    // Events are connected only for the picture browser; the loading browser and the portal raise
    // nothing here.
    ConnectPictureEvents();
}

namespace {

// The control's DWebBrowserEvents2 connection point (a reference for the
// caller), or null.
IConnectionPoint* BrowserEventPoint(IWebBrowser2* browser)
{
    IConnectionPointContainer* container = nullptr;
    if (browser == nullptr ||
        FAILED(browser->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))))
        return nullptr;
    IConnectionPoint* point = nullptr;
    // The container is released on both paths. The point, when found, keeps the reference that the
    // caller releases.
    if (FAILED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point))) point = nullptr;
    container->Release();
    return point;
}

}  // namespace

void CPlazaViewItem::ConnectPictureEvents()
{
    IConnectionPoint* point = BrowserEventPoint(m_PictureBrowser.GetBrowser());
    if (point == nullptr) return;
    DWORD cookie = 0;
    // The cookie is kept only on success, so 0 means not connected and DisconnectPictureEvents
    // does nothing.
    if (SUCCEEDED(point->Advise(&m_BrowserEvents, &cookie))) m_dwBrowserCookie = cookie;
    point->Release();
}

void CPlazaViewItem::DisconnectPictureEvents()
{
    if (m_dwBrowserCookie == 0) return;
    IConnectionPoint* point = BrowserEventPoint(m_PictureBrowser.GetBrowser());
    if (point != nullptr) {
        point->Unadvise(m_dwBrowserCookie);
        point->Release();
    }
    // The cookie is cleared even when the point can no longer be found.
    m_dwBrowserCookie = 0;
}

void CPlazaViewItem::CreateWebToolBar()
{
    // The background is loaded before the bar exists and is kept even if Create fails.
    m_WebToolBar.LoadBackImage(PlazaResource("\\MainWnd\\web\\bg.bmp").c_str(), false);
    if (!m_WebToolBar.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, m_hWnd)) return;
    m_WebToolBar.SetItemSpace(15);
    m_WebToolBar.SetMargins(10, 1, 0, 0);
    const struct {
        UINT id;
        const char* image;
        int frames;
        const char* tip;
    } items[] = {{IDC_WEB_BACK, "\\MainWnd\\web\\web_pre.png", 4, "后退"},
                 {IDC_WEB_FORWARD, "\\MainWnd\\web\\web_next.png", 4, "前进"},
                 {IDC_WEB_STOP, "\\MainWnd\\web\\web_stop.png", 3, "停止"},
                 {IDC_WEB_REFRESH, "\\MainWnd\\web\\web_updt.png", 3, "刷新"},
                 {IDC_WEB_HOME, "\\MainWnd\\web\\web_home.png", 3, "主页"}};
    // Buttons are added in array order: back, forward, stop, refresh, home. Each has 4 or 3 image
    // frames.
    for (const auto& item : items)
        m_WebToolBar.AddToolItem(int(item.id), item.frames, PlazaResource(item.image).c_str(), item.tip, TOOL_STYLE_BACKGROUND);
}

void CPlazaViewItem::CreatePanelButtons()
{
    const struct {
        CSkinButton* button;
        UINT id;
        const char* image;
    } buttons[] = {{&m_btRefresh, IDC_PICTURE_REFRESH, "\\UserInfo\\Refresh_button.bmp"},
                   {&m_btShow, IDC_PICTURE_SHOW, "\\UserInfo\\Show_button.bmp"},
                   {&m_btVisualize, IDC_PICTURE_VISUALIZE, "\\UserInfo\\Visualize_button.bmp"}};
    // The buttons are created without WS_VISIBLE; RectifyControl shows them once they have a size.
    for (const auto& b : buttons)
        if (b.button->Create("", WS_CHILD, RECT{0, 0, 0, 0}, m_hWnd, b.id))
            b.button->SetButtonImage(PlazaResource(b.image).c_str(), true, false, 0);
}

LRESULT CPlazaViewItem::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // A message the windowless controls consume goes no further.
    if (m_GUIControl.GetWindowHandle() != nullptr && m_GUIControl.OnWndMsg(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    // Posted by the city popup: 1 shows the place, 0 hides it.
    case WM_CITY_DISPLAY_CHOSEN: SetCityDisplay(wParam != 0); return 0;
    // Printing reuses the normal painting on the given DC.
    case WM_PRINTCLIENT: PaintView(HDC(wParam)); return 0;
    default: break;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

bool CPlazaViewItem::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    // A click on the check box stores the new state in the logon record as 1 or 0.
    case IDC_PLAZA_CITY_CHECK: g_GlobalUnits.GetLogonUserData().cbCityDisplay = m_CityCheck.GetCheck() ? 1 : 0; return true;
    case IDC_PLAZA_SPLITTER: OnSplitterNotify(code); return true;
    case IDC_WEB_BACK:
    case IDC_WEB_FORWARD:
    case IDC_WEB_STOP:
    case IDC_WEB_REFRESH:
    case IDC_WEB_HOME: OnPortalCommand(id); return true;
    case IDC_PICTURE_REFRESH:
        // Refresh is ignored while the picture is off.
        if (m_bShowPicture) NavigatePicture();
        return true;
    case IDC_PICTURE_SHOW: OpenSignedOnPage("/show"); return true;
    case IDC_PICTURE_VISUALIZE: OpenSignedOnPage("/shop/gamerole.aspx"); return true;
    default: break;
    }
    return CDialog::OnCommand(id, code, control);
}

void CPlazaViewItem::OnPortalCommand(UINT id)
{
    // The tool bar has no effect without a portal browser.
    if (m_pHtmlBrower == nullptr) return;
    if (id == IDC_WEB_HOME) {
        m_pHtmlBrower->Navigate(Portal("/PlazaStart/PlazaStart.aspx").c_str());
        return;
    }
    if (id == IDC_WEB_STOP) {
        m_pHtmlBrower->Stop();
        return;
    }
    IWebBrowser2* browser = m_pHtmlBrower->GetBrowser();
    if (browser == nullptr) return;
    // Back, forward and refresh go through the IWebBrowser2 interface; home and stop go through
    // the wrapper.
    if (id == IDC_WEB_BACK) browser->GoBack();
    else if (id == IDC_WEB_FORWARD) browser->GoForward();
    else browser->Refresh();
}

void CPlazaViewItem::OpenSignedOnPage(const char* page)
{
    const tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
    // The page is opened through a sign-on link built from the user ID, the token and the portal
    // page.
    HubOpenUrl(PortalSignOnLink(user.dwUserID, user.szToken, Portal(page)).c_str());
}

void CPlazaViewItem::SetCityDisplay(bool show)
{
    m_CityCheck.SetCheck(show);
    g_GlobalUnits.GetLogonUserData().cbCityDisplay = show ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Frame services

bool CPlazaViewItem::NavigateBanner(const char* address, bool enable)
{
    // Without a portal browser nothing is loaded and false is returned.
    if (m_pHtmlBrower == nullptr) return false;
    m_pHtmlBrower->Navigate(address);
    // A false enable only skips this step; it does not disable the browser.
    if (enable) m_pHtmlBrower->EnableBrowser(true);
    return true;
}

void CPlazaViewItem::EnableBanner(bool enable)
{
    if (m_pHtmlBrower != nullptr) m_pHtmlBrower->EnableBrowser(enable);
}

void CPlazaViewItem::ShowUserPicture(bool show)
{
    // Repeating the current state does nothing and skips the relayout.
    if (show == m_bShowPicture) return;
    m_bShowPicture = show;
    if (show) {
        NavigatePicture();
    } else {
        // Both browsers are hidden directly; RectifyControl no longer touches them while the
        // picture is off.
        m_PictureBrowser.ShowWindow(SW_HIDE);
        m_LoadingBrowser.ShowWindow(SW_HIDE);
    }
    RECT client = GetClientRect();
    RectifyControl(client.right, client.bottom);
}

void CPlazaViewItem::NavigatePicture()
{
    const tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
    // Both flags are reset first, so the next layout shows the loading page until the picture page
    // completes.
    m_bPictureError = false;
    m_bPictureLoaded = false;
    char address[512];
    // The local loading page is given type=0 and an empty error.
    FormatGbk(address, sizeof(address), "file:///%s\\show\\LoadShow.htm?size=1&gender=%d&type=0&error=",
              g_GlobalUnits.GetResDirectory().c_str(), int(user.cbGender));
    NavigatePictureBrowser(IDC_PLAZA_PICTURE_LOADING, address);
    FormatGbk(address, sizeof(address), "%s/PlazaStart/UserShow.aspx?userid=%ld&size=1", kPortalAddress,
              long(user.dwUserID));
    NavigatePictureBrowser(IDC_PLAZA_PICTURE, address);
    RECT client = GetClientRect();
    // The relayout shows the loading browser at the picture rectangle.
    RectifyControl(client.right, client.bottom);
}

void CPlazaViewItem::NavigatePictureBrowser(UINT id, const std::string& address)
{
    (id == IDC_PLAZA_PICTURE_LOADING ? m_strLoadingAddress : m_strPictureAddress) = address;
    CWebBrowser& browser = GetPictureBrowser(id);
    if (browser.GetSafeHwnd() != nullptr) browser.Navigate(address.c_str());
}

void CPlazaViewItem::OnDocumentComplete()
{
    // After an error the error page stays up, and later completions do not replace it.
    if (m_bPictureError) return;
    m_bPictureLoaded = true;
    // The picture page takes the loading page's place, while the picture is shown.
    if (!m_bShowPicture || m_PictureBrowser.GetSafeHwnd() == nullptr) return;
    // The loading browser's current rectangle, mapped into client coordinates, is used; the fixed
    // picture rectangle is the fallback when the loading browser has no window.
    RECT at = PLAZA_PICTURE_RECT;
    if (m_LoadingBrowser.GetSafeHwnd() != nullptr) {
        ::GetWindowRect(m_LoadingBrowser.GetSafeHwnd(), &at);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&at), 2);
        m_LoadingBrowser.ShowWindow(SW_HIDE);
    }
    SetWindowPos(m_PictureBrowser.GetSafeHwnd(), nullptr, at.left, at.top, RectWidth(at), RectHeight(at),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CPlazaViewItem::OnNavigateError(long status)
{
    // The error flag keeps OnDocumentComplete from bringing the failed picture page forward.
    m_bPictureError = true;
    m_bPictureLoaded = false;
    char address[512];
    // The status goes out as unsigned hex; for example, 404 becomes error=194.
    FormatGbk(address, sizeof(address), "file:///%s\\show\\LoadShow.htm?size=1&gender=%d&type=1&error=%lx",
              g_GlobalUnits.GetResDirectory().c_str(), int(g_GlobalUnits.GetLogonUserData().cbGender),
              static_cast<unsigned long>(status));
    NavigatePictureBrowser(IDC_PLAZA_PICTURE_LOADING, address);
}

HRESULT CPlazaViewItem::CBrowserEvents::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != DIID_DWebBrowserEvents2) return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    return S_OK;
}

HRESULT CPlazaViewItem::CBrowserEvents::GetTypeInfoCount(UINT* count)
{
    // Reports no type information; callers dispatch by DISPID only.
    if (count != nullptr) *count = 0;
    return S_OK;
}

HRESULT CPlazaViewItem::CBrowserEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info != nullptr) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CPlazaViewItem::CBrowserEvents::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                               EXCEPINFO*, UINT*)
{
    if (id == DISPID_DOCUMENTCOMPLETE) {
        m_View.OnDocumentComplete();
    } else if (id == DISPID_NAVIGATEERROR) {
        // Arguments come last first: (pDisp, URL, Frame, StatusCode, Cancel).
        long status = 0;
        // Arguments are stored in reverse order, so with 5 arguments the status code is rgvarg[1].
        // Fewer arguments leave the status at 0.
        if (params != nullptr && params->rgvarg != nullptr && params->cArgs >= 5)
            LongArgument(params->rgvarg[params->cArgs - 4], status);
        m_View.OnNavigateError(status);
    }
    // Every other event is ignored, and S_OK is always returned.
    return S_OK;
}

// ---------------------------------------------------------------------------
// Layout

void CPlazaViewItem::OnSize(UINT, int cx, int cy)
{
    RectifyControl(cx, cy);
}

void CPlazaViewItem::RectifyControl(int cx, int cy)
{
    if (!IsWindow() || m_Splitter.GetSafeHwnd() == nullptr) return;
    tagPlazaLayoutIn in{};
    in.cx = cx;
    in.cy = cy;
    in.bCollapsed = m_bListHidden;
    // The user panel's height is the middle border image's height.
    in.nPanelHeight = m_ImageBorderMid.GetHeight();
    CSkinButton* buttons[PLAZA_PANEL_BUTTONS] = {&m_btRefresh, &m_btShow, &m_btVisualize};
    for (int i = 0; i < PLAZA_PANEL_BUTTONS; ++i) {
        RECT rect{};
        // A button without a window counts as zero-sized.
        if (buttons[i]->GetSafeHwnd() != nullptr) ::GetWindowRect(buttons[i]->GetSafeHwnd(), &rect);
        in.szButton[i] = SIZE{RectWidth(rect), RectHeight(rect)};
    }
    RECT bar{};
    ::GetWindowRect(m_Splitter.GetSafeHwnd(), &bar);
    // The splitter's current left edge, in client coordinates, is the current place it keeps
    // unless it must move.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&bar), 2);
    // The first layout (width still 0), and any layout at an unchanged width, keep the bar where
    // it stands.
    const bool newWidth = m_nLayoutWidth != 0 && m_nLayoutWidth != cx;
    const tagPlazaSplit split = PlazaSplitterPlace(cx, bar.left, newWidth, m_bListHidden);
    in.nSplitterLeft = split.nLeft;
    tagPlazaLayout layout{};
    // A zero-sized layout returns here without recording the width or touching the range.
    if (!LayoutPlaza(in, layout)) return;
    m_nLayoutWidth = cx;
    m_Splitter.SetSplitterRange(split.nRangeMin, split.nRangeMax);

    // The 12 is only a size hint for the batch. If any DeferWindowPos fails, the batch becomes
    // null, the remaining places are skipped and the batch is not ended.
    HDWP batch = BeginDeferWindowPos(12);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    auto place = [&](HWND window, const RECT& at, UINT extra) {
        if (batch != nullptr && window != nullptr)
            batch = DeferWindowPos(batch, window, nullptr, at.left, at.top, RectWidth(at), RectHeight(at), flags | extra);
    };
    // Hiding keeps each window's size and place.
    auto hide = [&](HWND window) { place(window, RECT{}, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW); };
    HWND picture = m_PictureBrowser.GetSafeHwnd(), loading = m_LoadingBrowser.GetSafeHwnd();
    if (m_bListHidden) {
        for (CSkinButton* button : buttons) hide(button->GetSafeHwnd());
        hide(picture);
        hide(loading);
    } else {
        for (int i = 0; i < PLAZA_PANEL_BUTTONS; ++i)
            place(buttons[i]->GetSafeHwnd(), layout.rcButtons[size_t(i)], SWP_SHOWWINDOW);
        if (m_bShowPicture) {
            // Only one picture browser shows at a time: the loading page until the picture is
            // loaded, then the picture page.
            place(m_bPictureLoaded ? picture : loading, PLAZA_PICTURE_RECT, SWP_SHOWWINDOW);
            hide(m_bPictureLoaded ? loading : picture);
        }
    }
    place(m_Splitter.GetSafeHwnd(), layout.rcSplitter, 0);
    place(m_ServerListView.GetSafeHwnd(), layout.rcTree, 0);
    place(m_WebToolBar.GetSafeHwnd(), layout.rcToolBar, 0);
    if (m_pHtmlBrower != nullptr) place(m_pHtmlBrower->GetSafeHwnd(), layout.rcBrowser, 0);
    if (batch != nullptr) EndDeferWindowPos(batch);
    // The frames and the user panel are painted by the view itself around its children, so the
    // whole client area is repainted after a move.
    Invalidate();
    // The frame's tab bar starts just right of the splitter.
    m_Frame.LayoutTabButtons(layout.nTabsLeft);
}

void CPlazaViewItem::OnSplitterNotify(UINT code)
{
    if (code == SPLIT_NOTIFY_CLICK) {
        m_bListHidden = !m_bListHidden;
        UINT style = m_Splitter.GetSplitStyle();
        // The splitter's style flags follow the list: collapsed while hidden, expanded while
        // shown.
        if (m_bListHidden) style = (style & ~SPLIT_EXPANDED) | SPLIT_COLLAPSED;
        else style = (style | SPLIT_EXPANDED) & ~SPLIT_COLLAPSED;
        m_Splitter.SetSplitStyle(style);
    } else if (code != SPLIT_NOTIFY_MOVED) {
        return;
    }
    RECT client = GetClientRect();
    RectifyControl(client.right, client.bottom);
}

// ---------------------------------------------------------------------------
// Painting

void CPlazaViewItem::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    PaintView(dc);
    EndPaint(m_hWnd, &paint);
}

void CPlazaViewItem::PaintView(HDC dc)
{
    CDC target(dc);
    auto frameAround = [&](HWND window, int left, int top, int right, int bottom) {
        if (window == nullptr) return;
        RECT rect;
        ::GetWindowRect(window, &rect);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        // Each frame is grown outward around its window. The browser's frame reaches 23 pixels up
        // so that it also encloses the tool bar.
        rect = RECT{rect.left - left, rect.top - top, rect.right + right, rect.bottom + bottom};
        target.FrameRect(rect, kFrameColour);
    };
    if (m_pHtmlBrower != nullptr) frameAround(m_pHtmlBrower->GetSafeHwnd(), 1, kToolBarOverBrowser, 1, 1);
    // The collapsed list has no room: no frame either.
    if (!m_bListHidden) frameAround(m_ServerListView.GetSafeHwnd(), 1, 1, 1, 1);
    if (!m_bListHidden && m_Splitter.GetSafeHwnd() != nullptr) {
        RECT bar;
        ::GetWindowRect(m_Splitter.GetSafeHwnd(), &bar);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&bar), 2);
        // The panel spans from x 0 to the splitter and is as tall as the middle border image; an
        // empty image height draws nothing.
        const RECT panel{0, 0, bar.left, std::max<LONG>(m_ImageBorderMid.GetHeight(), 0)};
        if (!IsRectEmpty(&panel)) {
            CMemDC memory(&target, &panel);
            DrawUserPanel(memory.m_hDC, panel);
            // The panel is drawn off-screen, then copied to the screen in one BitBlt.
            BitBlt(dc, panel.left, panel.top, RectWidth(panel), RectHeight(panel), memory.m_hDC, panel.left, panel.top,
                   SRCCOPY);
        }
    }
}

void CPlazaViewItem::DrawUserPanel(HDC dc, const RECT& area)
{
    const int leftWidth = m_ImageBorderLeft.GetWidth(), rightWidth = m_ImageBorderRight.GetWidth();
    const int height = RectHeight(area);
    if (!m_ImageBorderMid.IsNull()) {
        // The middle image is stretched between the left and right caps; when the caps meet or
        // overlap, it is skipped.
        RECT middle{area.left + leftWidth, area.top, area.right - rightWidth, area.bottom};
        if (!IsRectEmpty(&middle)) m_ImageBorderMid.StretchDraw(dc, middle);
    }
    if (!m_ImageBorderLeft.IsNull())
        m_ImageBorderLeft.AlphaDrawImage(dc, area.left, area.top, leftWidth, height, 0, 0, kPanelKey);
    if (!m_ImageBorderRight.IsNull())
        m_ImageBorderRight.AlphaDrawImage(dc, area.right - rightWidth, area.top, rightWidth, height, 0, 0, kPanelKey);
    CDC panel(dc);
    RECT picture = PLAZA_PICTURE_RECT;
    // The frame lies 2 pixels outside the picture: {10, 10, 86, 104}.
    InflateRect(&picture, 2, 2);
    panel.FrameRect(picture, kPictureFrameColour);

    const tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
    // Text is drawn only after the account data has set a user ID; empty lines, such as an unknown
    // place, are skipped.
    if (user.dwUserID != 0) {
        panel.SetBkMode(TRANSPARENT);
        panel.SetTextColor(RGB(0, 0, 0));
        HGDIOBJ old = panel.SelectObject(CSkinAttribute::m_DefaultFont.GetSafeHandle());
        for (const tagPanelLine& line : PlazaPanelLines(user))
            if (!line.strText.empty())
                panel.DrawText(line.strText.c_str(), line.rcText,
                               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        panel.SelectObject(old);
    }
    // The windowless check box is drawn last, over the panel.
    m_GUIControl.OnDraw(dc, &area);
}

bool CPlazaViewItem::OnEraseBkgnd(HDC dc)
{
    RECT client = GetClientRect();
    // The brush is created and deleted on every erase.
    HBRUSH brush = CreateSolidBrush(GetSkinColor(0, 0));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    return true;
}

// ---------------------------------------------------------------------------
// Login window and logon

void CPlazaViewItem::ShowPlaceDisplay()
{
    POINT origin{0, 0};
    // The view's client origin in screen coordinates lets PlaceCityDisplay turn the check box
    // position into popup coordinates.
    ClientToScreen(m_hWnd, &origin);
    tagCityPlacement place = PlaceCityDisplay(g_GlobalUnits.GetLogonUserData().cbCityDisplay,
                                              m_CityCheck.GetControlRect(), origin, m_Frame.GetWindowRect());
    if (!place.bShowPopup) {
        m_CityCheck.SetCheck(place.bChecked);
        return;
    }
    // The popup is owned by this view; if its creation fails, the check box is left as it is.
    if (m_CityDrift.CreateCityDrift(m_hWnd)) m_CityDrift.ShowCityDrift(place.rcPanel, place.rcWindow);
}

void CPlazaViewItem::OnDestroy()
{
    // Browser events are disconnected first, while the picture browser still exists.
    DisconnectPictureEvents();
    SetupService(nullptr);
    // The list's items name nodes of the tree that goes now: a list still
    // bound to the tree is emptied and unbound.
    CServerListManager& list = g_GlobalUnits.GetServerListManager();
    // The list is emptied and unbound only if it is still bound to this view's tree.
    if (list.GetListSink() == &m_ServerListView) {
        list.ClearAllItems(false);
        list.SetListSink(nullptr);
        list.ClearAllItems(false);
    }
    HideLoginWnd(1);
    // The login window is hidden, then freed, and its sink is dropped so nothing calls into it
    // later.
    FreeLoginWnd();
    m_pLoginWndSink = nullptr;
    CDialog::OnDestroy();
}

bool CPlazaViewItem::OnLoginWndEvent(WORD event)
{
    switch (event) {
    case LOGIN_WND_EVENT_CLOSED:
        // The login window is inside its own handler: the main window closes
        // after it has returned, not under it.
        m_Frame.PostMessage(WM_CLOSE);
        break;
    case LOGIN_WND_EVENT_LOGGED_ON:
        // A successful logon makes the frame show the main window.
        m_Frame.ShowMainFrame(true);
        break;
    default: break;
    }
    return true;
}

bool CPlazaViewItem::OnLogonPacket(WORD main, WORD sub, void* data, WORD size)
{
    // Every logon packet goes to the reader; its false refuses the packet.
    return m_LogonPackets.OnLogonPacket(main, sub, data, size);
}

IServerListSink* CPlazaViewItem::GetListSink()
{
    // Asked at an account data that finds the list without its home entry:
    // from then on the tree shows the rooms' online counts.
    m_ServerListView.SetShowOnline(true);
    return &m_ServerListView;
}

bool CPlazaViewItem::LoadUserProfile()
{
    // The companion session is started before the profile is loaded, and the profile load's result
    // is returned.
    g_GlobalUnits.StartCompanionSession();
    return g_GlobalOption.LoadUserProfile();
}

void CPlazaViewItem::LookUpPlace(DWORD address, char* place, std::size_t size)
{
    g_GlobalUnits.GetIPLocation(address, place, size);
}

bool CPlazaViewItem::ExpandServerList()
{
    return g_GlobalUnits.ExpandServerList();
}

void CPlazaViewItem::OnLogonFinished(const char* account)
{
    // The login window hides itself and asks for the frame, which is shown
    // before the place choice is placed over it.
    if (m_pLoginWndSink != nullptr) m_pLoginWndSink->OnLogonFinish(account);
    ShowPlaceDisplay();
}

// ---------------------------------------------------------------------------
// The game tree

std::string CPlazaViewItem::MobileProgramPath()
{
    // The path is the work folder, then the mobile folder, then the program file.
    return g_GlobalUnits.GetWorkDirectory() + "\\" + kMobileFolder + "\\" + kMobileProgram;
}

bool CPlazaViewItem::OnTreeLeftClick(CListItem* item, HTREEITEM, CSkinTreeCtrl*)
{
    // The mobile edition counts as installed when its program file exists.
    const bool installed = GetFileAttributesA(MobileProgramPath().c_str()) != INVALID_FILE_ATTRIBUTES;
    const tagTreeChoice choice = TreeLeftClickChoice(item, installed);
    const tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
    switch (choice.nAction) {
    case enTreeAction::Navigate: NavigateBanner(choice.strPage.c_str(), choice.bEnableBrowser); break;
    case enTreeAction::NavigateSignedOn:
        NavigateBanner(PortalSignOnLink(user.dwUserID, user.szToken, choice.strPage).c_str(), true);
        break;
    case enTreeAction::StartMobile: StartService(g_GlobalUnits.GetWorkDirectory().c_str()); break;
    case enTreeAction::DownloadMobile: g_GlobalUnits.DownloadGame(kMobileProgram, kMobileTitle, KIND_ID_MOBILE, 0); break;
    // A click with no action reports the click as unhandled.
    case enTreeAction::None: return false;
    }
    return true;
}

bool CPlazaViewItem::OnTreeRightClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree)
{
    // Without a tree, the node counts as collapsed.
    const bool expanded = tree != nullptr && m_ServerListView.IsNodeExpanded(node);
    const std::vector<tagTreeMenuItem> items = TreeMenuItems(item, expanded);
    // An item with no menu entries reports the right click as unhandled.
    if (items.empty()) return false;
    UINT command = 0;
    // The menu's loop runs the rooms' packets: one may remove this room,
    // whose item the command below still reads.
    const CServerItemHold hold(g_GlobalUnits.GetServerListManager(), item);
    {
        CSkinMenu menu;
        menu.CreatePopupMenu();
        for (const tagTreeMenuItem& entry : items) menu.AppendMenuA(MF_STRING, entry.nCommand, entry.strText.c_str());
        POINT cursor;
        GetCursorPos(&cursor);
        // The menu closes when the user clicks elsewhere only while the owner
        // is the foreground window.
        SetForegroundWindow(m_hWnd);
        // The selected command comes back as the return value, and 0 means the menu was dismissed.
        command = menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, m_hWnd);
    }
    // The command runs after the menu is gone, while the hold still keeps the item.
    if (command != 0) OnTreeMenuCommand(command, item, node);
    return true;
}

void CPlazaViewItem::OnTreeMenuCommand(UINT command, CListItem* item, HTREEITEM node)
{
    if (item == nullptr) return;
    switch (command) {
    case IDM_TREE_DOWNLOAD:
        // Each command checks the item's genre before the cast, so a mismatched item does nothing.
        if (item->GetItemGenre() == ItemGenre_Server) m_Frame.DownloadGameClient(static_cast<CListServer*>(item));
        break;
    case IDM_TREE_EXPAND:
        if (item->GetItemGenre() == ItemGenre_Kind && node != nullptr) {
            // Expand toggles: an expanded kind is collapsed, and a collapsed kind is expanded.
            g_GlobalUnits.GetServerListManager().ExpandListItem(item, !m_ServerListView.IsNodeExpanded(node));
        }
        break;
    case IDM_TREE_RULES:
        if (item->GetItemGenre() == ItemGenre_Kind)
            NavigateBanner(GameRulePage(static_cast<CListKind*>(item)->GetItemRecord()->wKindID).c_str(), true);
        break;
    default: break;
    }
}

bool CPlazaViewItem::OnTreeDoubleClick(CListItem* item, HTREEITEM, CSkinTreeCtrl*)
{
    // A double click enters the first server found under the item; when none is found, nothing
    // happens but the click still counts as handled.
    CListServer* server = FindFirstServerItem(item);
    if (server != nullptr) m_Frame.EnterRoom(server);
    return true;
}

bool CPlazaViewItem::OnTreeItemExpanding(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree)
{
    if (item == nullptr || item->GetItemGenre() != ItemGenre_Kind || tree == nullptr) return false;
    // Kind children are ensured only when a collapsed node opens.
    if (!m_ServerListView.IsNodeExpanded(node))
        g_GlobalUnits.GetServerListManager().EnsureKindChild(node);
    return true;
}

bool CPlazaViewItem::OnQuickJoin(CListItem* item, HTREEITEM, CSkinTreeCtrl*)
{
    CListServer* server = FindFirstServerItem(item);
    if (server == nullptr) {
        // Quick join with no server found tells the user and reports failure.
        SkinMessageBoxA(m_hWnd, "没有找到合适的游戏房间，请手动选择房间！", "游戏大厅", MB_ICONINFORMATION, -1);
        return false;
    }
    m_Frame.EnterRoom(server);
    return true;
}

// ---------------------------------------------------------------------------
// The mobile edition

bool CPlazaViewItem::OnMobileEvent(DWORD, WORD event, const void* data)
{
    CServerListManager& list = g_GlobalUnits.GetServerListManager();
    DWORD count = 0;
    // The mobile library hands its count as 4 bytes, without a size.
    if (event == MOBILE_EVENT_ONLINE && CByteReader(data, sizeof(count)).ReadU32(count)) {
        // The scan runs until no kind is returned and updates only the first kind with the mobile
        // ID.
        for (int i = 0; CListKind* kind = list.GetKindItemAt(i); ++i) {
            if (kind->GetItemRecord()->wKindID != KIND_ID_MOBILE) continue;
            kind->GetItemRecord()->dwOnLineCount = count;
            list.UpdateKindItem(KIND_ID_MOBILE);
            break;
        }
    } else if (event == MOBILE_EVENT_ACCOUNT) {
        const tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
        std::string names(FieldText(user.szAccount));
        // The names are sent NUL-separated, with both NULs counted in the size. For example,
        // account "ab" and room "r" give "ab\0r\0", 5 bytes.
        names.push_back('\0');
        names.append(FieldText(user.szRoomName));
        names.push_back('\0');
        SendDataB(0, 1, 2, names.data(), WORD(names.size()));
    }
    return true;
}
