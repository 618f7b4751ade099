#include "DlgManagerText.h"

#include "IRoomLobby.h"
#include "RoomDialogIds.h"
#include "RoomDialogParts.h"

CDlgManagerText::CDlgManagerText(UINT templateId, UINT textId, HWND parent, IRoomLobby& lobby)
    : CSkinDialog(templateId, parent), m_Lobby(lobby), m_uTextID(textId)
{
    // The text box is a rich edit of the template: its class must exist
    // before the window is made.
    static const HMODULE richEdit = LoadLibraryA("riched20.dll");
    (void)richEdit;
}

bool CDlgManagerText::SetClientSocket(IUnknownEx* socket)
{
    m_pIClientSocket = QueryRoomInterface<IClientSocket>(socket);
    return m_pIClientSocket != nullptr;
}

std::string CDlgManagerText::GetMessageText() const
{
    HWND box = GetDlgItem(int(m_uTextID));
    if (box == nullptr) return {};
    // The rich edit counts characters, not bytes: a buffer of twice the
    // limit holds every double-byte text the box takes.
    char text[2 * ROOM_MANAGER_TEXT_MAX + 2] = "";
    ::GetWindowTextA(box, text, sizeof(text));
    return CutManagerText(text);
}

BOOL CDlgManagerText::OnInitDialog()
{
    m_Buttons.AttachAll(m_hWnd);
    SendDlgItemMessageA(m_hWnd, int(m_uTextID), EM_LIMITTEXT, ROOM_MANAGER_TEXT_MAX, 0);
    return CSkinDialog::OnInitDialog();
}

bool CDlgManagerText::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_MANAGER_PREVIEW && code == BN_CLICKED) {
        OnPreview();
        return true;
    }
    return CSkinDialog::OnCommand(id, code, control);
}

void CDlgManagerText::AfterSend(const std::string& text)
{
    m_Lobby.CopyToClipboard(text.c_str());
    SetDlgItemTextA(m_hWnd, int(m_uTextID), "");
    FocusText();
}

void CDlgManagerText::FocusText()
{
    ::SetFocus(GetDlgItem(int(m_uTextID)));
}

void CDlgManagerText::PreviewText(const char* caption, const char* emptyText, UINT emptyIcon)
{
    const std::string text = GetMessageText();
    const bool held = text.empty() ? ShowHeldDialogBox(m_HoldSource, m_hWnd, emptyText, "游戏大厅", emptyIcon)
                                   : ShowHeldDialogBox(m_HoldSource, m_hWnd, text.c_str(), caption, MB_ICONEXCLAMATION);
    if (held) FocusText();
}
