/*
 * Shows a message from a string resource in a skinned dialog with confirm, cancel and close
 * buttons. The constructor loads the text, and DoModal declines without a window when it is empty.
 * OnInitDialog sizes the window to its background image and places the windowless buttons.
 * WindowProc hands each message to those buttons first, and OnCommand ends the dialog with
 * kConfirmed or kDeclined.
 */
#include "ResignDlg.h"

#include "SetupkitIds.h"
#include "SkinnedWindow.h"

namespace {

// The message is drawn as one vertically centred line in this box, so longer text is clipped, not
// wrapped.
const RECT kMessageArea{85, 24, 332, 135};
constexpr int kButtonTop = 154;

}  // namespace

CResignDlg::CResignDlg(UINT messageId, HWND owner) : CDialog(IDD_RESIGN, owner, GetModuleHandleA(nullptr))
{
    m_strMessage = LoadResourceText(GetModuleHandleA(nullptr), messageId);
}

CResignDlg::~CResignDlg()
{
    if (m_hFont != nullptr) DeleteObject(m_hFont);
}

INT_PTR CResignDlg::DoModal()
{
    if (m_strMessage.empty()) return kDeclined;
    return CDialog::DoModal();
}

BOOL CResignDlg::OnInitDialog()
{
    HMODULE module = GetModuleHandleA(nullptr);
    // Not drawn (the popup has no caption), but read by accessibility tools and tests.
    SetWindowText(m_strMessage.c_str());
    m_hFont = CreateSongFont(12, FW_NORMAL);
    GUI::LoadPngResource(module, IDP_RESIGN_BACKGROUND, m_Background);
    // Falls back to 400 by 190 when the background image does not load.
    const int width = m_Background.IsNull() ? 400 : m_Background.GetWidth();
    const int height = m_Background.IsNull() ? 190 : m_Background.GetHeight();
    SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(m_parent);
    m_Controls.SetWindowHandle(m_hWnd);
    // Buttons start with empty rectangles and are moved once their images have given them a size.
    m_CloseButton.Create(&m_Controls, "", RECT{}, true, IDC_RESIGN_CLOSE);
    m_CloseButton.LoadButtonImage(module, IDP_CLOSE);
    m_ConfirmButton.Create(&m_Controls, "", RECT{}, true, IDC_RESIGN_CONFIRM);
    m_ConfirmButton.LoadButtonImage(module, IDP_CONFIRM);
    m_CancelButton.Create(&m_Controls, "", RECT{}, true, IDC_RESIGN_CANCEL);
    m_CancelButton.LoadButtonImage(module, IDP_CANCEL);
    RECT close = m_CloseButton.GetControlRect();
    // The close button sits flush with the right edge: a 400-wide window and a 20-wide image put
    // it at x 380.
    m_CloseButton.MoveControl(width - (close.right - close.left), 2);
    // Left edges at half and three quarters of the width, 200 and 300 for a 400-wide window.
    m_ConfirmButton.MoveControl(width / 2, kButtonTop);
    m_CancelButton.MoveControl(width * 3 / 4, kButtonTop);
    if (!m_Background.IsNull()) CutMagentaCorners(m_hWnd, m_Background, 2);
    return TRUE;
}

LRESULT CResignDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Messages a button handles end here with that button's result.
    if (m_Controls.OnWndMsg(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    case WM_LBUTTONDOWN:
        // Clicks that no button takes drag the window.
        DragWindow(m_hWnd, lParam);
        return 0;
    case WM_ERASEBKGND:
        // Painting covers the whole window through a buffer, so skipping the erase avoids flicker.
        return TRUE;
    case WM_PAINT:
        PaintBuffered(m_hWnd, [this](HDC dc, const RECT&, const RECT& area) { Draw(dc, area); });
        return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

bool CResignDlg::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDC_RESIGN_CONFIRM:
        EndDialog(kConfirmed);
        return true;
    case IDC_RESIGN_CLOSE:
    case IDC_RESIGN_CANCEL:
        EndDialog(kDeclined);
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CResignDlg::Draw(HDC dc, const RECT& area)
{
    if (!m_Background.IsNull())
        m_Background.DrawImagePart(dc, 0, 0, 0, 0, m_Background.GetWidth(), m_Background.GetHeight());
    HGDIOBJ oldFont = SelectObject(dc, m_hFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(20, 20, 20));
    RECT message = kMessageArea;
    DrawTextA(dc, m_strMessage.c_str(), int(m_strMessage.size()), &message, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    // Restores the previous font so the device context does not keep the dialog's font selected.
    SelectObject(dc, oldFont);
    // Buttons are drawn last, over the background and the text.
    m_Controls.OnDraw(dc, nullptr);
}
