#include "PlazaViewItem.h"

#include "GameFrame.h"
#include "GamehubIds.h"
#include "ShellObjects.h"
#include "SkinUi.h"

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
    auto* host = static_cast<IUnknownEx*>(QueryInterface(IUnknownEx::kId, INTERFACE_VERSION));
    m_pLoginWndSink = InitLoginWnd(host);
    return FALSE;
}

void CPlazaViewItem::OnDestroy()
{
    HideLoginWnd(1);
    FreeLoginWnd();
    m_pLoginWndSink = nullptr;
    CDialog::OnDestroy();
}

bool CPlazaViewItem::OnEraseBkgnd(HDC dc)
{
    RECT client = GetClientRect();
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
    if (m_pLoginWndSink != nullptr) m_pLoginWndSink->OnLogonFinish(account);
}
