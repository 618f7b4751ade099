/*
 * Implements a test room view that lives in a hidden dialog whose parent is the frame's window,
 * and logs its calls through CTestRoomView's Log. CreateRoomWindow makes the dialog and publishes
 * its handle in hWindow. InitRoomViewItem copies the server and kind records and writes the room
 * title. Complete and Fail hide the transit status and then ask the frame, through
 * CRoomFrameRequests, for a tab or a close. A static counter tracks live instances, and
 * CloseRoomView and the destructor both tear down the popup game window.
 */
#include "MinimalRoomView.h"

#include "ListKind.h"
#include "ListServer.h"
#include "RoomFrameRequests.h"

CMinimalRoomView::CMinimalRoomView(RoomJournal& journal, std::string name, IRoomFrame& frame)
    : CDialog(kTemplateId, frame.GetFrameWindow()), CTestRoomView(journal, std::move(name), 0, 0, 0, ""), m_Frame(frame)
{
    // LiveCount reads this counter, and the destructor lowers it again.
    ++m_nLive;
}

CMinimalRoomView::~CMinimalRoomView()
{
    --m_nLive;
    // IsWindow guards the case where the popup is already gone; CloseRoomView also clears the
    // handle, so this line then finds nothing.
    if (m_hGameWnd != nullptr && ::IsWindow(m_hGameWnd)) ::DestroyWindow(m_hGameWnd);
}

bool CMinimalRoomView::CreateRoomWindow()
{
    if (!Create(m_Frame.GetFrameWindow())) return false;
    // A failed Create returns before this line, so hWindow is set only once the dialog exists.
    hWindow = m_hWnd;
    return true;
}

BOOL CMinimalRoomView::OnInitDialog()
{
    CDialog::OnInitDialog();
    return FALSE;
}

bool CMinimalRoomView::InitRoomViewItem(CListServer* server)
{
    Log("InitRoomViewItem");
    // Returns before any record is copied, so on failure m_Server and m_Kind keep the values they
    // were built with.
    if (bInitFails || server == nullptr || server->GetKindItem() == nullptr) return false;
    m_Server = *server->GetItemRecord();
    m_Kind = *server->GetKindItem()->GetItemRecord();
    char title[kRoomTitleSize] = {};
    GetRoomTitle(title, sizeof(title));
    SetDlgItemTextA(m_hWnd, kTitleId, title);
    return true;
}

void CMinimalRoomView::PlaceTitle(int cx, int cy)
{
    constexpr int kLineHeight = 20;
    // This centres a 20-pixel line across the full width; for a height of 600 its top is at y 290.
    if (HWND title = ::GetDlgItem(m_hWnd, kTitleId)) ::MoveWindow(title, 0, (cy - kLineHeight) / 2, cx, kLineHeight, TRUE);
}

void CMinimalRoomView::LayoutControls(int cx, int cy)
{
    CTestRoomView::LayoutControls(cx, cy);
    PlaceTitle(cx, cy);
}

// A resize moves only the title, while a layout from the frame also runs the base room view's
// layout.
void CMinimalRoomView::OnSize(UINT, int cx, int cy)
{
    PlaceTitle(cx, cy);
}

bool CMinimalRoomView::ConnectServer()
{
    Log("ConnectServer");
    // Pending counts as a success: the room stays connecting until the test calls Complete or
    // Fail.
    return eConnect != enRoomConnect::Refused;
}

// As the room's logon does: its progress ends before it asks the frame.
void CMinimalRoomView::Complete()
{
    m_Frame.HideTransitStatus(m_hWnd);
    CRoomFrameRequests(m_Frame, *this).AskForTab();
}

void CMinimalRoomView::Fail()
{
    m_Frame.HideTransitStatus(m_hWnd);
    CRoomFrameRequests(m_Frame, *this).AskToClose();
}

bool CMinimalRoomView::OnCommand(UINT id, UINT code, HWND control)
{
    // The status window's cancel is treated as a failed connection, so the frame is asked to close
    // the room. Every other command goes to the dialog.
    if (id == IDM_TRANSIT_CANCEL) {
        Log("cancel");
        Fail();
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CMinimalRoomView::StartGameClient()
{
    std::string title = "游戏 " + Name();
    // With no owner this is a top-level popup, so it outlives the dialog and needs its own
    // DestroyWindow.
    m_hGameWnd = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", title.c_str(), WS_POPUP | WS_VISIBLE, 0, 0, 60, 40,
                                 nullptr, nullptr, nullptr, nullptr);
}

bool CMinimalRoomView::IsGameClientRunning()
{
    return m_hGameWnd != nullptr && ::IsWindow(m_hGameWnd);
}

bool CMinimalRoomView::ShowGameWindow(int show)
{
    Log("ShowGameWindow " + std::to_string(show));
    if (!IsGameClientRunning()) return false;
    ::ShowWindow(m_hGameWnd, show);
    return true;
}

void CMinimalRoomView::CloseRoomView()
{
    Log("CloseRoomView");
    // Called by the frame before Release, and again by a close that found the
    // room connecting: the second call finds nothing left to close.
    if (m_hGameWnd != nullptr && ::IsWindow(m_hGameWnd)) ::DestroyWindow(m_hGameWnd);
    m_hGameWnd = nullptr;
    if (IsWindow()) DestroyWindow();
    // The handle is cleared so that a second call, and the frame, see no room window.
    hWindow = nullptr;
}
