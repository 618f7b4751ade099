/*
 * Edits one prefix's tag and content, with a live preview. OnInitDialog skins the controls,
 * creates the preview, then binds the two strings and pushes them into the fields. Each change to
 * the content field reads the fields back and redraws the preview. OnOK closes with IDOK unless
 * Refuse turns down CheckPrefixEdit's result.
 */
#include "DlgChatPrefixEdit.h"

#include "FramekitIds.h"

CDlgChatPrefixEdit::CDlgChatPrefixEdit(int mode, CWnd* parent)
    : CSkinDialog(IDD_CHAT_PREFIX_EDIT, parent != nullptr ? parent->GetSafeHwnd() : nullptr, HUB_THIS_MODULE),
      m_nMode(mode)
{
}

BOOL CDlgChatPrefixEdit::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    AttachPushButtons(m_hWnd, m_Buttons, {IDOK, IDCANCEL});
    AttachEdit(m_hWnd, m_TagEdit, IDC_PREFIX_TAG);
    AttachEdit(m_hWnd, m_ContentEdit, IDC_PREFIX_CONTENT);
    // Without the preview's proxy the editor stays bare: no caption, no texts.
    if (!m_Preview.Create(m_hWnd, IDC_PREFIX_EDIT_PREVIEW)) return TRUE;
    SetWindowText(m_nMode != 0 ? "前缀编辑" : "添加前缀");
    if (m_nMode != 0) EnableWindow(GetDlgItem(IDC_PREFIX_TAG), FALSE);
    // The strings are bound here and not in the constructor, so the values the manager set reach
    // the fields only when the preview was created.
    BindText(IDC_PREFIX_TAG, m_strTag);
    BindText(IDC_PREFIX_CONTENT, m_strContent);
    ExchangeData(false);
    m_Preview.Show(m_strContent.c_str());
    return TRUE;
}

void CDlgChatPrefixEdit::ShowPreview()
{
    // Change notices that arrive before the preview is ready, or that can't be read back, are
    // ignored.
    if (!m_Preview.IsReady() || !ExchangeData(true)) return;
    m_Preview.Show(m_strContent.c_str());
}

void CDlgChatPrefixEdit::OnOK()
{
    if (!ExchangeData(true)) return;
    if (Refuse(m_hWnd, CheckPrefixEdit(m_strTag, m_strContent))) return;
    EndDialog(IDOK);
}

bool CDlgChatPrefixEdit::OnCommand(UINT id, UINT code, HWND control)
{
    // Only edits to the content refresh the preview; edits to the tag don't.
    if (id == IDC_PREFIX_CONTENT && code == EN_CHANGE) {
        ShowPreview();
        return true;
    }
    return CSkinDialog::OnCommand(id, code, control);
}
