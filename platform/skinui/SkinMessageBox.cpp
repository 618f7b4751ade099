/*
 * Builds a message box as a skinned dialog from the flags of the system's MessageBox. The
 * constructor fills an empty template; OnInitDialog measures the text and sizes the window, then
 * places the text and a row of CSkinButton controls. The MB_TYPEMASK bits choose the buttons, the
 * MB_DEFMASK bits choose the default one, and Esc, a click or the optional timer ends the dialog
 * with a button id. DrawFrame paints the icon disc beside the text, using the text rectangle that
 * OnInitDialog stored, so it must run after initialisation.
 */
#include "SkinMessageBox.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kButtonWidth = 76, kButtonHeight = 26, kButtonGap = 10, kMargin = 18, kIconSize = 36;
constexpr UINT_PTR kTimeoutTimer = 1;

// The label of each standard button id. Any other id gets an empty string.
const char* ButtonText(int id)
{
    switch (id) {
    case IDOK: return "确定";
    case IDCANCEL: return "取消";
    case IDYES: return "是";
    case IDNO: return "否";
    case IDRETRY: return "重试";
    case IDABORT: return "中止";
    case IDIGNORE: return "忽略";
    default: return "";
    }
}

}  // namespace

CSkinMessageBox::CSkinMessageBox(HWND owner, const char* text, const char* caption, UINT flags, int timeoutSeconds)
    : CSkinDialog(reinterpret_cast<const DLGTEMPLATE*>(m_template), owner),
      m_text(text != nullptr ? text : ""), m_caption(caption != nullptr ? caption : ""), m_flags(flags),
      m_timeoutSeconds(timeoutSeconds)
{
    // An empty pop-up template; the box lays itself out at initialisation.
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(m_template);
    // The dialog has no controls and no title bar of its own. The window is resized in
    // OnInitDialog, so these sizes do not decide the box's size.
    dialog->style = WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN;
    dialog->cx = 100;
    dialog->cy = 40;
}

std::vector<int> CSkinMessageBox::ButtonIds() const
{
    switch (m_flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

// The default bit pattern divided by MB_DEFBUTTON2 gives a button index from 0 to 3. It is clamped
// to the last button, so MB_YESNO with MB_DEFBUTTON3 gives index 2, clamped to 1, which is IDNO.
int CSkinMessageBox::DefaultId() const
{
    std::vector<int> ids = ButtonIds();
    size_t index = (m_flags & MB_DEFMASK) / MB_DEFBUTTON2;
    return ids[std::min(index, ids.size() - 1)];
}

// Returns 0 for Yes/No and Abort/Retry/Ignore. In those boxes Esc and the close box do nothing.
int CSkinMessageBox::CancelId() const
{
    std::vector<int> ids = ButtonIds();
    if (std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end()) return IDCANCEL;
    return ids.size() == 1 ? IDOK : 0;  // a lone OK also answers Esc
}

BOOL CSkinMessageBox::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(m_caption.c_str());
    HFONT font = CSkinAttribute::m_DefaultFont.GetSafeHandle();
    if (font == nullptr) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    // Measure the text, wrapped at a comfortable width.
    HDC dc = GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, font);
    RECT measure{0, 0, 320, 0};
    // DT_CALCRECT only measures and draws nothing. The width is kept at 320 while the words wrap,
    // and the height grows to fit the lines.
    DrawTextA(dc, m_text.c_str(), -1, &measure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);

    std::vector<int> ids = ButtonIds();
    // For example, a Yes/No box is 2 × 76 + 10 = 162 pixels of buttons.
    int buttonsWidth = int(ids.size()) * kButtonWidth + (int(ids.size()) - 1) * kButtonGap;
    int textLeft = kMargin + kIconSize + 14;
    int bodyHeight = std::max<int>(kIconSize, measure.bottom);
    // The width is the largest of 260, the text span and the button row. With text 200 pixels
    // wide, the text span is 68 + 200 + 18 = 286, the button row is 162 + 36 = 198, and the width
    // is 286.
    int cx = std::max({260, textLeft + int(measure.right) + kMargin, buttonsWidth + 2 * kMargin});
    int bodyTop = kCaptionHeight + kMargin;
    int cy = bodyTop + bodyHeight + kMargin + kButtonHeight + 14;
    SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Called directly so the base can lay out its frame at the new size before any children are
    // placed.
    OnSize(0, cx, cy);

    // The rectangle holds the text centred vertically within the body. DrawFrame centres the icon
    // on the same rectangle.
    m_textRect = {textLeft, bodyTop + (bodyHeight - measure.bottom) / 2, cx - kMargin,
                  bodyTop + (bodyHeight + measure.bottom) / 2 + 2};
    HWND text = CreateWindowExA(0, "STATIC", m_text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                m_textRect.left, m_textRect.top, m_textRect.right - m_textRect.left,
                                m_textRect.bottom - m_textRect.top, m_hWnd, HMENU(UINT_PTR(kTextId)), nullptr, nullptr);
    ::SendMessageA(text, WM_SETFONT, WPARAM(font), FALSE);

    // The buttons are centred horizontally, 14 pixels above the bottom edge.
    int x = (cx - buttonsWidth) / 2, y = cy - 14 - kButtonHeight;
    for (int id : ids) {
        auto button = std::make_unique<CSkinButton>();
        DWORD style = WS_TABSTOP | (id == DefaultId() ? BS_DEFPUSHBUTTON : 0);
        // A button whose creation fails is still kept and still takes its place in the row.
        if (button->Create(ButtonText(id), style, {x, y, x + kButtonWidth, y + kButtonHeight}, m_hWnd, UINT(id)))
            ::SendMessageA(button->m_hWnd, WM_SETFONT, WPARAM(font), FALSE);
        m_buttons.push_back(std::move(button));
        x += kButtonWidth + kButtonGap;
    }
    ::SendMessageA(m_hWnd, DM_SETDEFID, WPARAM(DefaultId()), 0);
    CenterWindow(m_parent);
    // The timeout is in seconds and the timer counts milliseconds. When it fires, the box ends as
    // if the default button were pressed.
    if (m_timeoutSeconds > 0) SetTimer(kTimeoutTimer, UINT(m_timeoutSeconds) * 1000);
    ::SetFocus(GetDlgItem(DefaultId()));
    if ((m_flags & (MB_SYSTEMMODAL | MB_TOPMOST)) != 0)
        SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return FALSE;  // the focus is set
}

bool CSkinMessageBox::OnCommand(UINT id, UINT code, HWND control)
{
    // Returns true even when the id is ignored, so that no other handling closes the box.
    if (code != BN_CLICKED) return false;
    if (id == IDCANCEL && control == nullptr) {
        // Esc or the close box: only when the box has a way to say no.
        if (int answer = CancelId(); answer != 0) EndDialog(answer);
        return true;
    }
    std::vector<int> ids = ButtonIds();
    if (std::find(ids.begin(), ids.end(), int(id)) != ids.end()) EndDialog(id);
    return true;
}

void CSkinMessageBox::OnTimer(UINT_PTR id)
{
    if (id != kTimeoutTimer) return;
    KillTimer(id);
    EndDialog(DefaultId());
}

void CSkinMessageBox::DrawFrame(CDC* dc, int cx, int cy)
{
    CSkinDialog::DrawFrame(dc, cx, cy);
    // The icon: a disc with a mark, coloured by the kind of message.
    UINT icon = m_flags & MB_ICONMASK;
    // MB_ICONHAND and MB_ICONEXCLAMATION get fixed colours. Every other icon, including none,
    // takes the skin colour GetSkinColor(2, 0).
    COLORREF colour = icon == MB_ICONHAND ? RGB(222, 64, 52) : icon == MB_ICONEXCLAMATION ? RGB(240, 160, 30)
                                                                                            : GetSkinColor(2, 0);
    const char* mark = icon == MB_ICONHAND ? "×" : icon == MB_ICONQUESTION ? "?" : icon == MB_ICONEXCLAMATION ? "!" : "i";
    int top = m_textRect.top + (m_textRect.bottom - m_textRect.top - kIconSize) / 2;
    RECT disc{kMargin, top, kMargin + kIconSize, top + kIconSize};
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = dc->SelectObject(brush);
    // The null pen leaves the disc without an outline.
    HGDIOBJ oldPen = dc->SelectObject(GetStockObject(NULL_PEN));
    Ellipse(dc->GetSafeHdc(), disc.left, disc.top, disc.right, disc.bottom);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    DeleteObject(brush);
    LOGFONTA lf{};
    // A negative height asks for a character height of 24 pixels. The font is created and deleted
    // on each frame paint.
    lf.lfHeight = -24;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = GB2312_CHARSET;
    strcpy(lf.lfFaceName, "Arial");
    HFONT big = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = dc->SelectObject(big);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    dc->DrawText(mark, disc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(oldFont);
    DeleteObject(big);
}
