/*
 * Edits an ordered list of command names on a working copy, m_Names. OnInitDialog fills that copy
 * from the caller's array and lists it. The add, delete and move buttons change the copy and
 * redraw the list box from it through ShowNames. Only OnOK writes the copy back over the caller's
 * array. New names are picked in a nested chat command manager working on the same commands
 * container.
 */
#include "DlgChatCommandUsed.h"

#include "DlgChatCommand.h"
#include "FramekitIds.h"

CDlgChatCommandUsed::CDlgChatCommandUsed(std::vector<std::string>* usedNames, IChatElementContainer* commands,
                                         CWnd* parent)
    : CSkinDialog(IDD_CHAT_COMMAND_USED, parent != nullptr ? parent->GetSafeHwnd() : nullptr, HUB_THIS_MODULE),
      m_pUsedNames(usedNames), m_pCommands(commands)
{
}

CDlgChatCommandUsed::~CDlgChatCommandUsed() = default;

INT_PTR CDlgChatCommandUsed::DoModal()
{
    // Only the array is checked here; the nested manager makes its own check on the container when
    // it is opened.
    if (m_pUsedNames == nullptr) return -1;
    return CSkinDialog::DoModal();
}

BOOL CDlgChatCommandUsed::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText("编辑常用命令");
    AttachPushButtons(m_hWnd, m_Buttons, {IDC_ADD_ELEMENT, IDC_DELETE, IDC_MOVE_UP, IDC_MOVE_DOWN, IDOK, IDCANCEL});
    m_NameList.SubclassDlgItem(IDC_USED_LIST, m_hWnd);
    // The copy is taken here, so each modal run starts from the caller's array as it is at that
    // moment.
    m_Names = CUsedCommandList(*m_pUsedNames);
    ShowNames(-1);
    return TRUE;
}

// The list box is refilled from scratch; a selected of -1 leaves no row selected.
void CDlgChatCommandUsed::ShowNames(int selected)
{
    HWND list = GetDlgItem(IDC_USED_LIST);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : m_Names.Names())
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessageA(list, LB_SETCURSEL, WPARAM(selected), 0);
}

int CDlgChatCommandUsed::SelectedRow() const
{
    // Gives LB_ERR (-1) when no row is selected.
    return int(::SendMessageA(GetDlgItem(IDC_USED_LIST), LB_GETCURSEL, 0, 0));
}

void CDlgChatCommandUsed::OnAdd()
{
    if (m_Names.IsFull()) {
        ShowChatNotice(m_hWnd, CUsedCommandList::FullMessage().c_str(), MB_ICONINFORMATION);
        return;
    }
    // The nested manager is given no parent window.
    CDlgChatCommand commands(m_pCommands, nullptr);
    // Nothing is added on cancel, or when OK comes without a chosen name.
    if (commands.DoModal() != IDOK || commands.m_strCommand.empty()) return;
    // FindListed returns the entry already in the list, and the notice shows that entry's text.
    // How names are compared is decided by CUsedCommandList.
    if (const std::string* listed = m_Names.FindListed(commands.m_strCommand)) {
        ShowChatNotice(m_hWnd, CUsedCommandList::PresentMessage(*listed).c_str());
        return;
    }
    // New names go to the top, and the selection is cleared.
    m_Names.InsertAtTop(commands.m_strCommand);
    ShowNames(-1);
}

void CDlgChatCommandUsed::OnDelete()
{
    int row = SelectedRow();
    if (row < 0) return;
    // row is known to be 0 or more here.
    m_Names.Remove(row);
    ShowNames(-1);
}

void CDlgChatCommandUsed::OnMove(bool up)
{
    // SelectedRow may be -1. A negative result means nothing moved, and the list box is then left
    // as it is. Otherwise the moved row is shown selected.
    int moved = up ? m_Names.MoveUp(SelectedRow()) : m_Names.MoveDown(SelectedRow());
    if (moved >= 0) ShowNames(moved);
}

// This is the only place the caller's array is written.
void CDlgChatCommandUsed::OnOK()
{
    *m_pUsedNames = m_Names.Names();
    EndDialog(IDOK);
}

// Only clicks on the four list buttons are handled here; every other command goes to the base,
// including OK and cancel.
bool CDlgChatCommandUsed::OnCommand(UINT id, UINT code, HWND control)
{
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_ADD_ELEMENT: OnAdd(); return true;
        case IDC_DELETE: OnDelete(); return true;
        case IDC_MOVE_UP: OnMove(true); return true;
        case IDC_MOVE_DOWN: OnMove(false); return true;
        }
    }
    return CSkinDialog::OnCommand(id, code, control);
}
