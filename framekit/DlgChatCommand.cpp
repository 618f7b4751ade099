/*
 * The chat command manager dialog lists the container's commands with an image for default or own
 * commands and previews the chosen text with sample names. Only own commands can be edited or
 * deleted. It also adds commands, saves the list as text, and searches names through
 * CCommandSearch. Changes go straight into the container, and the list rows are updated to match.
 */
#include "DlgChatCommand.h"

#include "CommandFile.h"
#include "DlgChatCommandEdit.h"
#include "DlgChatCommandFind.h"
#include "FileDialog.h"
#include "FramekitIds.h"
#include "SkinAttribute.h"

namespace {

// Image indexes in the list's image list, chosen by dwDefault.
constexpr int kDefaultImage = 0, kOwnImage = 1;
// The preview's names for the speaker and the one spoken to.
constexpr const char* kFirstPlayer = "[澄岚玩家1]";
constexpr const char* kSecondPlayer = "[澄岚玩家2]";
// Byte size of the preview buffer handed to the proxy.
constexpr size_t kPreviewSize = 512;

}  // namespace

CDlgChatCommand::CDlgChatCommand(IChatElementContainer* commands, CWnd* parent)
    : CChatElementDialog(IDD_CHAT_COMMAND, parent, IDC_COMMAND_LIST), m_pCommands(commands)
{
}

CDlgChatCommand::~CDlgChatCommand() = default;

INT_PTR CDlgChatCommand::DoModal()
{
    // Without a container the dialog is not shown, since OnInitDialog reads from it.
    if (m_pCommands == nullptr) return -1;
    return CChatElementDialog::DoModal();
}

BOOL CDlgChatCommand::OnInitDialog()
{
    CChatElementDialog::OnInitDialog();
    SetWindowText("聊天命令管理");
    AttachPushButtons(m_hWnd, m_Buttons,
                      {IDOK, IDC_EDIT_ELEMENT, IDC_ADD_ELEMENT, IDC_SAVE_AS, IDC_DELETE, IDCANCEL, IDC_SEARCH,
                       IDC_SEARCH_NEXT, IDC_TO_OTHER_CHECK});
    m_CommandList.Attach(GetDlgItem(IDC_COMMAND_LIST));
    // If the preview cannot be made, setup stops here: no icon, columns, images or rows, though
    // TRUE is still returned.
    if (!m_Preview.Create(m_hWnd, IDC_PREVIEW)) return TRUE;

    m_SmallIcon.SetAsSmallIcon(m_hWnd, CSkinAttribute::ResourcePath("\\room\\Icon\\command.ico").c_str());
    m_CommandList.AddExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT);
    m_CommandList.InsertColumn(0, "命令参数", 80);
    m_CommandList.InsertColumn(1, "对别人说", 160);
    m_CommandList.InsertColumn(2, "对自已说", 160);
    // 15 by 16 pixel images; magenta in the bitmap is drawn as transparent.
    if (m_ImageList.Create(15, 16, 2, 2)) {
        std::string pictures = CSkinAttribute::ResourcePath("\\room\\ChatCommand.bmp");
        auto bitmap = static_cast<HBITMAP>(
            LoadImageA(nullptr, pictures.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        if (bitmap != nullptr) {
            m_ImageList.Add(bitmap, RGB(255, 0, 255));
            DeleteObject(bitmap);
        }
        m_CommandList.SetImageList(m_ImageList.GetSafeHandle(), LVSIL_SMALL);
    }
    // Edit and delete start off; UpdateButtons turns them on for a selected own command.
    EnableWindow(GetDlgItem(IDC_EDIT_ELEMENT), FALSE);
    EnableWindow(GetDlgItem(IDC_DELETE), FALSE);
    CheckDlgButton(m_hWnd, IDC_TO_OTHER_CHECK, BST_CHECKED);

    // Null elements get no row.
    for (int i = 0; i < m_pCommands->GetElementCount(); ++i) {
        tagChatElement* command = m_pCommands->GetElementAt(i);
        if (command == nullptr) continue;
        m_CommandList.InsertElementRow(m_CommandList.GetItemCount(), command,
                                       command->dwDefault != 0 ? kDefaultImage : kOwnImage);
    }
    m_CommandList.SortByColumn(0);
    if (m_CommandList.GetItemCount() > 0) m_CommandList.SelectItem(0);
    return TRUE;
}

void CDlgChatCommand::UpdateButtons()
{
    tagChatElement* command = m_CommandList.SelectedElement();
    // Own commands have dwDefault 0; default commands and having no selection disable both
    // buttons.
    bool own = command != nullptr && command->dwDefault == 0;
    EnableWindow(GetDlgItem(IDC_EDIT_ELEMENT), own);
    EnableWindow(GetDlgItem(IDC_DELETE), own);
}

void CDlgChatCommand::ShowPreview(int row)
{
    tagChatElement* command = m_CommandList.ElementAt(row);
    if (command == nullptr || m_Preview.Proxy() == nullptr) return;
    // The check box picks which text is previewed; it starts checked, so the text to others is
    // shown first.
    const std::string& text = IsDlgButtonChecked(m_hWnd, IDC_TO_OTHER_CHECK) ? command->strToOther : command->strToSelf;
    // The proxy's expansion is bounded: a longer result is cut between characters.
    char expanded[kPreviewSize];
    m_Preview.Proxy()->FormatGreeting(expanded, sizeof(expanded), text.c_str(), kFirstPlayer, kSecondPlayer, FALSE);
    m_Preview.Show(expanded);
}

void CDlgChatCommand::OnChoose()
{
    tagChatElement* command = m_CommandList.SelectedElement();
    if (command == nullptr) return;
    // The chosen name stays in m_strCommand for the caller after IDOK.
    m_strCommand = command->strName;
    EndDialog(IDOK);
}

void CDlgChatCommand::OnEdit()
{
    int row = m_CommandList.GetSelectedItem();
    tagChatElement* command = m_CommandList.ElementAt(row);
    // Same rule as UpdateButtons, checked again here before editing.
    if (command == nullptr || command->dwDefault != 0) return;
    CDlgChatCommandEdit editor(1, this);
    editor.m_strName = command->strName;
    editor.m_strToSelf = command->strToSelf;
    editor.m_strToOther = command->strToOther;
    if (editor.DoModal() != IDOK) return;
    // The edit is written to the container's element found by name; if no element has that name,
    // nothing changes.
    tagChatElement* stored = m_pCommands->FindElement(command->strName.c_str());
    if (stored == nullptr) return;
    stored->strToOther = editor.m_strToOther;
    stored->strToSelf = editor.m_strToSelf;
    stored->dwDefault = 0;
    m_CommandList.UpdateElementRow(row);
    UpdateButtons();
}

void CDlgChatCommand::OnAdd()
{
    CDlgChatCommandEdit editor(0, this);
    if (editor.DoModal() != IDOK) return;
    // The new command is shown with the own image.
    tagChatElement command{0, editor.m_strName, editor.m_strToOther, editor.m_strToSelf};
    // A name already there (in any case) is refused by the container.
    if (!m_pCommands->AddElement(&command)) return;
    // The new row goes to the top, not to its sorted place.
    m_CommandList.InsertElementRow(0, m_pCommands->FindElement(command.strName.c_str()), kOwnImage);
    UpdateButtons();
}

void CDlgChatCommand::OnSaveAs()
{
    // The user is asked before an existing file is overwritten.
    CFileDialog dialog(false, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Text file(*.TXT)|*.txt||", m_hWnd);
    if (dialog.DoModal() != IDOK) return;
    std::vector<const tagChatElement*> commands;
    // Rows are saved in the list's current order; null elements are skipped when the text is made.
    for (int row = 0; row < m_CommandList.GetItemCount(); ++row) commands.push_back(m_CommandList.ElementAt(row));
    if (!WriteCommandFile(dialog.GetPathName().c_str(), commands))
        ShowChatNotice(m_hWnd, "聊天命令保存失败，请检查文件名后重试！");
}

void CDlgChatCommand::OnDelete()
{
    int row = m_CommandList.GetSelectedItem();
    tagChatElement* command = m_CommandList.ElementAt(row);
    if (command == nullptr || command->dwDefault != 0) return;
    // The name is copied first, since removing the element may free the struct it lives in.
    std::string name = command->strName;
    m_CommandList.DeleteItem(row);
    m_pCommands->RemoveElement(name.c_str());
    UpdateButtons();
}

CCommandSearch::Finder CDlgChatCommand::ListFinder() const
{
    // The list's own search: the beginning of the name, without regard to case.
    return [this](const std::string& keyword, int after) {
        return m_CommandList.FindItem(keyword.c_str(), after, true);
    };
}

void CDlgChatCommand::OnSearch()
{
    CDlgChatCommandFind find(this);
    // The find dialog opens with the keyword of the last hit.
    find.m_strKeyword = m_Search.Keyword();
    if (find.DoModal() != IDOK) return;
    // On a miss, -1 is passed to SelectItem.
    m_CommandList.SelectItem(m_Search.Search(find.m_strKeyword, ListFinder()));
}

void CDlgChatCommand::OnSearchNext()
{
    // With no earlier hit, Next returns -1.
    m_CommandList.SelectItem(m_Search.Next(ListFinder()));
}

bool CDlgChatCommand::OnCommand(UINT id, UINT code, HWND control)
{
    // Only clicks on these three buttons are handled here; everything else goes to the base
    // dialog.
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SAVE_AS: OnSaveAs(); return true;
        case IDC_SEARCH: OnSearch(); return true;
        case IDC_SEARCH_NEXT: OnSearchNext(); return true;
        }
    }
    return CChatElementDialog::OnCommand(id, code, control);
}
