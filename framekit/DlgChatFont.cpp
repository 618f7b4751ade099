/*
 * Edits a copy of a rich-edit character format. The constructor copies the caller's CHARFORMAT2A
 * into m_CharFormat, and m_Choice is given a view of that copy. OnInitDialog fills the face and
 * size boxes and sets the style toggles from the copy. The toggle and colour handlers change the
 * copy through m_Choice. OnOK applies the chosen face and size, then writes the copy over the
 * caller's format.
 */
#include "DlgChatFont.h"

#include "ChatCharFormat.h"
#include "ColorDialog.h"
#include "Font.h"
#include "FramekitIds.h"

namespace {

// Returns a view of the Windows struct, in place, as the library's own struct. This depends on the
// two types having the same layout.
tagChatCharFormat& Portable(CHARFORMAT2A& format)
{
    return *reinterpret_cast<tagChatCharFormat*>(&format);
}

void FillList(HWND list, const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

}  // namespace

CDlgChatFont::CDlgChatFont(CHARFORMAT2A* format, CWnd* parent)
    : CSkinDialog(IDD_CHAT_FONT, parent != nullptr ? parent->GetSafeHwnd() : nullptr, HUB_THIS_MODULE),
      m_pCharFormat(format), m_Choice(Portable(m_CharFormat))
{
    // With a null format the copy stays zeroed, and DoModal refuses to run.
    if (format != nullptr) m_CharFormat = *format;
}

CDlgChatFont::~CDlgChatFont() = default;

INT_PTR CDlgChatFont::DoModal()
{
    if (m_pCharFormat == nullptr) return -1;
    return CSkinDialog::DoModal();
}

BOOL CDlgChatFont::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText("字体及颜色");
    m_FaceList.SubclassDlgItem(IDC_FONT_FACE, m_hWnd);
    m_SizeList.SubclassDlgItem(IDC_FONT_SIZE, m_hWnd);
    m_OkButton.Attach(GetDlgItem(IDOK));
    struct Toggle {
        CSkinButton& button;
        int id;
        const char* picture;
        DWORD effect;
    } toggles[] = {{m_Bold, IDC_FONT_BOLD, "\\room\\bold.bmp", CFE_BOLD},
                   {m_Italic, IDC_FONT_ITALIC, "\\room\\italics.bmp", CFE_ITALIC},
                   {m_Underline, IDC_FONT_UNDERLINE, "\\room\\underline.bmp", CFE_UNDERLINE},
                   {m_Colour, IDC_FONT_COLOUR, "\\room\\color.bmp", 0}};
    for (Toggle& toggle : toggles) {
        toggle.button.Attach(GetDlgItem(toggle.id));
        toggle.button.SetButtonImage(toggle.picture, false, false, 0);
        if (toggle.effect != 0) toggle.button._SetCheck(m_Choice.HasEffect(toggle.effect));
    }

    // Only families of ANSI_CHARSET are offered.
    std::vector<std::string> faces = CFont::EnumFamilyNames(ANSI_CHARSET);
    FillList(m_FaceList.m_hWnd, faces);
    std::vector<std::string> sizes = CChatFontChoice::SizeEntries();
    FillList(m_SizeList.m_hWnd, sizes);
    // The row that FindFace or FindSize returns is selected as it is. A value of -1 given to
    // CB_SETCURSEL leaves the box with no selection.
    m_FaceList.SendMessage(CB_SETCURSEL, WPARAM(m_Choice.FindFace(faces)));
    m_SizeList.SendMessage(CB_SETCURSEL, WPARAM(m_Choice.FindSize(sizes)));
    return TRUE;
}

void CDlgChatFont::OnToggle(CSkinButton& button, DWORD effect)
{
    // The button shows whatever check state Toggle returns for the effect and the button's current
    // state.
    button._SetCheck(m_Choice.Toggle(effect, button._GetCheck()));
}

void CDlgChatFont::OnColour()
{
    CColorDialog dialog(m_CharFormat.crTextColor, 0, m_hWnd);
    // If the colour dialog is cancelled, the current colour is kept.
    if (dialog.DoModal() == IDOK) m_Choice.SetTextColour(dialog.GetColor());
}

std::string CDlgChatFont::SelectedText(int list) const
{
    HWND box = GetDlgItem(list);
    int selected = int(::SendMessageA(box, CB_GETCURSEL, 0, 0));
    // No selection gives an empty string.
    if (selected < 0) return {};
    int length = int(::SendMessageA(box, CB_GETLBTEXTLEN, WPARAM(selected), 0));
    // The buffer has one extra byte for the terminating zero that CB_GETLBTEXT writes, and a
    // negative length (CB_ERR) counts as 0. For example, a length of 5 gives a 6-byte buffer,
    // which is then cut back to 5.
    std::string text(size_t(length > 0 ? length : 0) + 1, '\0');
    ::SendMessageA(box, CB_GETLBTEXT, WPARAM(selected), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(length > 0 ? length : 0));
    return text;
}

void CDlgChatFont::OnOK()
{
    // Each box's selection is tested on its own. A box with no selection passes null to Confirm
    // for that part, while a selected entry counts even if its text is empty.
    bool sized = m_SizeList.SendMessage(CB_GETCURSEL) >= 0, faced = m_FaceList.SendMessage(CB_GETCURSEL) >= 0;
    std::string size = SelectedText(IDC_FONT_SIZE), face = SelectedText(IDC_FONT_FACE);
    // Confirm writes into m_CharFormat through m_Choice, and only after that is the copy handed to
    // the caller.
    m_Choice.Confirm(sized ? &size : nullptr, faced ? &face : nullptr);
    *m_pCharFormat = m_CharFormat;
    EndDialog(IDOK);
}

bool CDlgChatFont::OnCommand(UINT id, UINT code, HWND control)
{
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_FONT_BOLD: OnToggle(m_Bold, CFE_BOLD); return true;
        case IDC_FONT_ITALIC: OnToggle(m_Italic, CFE_ITALIC); return true;
        case IDC_FONT_UNDERLINE: OnToggle(m_Underline, CFE_UNDERLINE); return true;
        case IDC_FONT_COLOUR: OnColour(); return true;
        }
    }
    return CSkinDialog::OnCommand(id, code, control);
}
