/*
 * A skinned dialog for a private message. Its combo box offers preset phrases, and OK passes a
 * non-empty text to the whisper handler with the target user's id.
 */
#include "WhisperDlg.h"

#include "RoomDialogIds.h"
#include "RoomDialogParts.h"

CWhisperDlg::CWhisperDlg(HWND parent) : CSkinDialog(IDD_WHISPER, parent) {}

BOOL CWhisperDlg::OnInitDialog()
{
    m_Buttons.AttachAll(m_hWnd);
    SetWindowText("悄悄话");
    for (const char* text : {"hi", "bye", "你好！", "您好！", "再见！"})
        SendDlgItemMessageA(m_hWnd, IDC_WHISPER_TEXT, CB_ADDSTRING, 0, LPARAM(text));
    SetDlgItemTextA(m_hWnd, IDC_WHISPER_TEXT, m_strText.c_str());
    return CSkinDialog::OnInitDialog();
}

void CWhisperDlg::OnOK()
{
    HWND combo = GetDlgItem(IDC_WHISPER_TEXT);
    // The buffer has one more byte for the NUL, then shrinks to the count actually copied.
    std::string text(std::size_t(::GetWindowTextLengthA(combo)) + 1, '\0');
    text.resize(std::size_t(::GetWindowTextA(combo, text.data(), int(text.size()))));
    m_strText = text;
    if (m_strText.empty()) {
        ShowRoomDialogBox(m_hWnd, "请输入悄悄话内容！", "提示", MB_ICONEXCLAMATION);
        ::SetFocus(combo);
        return;
    }
    // With no handler set, OK only closes the dialog.
    if (m_OnWhisper) m_OnWhisper(m_dwUserID, m_strText);
    EndDialog(IDOK);
}
