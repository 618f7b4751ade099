/*
 * Sends a manager's warning to the kept target user, through the base class's text box and
 * connection. OnSend checks, in order, the connection, the target's presence and the text. Only a
 * warning that passes all three is sent, then copied to the clipboard and cleared from the box.
 */
#include "DlgManagerWarning.h"

#include "RoomDialogIds.h"
#include "RoomDialogParts.h"

namespace {
constexpr const char* kTextEmptyWarning = "警告消息不能为空，请写入警告消息内容！";
}

CDlgManagerWarning::CDlgManagerWarning(HWND parent, IRoomLobby& lobby)
    : CDlgManagerText(IDD_MANAGER_WARNING, IDC_MANAGER_WARNING_TEXT, parent, lobby)
{
}

bool CDlgManagerWarning::SetUserItem(IUnknownEx* user)
{
    const bool kept = m_Target.SetUserItem(user);
    if (m_hWnd != nullptr) m_Target.ShowOn(m_hWnd);
    return kept;
}

BOOL CDlgManagerWarning::OnInitDialog()
{
    const BOOL result = CDlgManagerText::OnInitDialog();
    SetWindowText("发送警告");
    m_Target.ShowOn(m_hWnd);
    return result;
}

void CDlgManagerWarning::OnSend()
{
    // Without a connection the send does nothing, and no box is shown.
    if (m_pIClientSocket == nullptr) return;
    if (m_Target.Current() == nullptr) {
        // The box belongs to the main frame: the dialog may be closed under it.
        ShowRoomDialogBox(::GetAncestor(m_hWnd, GA_ROOTOWNER),
                          "目标用户已经离开了游戏房间，无法向此用户发送警告通知！", "游戏大厅", MB_ICONQUESTION);
        return;
    }
    const std::string text = GetMessageText();
    if (text.empty()) {
        // Focus returns to the text only when the held box call returns true; the dialog stays
        // open with nothing sent.
        if (ShowHeldDialogBox(m_HoldSource, m_hWnd, kTextEmptyWarning, "游戏大厅", MB_ICONEXCLAMATION)) FocusText();
        return;
    }
    SendRoomRequest(m_pIClientSocket, BuildWarningRequest(m_Target.GetUserID(), text));
    AfterSend(text);
}

void CDlgManagerWarning::OnPreview()
{
    PreviewText("警告预览", kTextEmptyWarning, MB_ICONEXCLAMATION);
}
