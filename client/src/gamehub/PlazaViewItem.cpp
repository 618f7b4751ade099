/*
 * The plaza view hosts the login window and passes its events and the login server's packets on.
 * Packets go to the logon reader, which calls back through the private host methods for the
 * profile, the place look-up, the tree's list sink and the end of logon. Tree clicks arrive
 * through the tree sink and can lead to the frame's room entry. Window messages reach the
 * drawn-control layer that holds the place check box first, then the dialog.
 */
#include "PlazaViewItem.h"

#include "CityPlace.h"
#include "GameFrame.h"
#include "GamehubIds.h"
#include "ListKind.h"
#include "ListServer.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "TreeChoice.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// The room the text of the place check box takes right of its box.
constexpr int kCityCheckText = 64;
// The splitter between the tree and the portal page; it stands at its least
// place until the splitter comes to the plaza.
constexpr int kSplitterLeft = 300, kSplitterWidth = 9, kTabsAfterSplitter = 5;
// The user panel over the tree.
constexpr int kPanelHeight = 118;

}  // namespace

// The logon reader gets this view as its host, so its callbacks land in the private host methods
// below. It shares the global logon record and server list.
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
    return QueryServedInterface<IViewItem, ILobbyWndSink>(this, iid, version);
}

BOOL CPlazaViewItem::OnInitDialog()
{
    // The login window is created against the view's own IUnknownEx. The sink it returns is kept
    // so that OnLogonFinished can tell it that logon ended.
    auto* host = static_cast<IUnknownEx*>(QueryInterface(IUnknownEx::kId, INTERFACE_VERSION));
    m_pLoginWndSink = InitLoginWnd(host);
    RECT box{CITY_CHECK_AT.x, CITY_CHECK_AT.y, CITY_CHECK_AT.x, CITY_CHECK_AT.y};
    m_CityCheck.Create(&m_GUIControl, "我的位置：", box, true, IDC_PLAZA_CITY_CHECK);
    m_CityCheck.SetTextStyle(CSkinAttribute::m_DefaultFont.GetSafeHandle(), RGB(0, 0, 0));
    m_CityCheck.SetCheckImage(CSkinAttribute::ResourcePath("\\logon\\check.png").c_str(), kCityCheckText);
    // The control layer gets its window handle only now; until then WindowProc skips it, so
    // messages during creation reach the dialog alone.
    m_GUIControl.SetWindowHandle(m_hWnd);
    // The tree starts with an empty rectangle and OnSize places it. Its click and expansion events
    // come back to this view.
    if (m_ServerListView.Create(WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 0, 0}, m_hWnd, IDC_PLAZA_SERVER_TREE))
        m_ServerListView.InitTreeView(this, &g_GlobalUnits.GetServerListManager());
    return FALSE;
}

LRESULT CPlazaViewItem::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_GUIControl.GetWindowHandle() != nullptr && m_GUIControl.OnWndMsg(msg, wParam, lParam, &result)) return result;
    if (msg == WM_CITY_DISPLAY_CHOSEN) {
        SetCityDisplay(wParam != 0);
        return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

bool CPlazaViewItem::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_PLAZA_CITY_CHECK) {
        // A click on the box writes its new state straight into the logged-on user's record as 1
        // or 0.
        g_GlobalUnits.GetLogonUserData().cbCityDisplay = m_CityCheck.GetCheck() ? 1 : 0;
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CPlazaViewItem::SetCityDisplay(bool show)
{
    m_CityCheck.SetCheck(show);
    g_GlobalUnits.GetLogonUserData().cbCityDisplay = show ? 1 : 0;
}

void CPlazaViewItem::OnSize(UINT, int cx, int cy)
{
    // A minimised view reports zero size, and the layout is left as it was.
    if (cx == 0 || cy == 0) return;
    // The tree sits under the user panel, left of the splitter: x 1, y 118, width 299. For a
    // client height of 600 its height is 600 - 118 - 1 = 481; heights under 119 give 0.
    if (m_ServerListView.GetSafeHwnd() != nullptr)
        SetWindowPos(m_ServerListView.GetSafeHwnd(), nullptr, 1, kPanelHeight, kSplitterLeft - 1,
                     std::max(cy - kPanelHeight - 1, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    // The tab buttons start after the splitter and its gap: 300 + 9 + 5 = 314.
    m_Frame.LayoutTabButtons(kSplitterLeft + kSplitterWidth + kTabsAfterSplitter);
}

void CPlazaViewItem::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    m_GUIControl.OnDraw(dc, &paint.rcPaint);
    EndPaint(m_hWnd, &paint);
}

void CPlazaViewItem::ShowPlaceDisplay()
{
    // The client origin in screen coordinates lets the placement work against the frame's screen
    // rectangle.
    POINT origin{0, 0};
    ClientToScreen(m_hWnd, &origin);
    tagCityPlacement place = PlaceCityDisplay(g_GlobalUnits.GetLogonUserData().cbCityDisplay,
                                              m_CityCheck.GetControlRect(), origin, m_Frame.GetWindowRect());
    // When no popup is wanted, the check box just takes the state the placement chose.
    if (!place.bShowPopup) {
        m_CityCheck.SetCheck(place.bChecked);
        return;
    }
    // The popup is shown only if its window could be made; otherwise nothing changes.
    if (m_CityDrift.CreateCityDrift(m_hWnd)) m_CityDrift.ShowCityDrift(place.rcPanel, place.rcWindow);
}

void CPlazaViewItem::OnDestroy()
{
    // The login window is hidden before it is freed, and the kept sink is cleared so that nothing
    // reaches it afterwards.
    HideLoginWnd(1);
    FreeLoginWnd();
    m_pLoginWndSink = nullptr;
    CDialog::OnDestroy();
}

bool CPlazaViewItem::OnEraseBkgnd(HDC dc)
{
    RECT client = GetClientRect();
    // A brush is made and deleted on each erase; returning true marks the background as done.
    HBRUSH brush = CreateSolidBrush(GetSkinColor(0, 0));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    return true;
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
        m_Frame.ShowMainFrame(true);
        break;
    default: break;
    }
    return true;
}

bool CPlazaViewItem::OnLogonPacket(WORD main, WORD sub, void* data, WORD size)
{
    return m_LogonPackets.OnLogonPacket(main, sub, data, size);
}

IServerListSink* CPlazaViewItem::GetListSink()
{
    // Asked once, at the first account data: from then on the tree shows the
    // rooms' online counts.
    m_ServerListView.SetShowOnline(true);
    return &m_ServerListView;
}

bool CPlazaViewItem::OnTreeLeftClick(CListItem*, HTREEITEM, CServerListView*)
{
    return false;
}

bool CPlazaViewItem::OnTreeRightClick(CListItem*, HTREEITEM, CServerListView*)
{
    return false;
}

bool CPlazaViewItem::OnTreeDoubleClick(CListItem* item, HTREEITEM, CServerListView*)
{
    // When no server is found for the node, the double-click is still reported as handled.
    CListServer* server = FindFirstServerItem(item);
    if (server != nullptr) m_Frame.EnterRoom(server);
    return true;
}

bool CPlazaViewItem::OnTreeItemExpanding(CListItem* item, HTREEITEM node, CServerListView* tree)
{
    // Only kind nodes on an existing tree are handled here; every other case returns false.
    if (item == nullptr || item->GetItemGenre() != ItemGenre_Kind || tree == nullptr) return false;
    // The kind's children are filled in only when the node is about to open, not when it closes.
    if ((TreeView_GetItemState(tree->GetSafeHwnd(), node, TVIS_EXPANDED) & TVIS_EXPANDED) == 0)
        g_GlobalUnits.GetServerListManager().EnsureKindChild(node);
    return true;
}

bool CPlazaViewItem::OnQuickJoin(CListItem* item, HTREEITEM, CServerListView*)
{
    CListServer* server = FindFirstServerItem(item);
    // When no room fits, the user is asked to pick one by hand and false is returned.
    if (server == nullptr) {
        SkinMessageBoxA(m_hWnd, "没有找到合适的游戏房间，请手动选择房间！", "游戏大厅", MB_ICONINFORMATION, -1);
        return false;
    }
    m_Frame.EnterRoom(server);
    return true;
}

bool CPlazaViewItem::LoadUserProfile()
{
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
