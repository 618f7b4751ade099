/*
 * Asks for a search keyword. The constructor binds the edit control to m_strKeyword, and
 * OnInitDialog skins it and both buttons. OnOK copies the text back and closes with IDOK unless
 * Refuse turns down CheckSearchKeyword's result.
 */
#include "DlgChatCommandFind.h"

#include "FramekitIds.h"

CDlgChatCommandFind::CDlgChatCommandFind(CWnd* parent)
    : CSkinDialog(IDD_CHAT_COMMAND_FIND, parent != nullptr ? parent->GetSafeHwnd() : nullptr, HUB_THIS_MODULE)
{
    BindText(IDC_FIND_KEYWORD, m_strKeyword);
}

BOOL CDlgChatCommandFind::OnInitDialog()
{
    SetWindowText("查找聊天命令");
    AttachEdit(m_hWnd, m_KeywordEdit, IDC_FIND_KEYWORD);
    AttachPushButtons(m_hWnd, m_Buttons, {IDOK, IDCANCEL});
    CSkinDialog::OnInitDialog();
    return TRUE;
}

void CDlgChatCommandFind::OnOK()
{
    if (!ExchangeData(true)) return;
    if (Refuse(m_hWnd, CheckSearchKeyword(m_strKeyword))) return;
    EndDialog(IDOK);
}
