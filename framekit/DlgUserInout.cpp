/*
 * Edits the enter and leave texts and the show flag. The constructor copies the caller's strings,
 * with null read as empty, and binds them and the check box to the public members. OnInitDialog
 * sets the caption and icon and skins the controls, then returns the base's result.
 */
#include "DlgUserInout.h"

#include "FramekitIds.h"
#include "SkinAttribute.h"

CDlgUserInout::CDlgUserInout(const char* enterText, const char* leaveText, int show, CWnd* parent)
    : CSkinDialog(IDD_USER_INOUT, parent != nullptr ? parent->GetSafeHwnd() : nullptr, HUB_THIS_MODULE),
      m_strEnter(enterText != nullptr ? enterText : ""), m_strLeave(leaveText != nullptr ? leaveText : ""),
      m_bShowInout(show)
{
    BindText(IDC_ENTER_TEXT, m_strEnter);
    BindText(IDC_LEAVE_TEXT, m_strLeave);
    // The check box is bound to the int flag, and it is also attached as a skinned push button
    // below.
    BindCheck(IDC_SHOW_INOUT, m_bShowInout);
}

CDlgUserInout::~CDlgUserInout() = default;

BOOL CDlgUserInout::OnInitDialog()
{
    SetWindowText("问候语(进入提示语)设置");
    m_SmallIcon.SetAsSmallIcon(m_hWnd, CSkinAttribute::ResourcePath("\\room\\Icon\\option.ico").c_str());
    AttachEdit(m_hWnd, m_EnterEdit, IDC_ENTER_TEXT);
    AttachEdit(m_hWnd, m_LeaveEdit, IDC_LEAVE_TEXT);
    AttachPushButtons(m_hWnd, m_Buttons, {IDOK, IDCANCEL, IDC_SHOW_INOUT});
    // The base runs last, after every control has been attached.
    return CSkinDialog::OnInitDialog();
}
