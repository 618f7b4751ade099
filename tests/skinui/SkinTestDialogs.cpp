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
    return CSkinDialog::OnInitDialog();
}
