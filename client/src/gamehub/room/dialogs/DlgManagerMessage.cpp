/*
 * Sends a manager's text message. The sub-command picks a room message or a global message.
 * Sending needs a socket and non-empty text. A global preview is posted to the room view instead
 * of being shown here.
 */
#include "DlgManagerMessage.h"

#include "RoomDialogIds.h"
#include "RoomDialogParts.h"
#include "WindowMessages.h"

namespace {
constexpr const char* kTextEmptyMessage = "系统消息不能为空，请写入系统消息内容！";
}

CDlgManagerMessage::CDlgManagerMessage(HWND roomView, IRoomLobby& lobby)
    : CDlgManagerText(IDD_MANAGER_MESSAGE, IDC_MANAGER_MESSAGE_TEXT, roomView, lobby), m_hRoomView(roomView)
{
}

BOOL CDlgManagerMessage::OnInitDialog()
{
    // The base dialog is set up first, and the title is set afterwards.
    const BOOL result = CDlgManagerText::OnInitDialog();
    SetWindowText("系统消息");
    return result;
}

void CDlgManagerMessage::OnSend()
{
    // Without a socket the press does nothing, not even the empty-text warning.
    if (m_pIClientSocket == nullptr) return;
    const std::string text = GetMessageText();
    if (text.empty()) {
        ShowRoomDialogBox(m_hWnd, kTextEmptyMessage, "游戏大厅", MB_ICONQUESTION);
        return;
    }
    SendRoomRequest(m_pIClientSocket, BuildManagerMessage(IsGlobalMessage(), text));
    AfterSend(text);
}

void CDlgManagerMessage::OnPreview()
{
    // A global message's preview goes to the room view with the global sub-command as its wParam,
    // and nothing is sent.
    if (IsGlobalMessage()) {
        ::PostMessageA(m_hRoomView, WM_ROOM_MESSAGE_PREVIEW, SUB_RS_SEND_GLOBAL_MESSAGE, 0);
        return;
    }
    PreviewText("消息预览", kTextEmptyMessage, MB_ICONQUESTION);
}
