/*
 * Manages the prefixes in the caller's container through a list view. OnInitDialog adds one row
 * per element, in container order, and may select the starting one. The add, edit and delete
 * handlers change the container and the matching row together. OnChoose maps the selected row back
 * to its position in the container. UpdateButtons and ShowPreview override CChatElementDialog's
 * hooks for the current row.
 */
#include "DlgChatPrefix.h"

#include "DlgChatPrefixEdit.h"
#include "FramekitIds.h"
#include "SkinAttribute.h"

CDlgChatPrefix::CDlgChatPrefix(IChatElementContainer* prefixes, int selected, CWnd* parent)
    : CChatElementDialog(IDD_CHAT_PREFIX, parent, IDC_PREFIX_LIST), m_pPrefixes(prefixes), m_nSelected(selected)
{
}

CDlgChatPrefix::~CDlgChatPrefix() = default;

INT_PTR CDlgChatPrefix::DoModal()
{
    if (m_pPrefixes == nullptr) return -1;
    return CChatElementDialog::DoModal();
}

BOOL CDlgChatPrefix::OnInitDialog()
{
    CChatElementDialog::OnInitDialog();
    SetWindowText("前缀管理");
    AttachPushButtons(m_hWnd, m_Buttons, {IDOK, IDC_EDIT_ELEMENT, IDC_ADD_ELEMENT, IDC_DELETE, IDCANCEL});
    m_PrefixList.Attach(GetDlgItem(IDC_PREFIX_LIST));
    // If the preview can't be created, the list stays empty and unstyled, and nothing is selected.
    if (!m_Preview.Create(m_hWnd, IDC_PREVIEW)) return TRUE;

    m_SmallIcon.SetAsSmallIcon(m_hWnd, CSkinAttribute::ResourcePath("\\room\\Icon\\prefix.ico").c_str());
    m_PrefixList.AddExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_PrefixList.InsertColumn(0, "前缀代号", 100);
    m_PrefixList.InsertColumn(1, "前缀内容", 265);
    for (int i = 0; i < m_pPrefixes->GetElementCount(); ++i)
        m_PrefixList.InsertElementRow(m_PrefixList.GetItemCount(), m_pPrefixes->GetElementAt(i));
    // A starting position outside the rows is ignored.
    if (m_nSelected >= 0 && m_nSelected < m_PrefixList.GetItemCount()) {
        ::SetFocus(m_PrefixList.m_hWnd);
        m_PrefixList.SelectItem(m_nSelected);
        return FALSE;  // the list keeps the focus
    }
    return TRUE;
}

void CDlgChatPrefix::UpdateButtons()
{
    tagChatElement* prefix = m_PrefixList.SelectedElement();
    EnableWindow(GetDlgItem(IDC_EDIT_ELEMENT), prefix != nullptr);
    // Edit is enabled for any selected prefix, delete only for a prefix that is not a default one.
    EnableWindow(GetDlgItem(IDC_DELETE), prefix != nullptr && prefix->dwDefault == 0);
}

void CDlgChatPrefix::ShowPreview(int row)
{
    // A row with no element leaves the preview as it was.
    if (tagChatElement* prefix = m_PrefixList.ElementAt(row)) m_Preview.Show(prefix->strToOther.c_str());
}

void CDlgChatPrefix::OnChoose()
{
    // The position comes from looking the selected element up in the container, not from its row
    // number. With no selection, ElementPosition is given null.
    m_nPrefixIndex = ElementPosition(*m_pPrefixes, m_PrefixList.SelectedElement());
    EndDialog(IDOK);
}

void CDlgChatPrefix::OnEdit()
{
    int row = m_PrefixList.GetSelectedItem();
    tagChatElement* prefix = m_PrefixList.ElementAt(row);
    if (prefix == nullptr) return;
    // Mode 1 disables the tag field, so the tag used for the lookup below stays the same.
    CDlgChatPrefixEdit editor(1, this);
    editor.m_strTag = prefix->strName;
    editor.m_strContent = prefix->strToOther;
    if (editor.DoModal() != IDOK) return;
    // The element is looked up again by its tag after the editor closes. If it is no longer found,
    // nothing is written.
    tagChatElement* stored = m_pPrefixes->FindElement(prefix->strName.c_str());
    if (stored == nullptr) return;
    // Any confirmed edit makes a default prefix the player's own, even if the content is
    // unchanged, so it can then be deleted.
    stored->dwDefault = 0;
    stored->strToOther = editor.m_strContent;
    m_PrefixList.UpdateElementRow(row);
    UpdateButtons();
}

void CDlgChatPrefix::OnAdd()
{
    CDlgChatPrefixEdit editor(0, this);
    if (editor.DoModal() != IDOK) return;
    // A new prefix is never a default one (dwDefault 0), and its last string is empty.
    tagChatElement prefix{0, editor.m_strTag, editor.m_strContent, ""};
    // A tag already there (in any case) is refused by the container.
    if (!m_pPrefixes->AddElement(&prefix)) return;
    // The new row gets the element that FindElement returns for the tag, not the local prefix.
    m_PrefixList.InsertElementRow(0, m_pPrefixes->FindElement(prefix.strName.c_str()));
    UpdateButtons();
}

void CDlgChatPrefix::OnDelete()
{
    int row = m_PrefixList.GetSelectedItem();
    tagChatElement* prefix = m_PrefixList.ElementAt(row);
    // Default prefixes can't be deleted, even if this is reached with the button disabled.
    if (prefix == nullptr || prefix->dwDefault != 0) return;
    // The tag is copied first, so the name given to RemoveElement doesn't depend on prefix once
    // the row is deleted.
    std::string tag = prefix->strName;
    m_PrefixList.DeleteItem(row);
    m_pPrefixes->RemoveElement(tag.c_str());
    UpdateButtons();
}
