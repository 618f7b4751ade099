/*
 * Routes the chat element managers' button clicks and list notifications to the derived dialog's
 * handlers. Anything else goes to the skinned dialog.
 */
#include "ChatElementDialog.h"

#include "FramekitIds.h"

#include <commctrl.h>

CChatElementDialog::CChatElementDialog(UINT templateId, CWnd* parent, int listId)
    : CSkinDialog(templateId, parent != nullptr ? parent->GetSafeHwnd() : nullptr, HUB_THIS_MODULE),
      m_nListId(listId)
{
}

bool CChatElementDialog::OnCommand(UINT id, UINT code, HWND control)
{
    // Only clicks are handled here; other notification codes from these ids fall through to the
    // base dialog.
    if (code == BN_CLICKED) {
        switch (id) {
        case IDOK: OnChoose(); return true;
        case IDC_EDIT_ELEMENT: OnEdit(); return true;
        case IDC_ADD_ELEMENT: OnAdd(); return true;
        case IDC_DELETE: OnDelete(); return true;
        }
    }
    return CSkinDialog::OnCommand(id, code, control);
}

bool CChatElementDialog::OnNotify(NMHDR* header, LRESULT* result)
{
    // Notifications from any other control return false, unhandled.
    if (int(header->idFrom) != m_nListId) return false;
    switch (header->code) {
    case NM_CLICK: {
        int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
        UpdateButtons();
        if (row >= 0) ShowPreview(row);
        return true;
    }
    case NM_DBLCLK:
        // A double click on empty space (iItem -1) chooses nothing.
        if (reinterpret_cast<NMITEMACTIVATE*>(header)->iItem >= 0) OnChoose();
        return true;
    case LVN_ITEMCHANGED:
        if ((reinterpret_cast<NMLISTVIEW*>(header)->uChanged & LVIF_STATE) != 0) UpdateButtons();
        // The buttons follow only state changes such as selection, not text or data changes; false
        // is returned either way.
        return false;
    }
    return false;
}
