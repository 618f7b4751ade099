#include "TestDialogs.h"

// Not inline: the template module is taken where the constructor's code is.
CPersonDialog::CPersonDialog(HWND parent) : CDialog(IDD_PERSON, parent)
{
    BindText(IDC_NAME, m_name, 31);
    BindNumber(IDC_AGE, m_age, 0, 150);
    BindCheck(IDC_REMEMBER, m_remember);
}

BOOL CPersonDialog::OnInitDialog()
{
    ++m_initCalls;
    return CDialog::OnInitDialog();
}
