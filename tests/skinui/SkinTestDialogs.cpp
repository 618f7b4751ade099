#include "SkinTestDialogs.h"

CNicknameDialog::CNicknameDialog(HWND parent) : CSkinDialog(IDD_NICKNAME, parent)
{
    BindText(IDC_NICKNAME, m_nickname, 31);
    BindNumber(IDC_TABLE, m_table, 1, 200);
    BindCheck(IDC_SHOW_INOUT, m_showInout);
}

BOOL CNicknameDialog::OnInitDialog()
{
    m_nicknameEdit.SubclassDlgItem(IDC_NICKNAME, m_hWnd);
    m_tableEdit.SubclassDlgItem(IDC_TABLE, m_hWnd);
    m_ok.Attach(GetDlgItem(IDOK));
    m_cancel.Attach(GetDlgItem(IDCANCEL));
    return CSkinDialog::OnInitDialog();
}
