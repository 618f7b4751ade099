/*
 * Runs the add-or-edit dialog for one chat command. The constructor binds the three edit controls
 * to the public strings. OnInitDialog sets the caption by mode, skins the controls and disables
 * the name field when editing. OnOK reads the fields back and closes with IDOK unless Refuse turns
 * down CheckCommandEdit's result.
 */
#include "DlgChatCommandEdit.h"

#include "FramekitIds.h"

CDlgChatCommandEdit::CDlgChatCommandEdit(int mode, CWnd* parent)
    : CSkinDialog(IDD_CHAT_COMMAND_EDIT, parent != nullptr ? parent->GetSafeHwnd() : nullptr, HUB_THIS_MODULE),
      m_nMode(mode)
{
    BindText(IDC_COMMAND_NAME, m_strName);
    BindText(IDC_COMMAND_TO_SELF, m_strToSelf);
    BindText(IDC_COMMAND_TO_OTHER, m_strToOther);
}

BOOL CDlgChatCommandEdit::OnInitDialog()
{
    SetWindowText(m_nMode != 0 ? "编辑自定义聊天命令" : "加入自定聊天命令");
    AttachPushButtons(m_hWnd, m_Buttons, {IDOK, IDCANCEL});
    AttachEdit(m_hWnd, m_NameEdit, IDC_COMMAND_NAME);
    AttachEdit(m_hWnd, m_ToSelfEdit, IDC_COMMAND_TO_SELF);
    AttachEdit(m_hWnd, m_ToOtherEdit, IDC_COMMAND_TO_OTHER);
    // The field is disabled before the base OnInitDialog runs.
    if (m_nMode != 0) EnableWindow(GetDlgItem(IDC_COMMAND_NAME), FALSE);
    CSkinDialog::OnInitDialog();
    return TRUE;
}

void CDlgChatCommandEdit::OnOK()
{
    // If the bound fields can't be read, the dialog stays open and no message is shown.
    if (!ExchangeData(true)) return;
    if (Refuse(m_hWnd, CheckCommandEdit(m_strName, m_strToSelf, m_strToOther))) return;
    EndDialog(IDOK);
}
