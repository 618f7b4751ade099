/*
 * Runs the match profile form. PerfectFieldStates turns the server's mask into each field's
 * control, top, label and editability, and initialisation, OK and painting each read that list
 * again. OK either focuses the first empty field or builds the profile request and ends with IDOK,
 * the result the room checks before sending.
 */
#include "PerfectDlg.h"

#include "MatchDialogIds.h"
#include "MatchDialogParts.h"
#include "PerfectFormFields.h"

namespace {

constexpr int kFormWidth = 300, kFormHeight = 240;
constexpr int kEditLeft = 115, kEditWidth = 120, kEditHeight = 18, kLabelRight = 113;

// The longest text each field's place in the packet holds.
int FieldLimit(int field)
{
    // Name and identity take up to 31 characters and the other fields 15. The limit goes to
    // EM_LIMITTEXT, so longer text cannot be typed.
    return field == PERFECT_NAME || field == PERFECT_IDENTITY ? 31 : 15;
}

}  // namespace

CPerfectDlg::CPerfectDlg(BYTE mask, DWORD userId, HWND parent)
    : CSkinDialog(IDD_PERFECT, parent), m_cbMask(mask), m_dwUserID(userId)
{
}

CPerfectDlg::~CPerfectDlg()
{
    if (m_hLabelFont != nullptr) DeleteObject(m_hLabelFont);
    if (m_hTitleFont != nullptr) DeleteObject(m_hTitleFont);
}

BOOL CPerfectDlg::OnInitDialog()
{
    // The base dialog is set up first. The form is then resized to 300 x 240, with OK centred at x
    // 105.
    CSkinDialog::OnInitDialog();
    SetWindowText("完善资料");
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, kFormWidth, kFormHeight, SWP_NOMOVE | SWP_NOZORDER);
    ::MoveWindow(GetDlgItem(IDOK), (kFormWidth - 90) / 2, 190, 90, 28, FALSE);
    const auto fields = PerfectFieldStates(m_cbMask);
    for (int i = 0; i < kPerfectFieldCount; ++i) {
        const tagPerfectFieldState& field = fields[std::size_t(i)];
        HWND edit = GetDlgItem(int(field.uControlID));
        ::MoveWindow(edit, kEditLeft, field.nTop, kEditWidth, kEditHeight, FALSE);
        ::SendMessageA(edit, EM_LIMITTEXT, WPARAM(FieldLimit(i)), 0);
        if (!field.bEditable) {
            ::SetWindowTextA(edit, field.pszFixedText);
            ::EnableWindow(edit, FALSE);
        }
    }
    // Both fonts belong to the dialog and are deleted in its destructor.
    m_hLabelFont = CreateMatchFont(12, "宋体");
    m_hTitleFont = CreateMatchFont(18);
    return TRUE;
}

void CPerfectDlg::OnOK()
{
    const auto fields = PerfectFieldStates(m_cbMask);
    PerfectTexts texts;
    for (int i = 0; i < kPerfectFieldCount; ++i) {
        char text[64] = "";
        ::GetDlgItemTextA(m_hWnd, int(fields[std::size_t(i)].uControlID), text, sizeof(text));
        texts[std::size_t(i)] = text;
    }
    const int empty = FirstEmptyPerfectField(texts);
    // The dialog stays open with focus on the first empty field, and no request is built until
    // every field has text.
    if (empty >= 0) {
        ::SetFocus(GetDlgItem(int(fields[std::size_t(empty)].uControlID)));
        return;
    }
    m_Request = BuildPerfectProfile(texts, m_dwUserID);
    EndDialog(IDOK);
}

void CPerfectDlg::DrawFrame(CDC* dc, int cx, int cy)
{
    CSkinDialog::DrawFrame(dc, cx, cy);
    HDC hdc = dc->GetSafeHdc();
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(40, 40, 40));
    HGDIOBJ old = SelectObject(hdc, m_hTitleFont);
    RECT title{0, 40, cx, 60};
    DrawTextA(hdc, "请完善个人信息后再参赛", -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, m_hLabelFont);
    for (const tagPerfectFieldState& field : PerfectFieldStates(m_cbMask)) {
        // Labels end at x 113, just left of the edits at 115, and sit 2 pixels below each edit's
        // top.
        RECT label{0, field.nTop + 2, kLabelRight, field.nTop + 2 + kEditHeight};
        DrawTextA(hdc, field.pszLabel, -1, &label, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    // Puts back the font that was selected before the title font.
    SelectObject(hdc, old);
}
