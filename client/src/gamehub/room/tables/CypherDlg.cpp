/*
 * A modal dialog that collects a locked table's password into a CTablePassword that the dialog
 * holds. SetPassword seeds it before DoModal, OnInitDialog copies it into the edit, and OnOK
 * stores the entered text. TakePassword then hands it to the caller and clears the dialog's copy,
 * and the destructor clears it as well.
 */
#include "CypherDlg.h"

#include "RoomTemplateIds.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <string>

CCypherDlg::CCypherDlg(HWND parent) : CSkinDialog(IDD_CYPHER, parent) {}

CCypherDlg::~CCypherDlg()
{
    m_Password.Clear();
}

void CCypherDlg::SetPassword(const char* text, bool set)
{
    if (set && text != nullptr) m_Password.Assign(text);
}

bool CCypherDlg::GetPassword(char* out, int size) const
{
    if (out == nullptr || size <= 0) return false;
    const std::string_view text = m_Password.GetText();
    // The copy is clamped to size - 1 so the terminator fits. With size 8 and a 12-character
    // password, 7 characters are copied and out[7] is zero.
    const std::size_t length = text.size() < std::size_t(size - 1) ? text.size() : std::size_t(size - 1);
    text.copy(out, length);
    out[length] = '\0';
    return true;
}

void CCypherDlg::TakePassword(CTablePassword& password)
{
    password = m_Password;
    m_Password.Clear();
}

BOOL CCypherDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText("输入密码");
    // Over the room that asks, as the room's other dialogs open.
    CenterWindow(m_parent);
    const std::string icon = std::string(CSkinAttribute::GetResourceDirectory()) + "\\room\\Icon\\TablePass.ico";
    m_hIcon = static_cast<HICON>(::LoadImageA(nullptr, icon.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    if (m_hIcon != nullptr) SendMessage(WM_SETICON, ICON_SMALL, LPARAM(m_hIcon));
    HWND edit = GetDlgItem(IDC_CYPHER_PASSWORD);
    ::SendMessageA(edit, EM_LIMITTEXT, TABLE_PASSWORD_FIELD - 1, 0);
    // A stack buffer sized to the field; it is wiped as soon as the edit holds the text, so no
    // plain copy stays on the stack.
    char text[TABLE_PASSWORD_FIELD] = {};
    m_Password.CopyTo(text);
    ::SetWindowTextA(edit, text);
    WipeBytes(text, sizeof(text));
    ::SetFocus(edit);
    // Returns FALSE because focus was already put on the edit by hand; TRUE would let the dialog
    // move focus to its default control.
    return FALSE;
}

void CCypherDlg::OnOK()
{
    HWND edit = GetDlgItem(IDC_CYPHER_PASSWORD);
    char text[TABLE_PASSWORD_FIELD + 1] = {};
    ::GetWindowTextA(edit, text, sizeof(text));
    // An empty entry keeps the dialog open with a notice instead of closing with no password.
    if (text[0] == '\0') {
        SkinMessageBoxA(m_hWnd, "请输入桌子密码！", "桌子密码", MB_OK | MB_ICONINFORMATION, -1);
        ::SetFocus(edit);
        return;
    }
    m_Password.Assign(text);
    WipeBytes(text, sizeof(text));
    // The edit's copy goes too.
    ::SetWindowTextA(edit, "");
    CSkinDialog::OnOK();
}

void CCypherDlg::OnDestroy()
{
    if (HWND edit = GetDlgItem(IDC_CYPHER_PASSWORD)) ::SetWindowTextA(edit, "");
    // The icon was loaded from file in OnInitDialog and belongs to this dialog, so it is destroyed
    // with the window and its handle reset.
    if (m_hIcon != nullptr) ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
    CSkinDialog::OnDestroy();
}
