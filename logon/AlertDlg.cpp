/*
 * Shows an alert box over its owner. The text is split into lines once, at construction.
 * OnInitDialog loads the pictures and places the two windowless buttons, and each paint centres
 * the lines vertically beside the icon. Messages go to the shared look (controls, then background
 * drag) before the dialog's own handling.
 */
#include "AlertDlg.h"

#include "LogonRecords.h"

namespace {

constexpr int kLineHeight = 14;

// A null owner gives a dialog without a parent window.
HWND OwnerWindow(CWnd* owner) { return owner != nullptr ? owner->GetSafeHwnd() : nullptr; }

}  // namespace

CAlertDlg::CAlertDlg(BOOL useBuiltInText, HFONT font, CWnd* owner)
    : CAlertDlg(useBuiltInText ? kAlertBuiltInText : "", font, owner)
{
}

CAlertDlg::CAlertDlg(const char* text, HFONT font, CWnd* owner)
    : CDialog(IDD, OwnerWindow(owner)), m_hFont(font), m_Lines(SplitAlertText(text))
{
}

BOOL CAlertDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Look.Attach(m_hWnd, "errors.png");
    m_Icon.LoadFromFile(LogonSkinFile("prompt.png").c_str());
    RECT none{};
    m_CloseButton.Create(&m_Look.Controls(), "", none, true, IDC_ALERT_CLOSE);
    m_CloseButton.SetButtonImage(LogonSkinFile("finish.png").c_str());
    m_CloseButton.MoveControl(396, 1);
    m_OkButton.Create(&m_Look.Controls(), "", none, true, IDC_ALERT_OK);
    m_OkButton.SetButtonImage(LogonSkinFile("define.png").c_str());
    m_OkButton.MoveControl(178, 150);
    m_Look.SizeAndCentre(m_parent);
    m_Look.CutCorners(2);
    return TRUE;
}

LRESULT CAlertDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_Look.OnMessage(msg, wParam, lParam, &result)) return result;
    return CDialog::WindowProc(msg, wParam, lParam);
}

bool CAlertDlg::OnCommand(UINT id, UINT code, HWND control)
{
    // Every way out, Enter and Escape included, ends with 1, so the caller cannot tell the buttons
    // apart.
    if (id == IDC_ALERT_CLOSE || id == IDC_ALERT_OK || id == IDCANCEL || id == IDOK) {
        EndDialog(1);
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CAlertDlg::OnPaint()
{
    m_Look.Paint(m_Icon, m_hFont, [&](CDC& dc) {
        // The lines are centred as one block of 14 pixels each. For example, a 180-pixel-high
        // client with 3 lines starts at (180 - 42) / 2 = 69, then draws at 83 and 97.
        int top = (GetClientRect().bottom - int(m_Lines.size()) * kLineHeight) / 2;
        for (const std::string& line : m_Lines) {
            dc.DrawText(line.c_str(), RECT{85, top, 380, top + kLineHeight}, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            top += kLineHeight;
        }
    });
}
