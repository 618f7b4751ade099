/*
 * Builds the nickname dialog for the skin tests. The constructor binds three members to controls,
 * with the limits given. OnInitDialog wraps each control in its skinned class, fills the font box
 * and phrase list, selects the first font, sets the link, and only then calls the base class.
 */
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
    m_font.SubclassDlgItem(IDC_FONT, m_hWnd);
    for (const char* face : {"宋体", "黑体", "微软雅黑"}) m_font.SendMessage(CB_ADDSTRING, 0, LPARAM(face));
    m_font.SendMessage(CB_SETCURSEL, 0);
    m_phrases.SubclassDlgItem(IDC_PHRASES, m_hWnd);
    for (const char* phrase : {"大家好！", "快点吧，等得花儿都谢了", "再来一局"}) m_phrases.SendMessage(LB_ADDSTRING, 0, LPARAM(phrase));
    m_portal.Attach(GetDlgItem(IDC_PORTAL));
    m_portal.SetHyperLinkUrl("http://127.0.0.1/");
    m_portal.SetUnderline(true);
    return CSkinDialog::OnInitDialog();
}
