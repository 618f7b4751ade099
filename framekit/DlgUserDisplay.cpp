/*
 * Edits the caller's display records directly, with one row of controls per category. OnInitDialog
 * attaches each category's check box, two colour buttons and sample. ShowRecords turns each record
 * into a tagDisplayRow and shows it in the check box and the sample colours. The colour buttons
 * change only the samples, which hold the picked colours until OnOK writes them and the check
 * state back into each record.
 */
#include "DlgUserDisplay.h"

#include "ColorDialog.h"
#include "FramekitIds.h"
#include "SkinAttribute.h"

CDlgUserDisplay::CDlgUserDisplay(tagListDisplay* const* records, int count, CWnd* parent)
    : CSkinDialog(IDD_USER_DISPLAY, parent != nullptr ? parent->GetSafeHwnd() : nullptr, HUB_THIS_MODULE),
      m_bUsable(AreDisplayRecordsUsable(records, count))
{
    // The pointers are copied only when AreDisplayRecordsUsable accepts them and the count.
    // Otherwise m_pRecords stays all null, and DoModal refuses to run.
    if (m_bUsable) std::copy(records, records + kDisplayCategoryCount, m_pRecords.begin());
}

CDlgUserDisplay::~CDlgUserDisplay() = default;

INT_PTR CDlgUserDisplay::DoModal()
{
    if (!m_bUsable) return -1;
    return CSkinDialog::DoModal();
}

BOOL CDlgUserDisplay::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText("用户显示");
    m_SmallIcon.SetAsSmallIcon(m_hWnd, CSkinAttribute::ResourcePath("\\room\\Icon\\option.ico").c_str());
    AttachPushButtons(m_hWnd, m_Buttons, {IDOK, IDCANCEL, IDC_DISPLAY_DEFAULT});
    // Controls are found by the ids in kDisplayCategories. The control arrays hold
    // kDisplayCategoryCount entries, so the table can't be longer than that.
    for (size_t i = 0; i < kDisplayCategories.size(); ++i) {
        const tagDisplayCategory& category = kDisplayCategories[i];
        m_CheckBoxes[i].Attach(GetDlgItem(category.nCheck));
        m_TextButtons[i].Attach(GetDlgItem(category.nTextButton));
        m_BackButtons[i].Attach(GetDlgItem(category.nBackButton));
        m_Samples[i].Attach(GetDlgItem(category.nSample));
    }
    ShowRecords();
    return TRUE;
}

void CDlgUserDisplay::ShowRecords()
{
    for (size_t i = 0; i < kDisplayCategories.size(); ++i) {
        // Each time the records are shown, the check state, whether the box is enabled and both
        // colours come from the record.
        tagDisplayRow row = ReadDisplayRow(*m_pRecords[i]);
        HWND check = GetDlgItem(kDisplayCategories[i].nCheck);
        ::SendMessageA(check, BM_SETCHECK, row.bTicked ? BST_CHECKED : BST_UNCHECKED, 0);
        ::EnableWindow(check, row.bEnabled);
        m_Samples[i].SetBackColor(row.crBack);
        m_Samples[i].SetTextColor(row.crText);
    }
}

void CDlgUserDisplay::OnColourButton(int category, bool text)
{
    // category is the index into kDisplayCategories that OnCommand found.
    CSkinStatic& sample = m_Samples[size_t(category)];
    CColorDialog dialog(text ? sample.GetTextColor() : sample.GetBackColor(), 0, m_hWnd);
    if (dialog.DoModal() != IDOK) return;
    // If the colour dialog is cancelled, the sample keeps its colour.
    if (text) sample.SetTextColor(dialog.GetColor());
    else sample.SetBackColor(dialog.GetColor());
}

void CDlgUserDisplay::OnOK()
{
    for (size_t i = 0; i < kDisplayCategories.size(); ++i) {
        // Starting from the record's own row keeps whatever the dialog doesn't edit as
        // ReadDisplayRow gave it.
        tagDisplayRow row = ReadDisplayRow(*m_pRecords[i]);
        row.bTicked = IsDlgButtonChecked(m_hWnd, kDisplayCategories[i].nCheck) != BST_UNCHECKED;
        row.crBack = m_Samples[i].GetBackColor();
        row.crText = m_Samples[i].GetTextColor();
        WriteDisplayRow(row, *m_pRecords[i]);
    }
    EndDialog(IDOK);
}

void CDlgUserDisplay::OnDefault()
{
    // After the defaults are written, the controls are refilled from the records, which drops any
    // colours picked and not yet confirmed.
    for (int i = 0; i < kDisplayCategoryCount; ++i) ResetDisplayRecord(i, *m_pRecords[size_t(i)]);
    ShowRecords();
}

bool CDlgUserDisplay::OnCommand(UINT id, UINT code, HWND control)
{
    if (code == BN_CLICKED) {
        if (id == IDC_DISPLAY_DEFAULT) {
            OnDefault();
            return true;
        }
        // Each category's two colour buttons are matched by id, and the first match decides which
        // one was clicked.
        for (int i = 0; i < kDisplayCategoryCount; ++i) {
            const tagDisplayCategory& category = kDisplayCategories[size_t(i)];
            if (int(id) == category.nTextButton || int(id) == category.nBackButton) {
                OnColourButton(i, int(id) == category.nTextButton);
                return true;
            }
        }
    }
    return CSkinDialog::OnCommand(id, code, control);
}
