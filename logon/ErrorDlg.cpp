/*
 * Shows the wrong-password dialog. LoadTxtFont must come before the dialog is created, because
 * OnInitDialog styles both links from the stored fonts and colour. Each message goes first to the
 * links and buttons, then to the cursor and drag handling, then to the dialog. Every button or
 * link ends the dialog with its ERROR_DLG_ value.
 */
#include "ErrorDlg.h"

#include "LogonIds.h"

// Defined here, so only this source needs LogonIds.h.
const UINT CErrorDlg::IDD = IDD_ERROR;

CErrorDlg::CErrorDlg(CWnd* owner) : CDialog(IDD, owner != nullptr ? owner->GetSafeHwnd() : nullptr) {}

CErrorDlg::~CErrorDlg() = default;

BOOL CErrorDlg::LoadTxtFont(HFONT plain, HFONT hover, DWORD colour)
{
    // A null font leaves all three stored values unchanged.
    if (plain == nullptr || hover == nullptr) return FALSE;
    m_hPlainFont = plain, m_hHoverFont = hover, m_LinkColour = colour;
    return TRUE;
}

BOOL CErrorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Look.Attach(m_hWnd, "errors.png");
    m_Icon.LoadFromFile(LogonSkinFile("header.png").c_str());
    RECT none{};
    m_CloseButton.Create(&m_Look.Controls(), "", none, true, IDC_ERROR_CLOSE);
    m_CloseButton.SetButtonImage(LogonSkinFile("cancel.png").c_str());
    m_FindButton.Create(&m_Look.Controls(), "", none, true, IDC_ERROR_FIND);
    m_FindButton.SetButtonImage(LogonSkinFile("search.png").c_str());
    m_FindLink.SetLinkStyle(m_hPlainFont, m_hHoverFont, m_LinkColour);
    // The links sit on the same rows as the two painted text lines (tops 73 and 95), to their
    // right.
    m_FindLink.Create(&m_Look.Controls(), "找回密码", RECT{327, 73, 375, 85}, true, IDC_ERROR_FIND_LINK);
    m_ServiceLink.SetLinkStyle(m_hPlainFont, m_hHoverFont, m_LinkColour);
    m_ServiceLink.Create(&m_Look.Controls(), "联系客服", RECT{303, 95, 351, 107}, true, IDC_ERROR_SERVICE_LINK);
    m_Look.SizeAndCentre(m_parent);
    return TRUE;
}

void CErrorDlg::OnSize(UINT, int cx, int cy)
{
    // A zero width or height, as when minimized, skips the placement. Every other resize places
    // the buttons again and cuts the corners.
    if (cx == 0 || cy == 0) return;
    m_CloseButton.MoveControl(334, 150);
    m_FindButton.MoveControl(250, 150);
    m_Look.CutCorners(2);
}

bool CErrorDlg::OnSetCursor()
{
    // A link under the pointer keeps its own cursor.
    CCTLBase* hover = m_Look.Controls().GetHoverControl();
    // Returning true tells the system the cursor is set, so the class cursor does not replace it.
    if (hover == &m_FindLink || hover == &m_ServiceLink) {
        ::SetCursor(hover->GetCursor());
        return true;
    }
    ::SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return true;
}

void CErrorDlg::OnLButtonDown(LPARAM point)
{
    if (IsZoomed(m_hWnd)) return;
    // The capture is dropped before the caption message, so the system moves the window as a
    // caption drag would.
    ReleaseCapture();
    ::SendMessageA(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, point);
}

bool CErrorDlg::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return m_Look.Controls().OnWndMsg(msg, wParam, lParam, result);
}

LRESULT CErrorDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // A message the controls use never reaches the cursor or drag handling below.
    if (OnWndMsg(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    case WM_SETCURSOR:
        return OnSetCursor();
    case WM_LBUTTONDOWN:
        OnLButtonDown(lParam);
        return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

bool CErrorDlg::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDC_ERROR_CLOSE:
    // Escape arrives as IDCANCEL and closes like the close button.
    case IDCANCEL:
        OnErrorCancel();
        return true;
    case IDC_ERROR_FIND:
    // The find button and the first link give the same result.
    case IDC_ERROR_FIND_LINK:
        OnErrorSearch();
        return true;
    case IDC_ERROR_SERVICE_LINK:
        OnErrorAppeal();
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CErrorDlg::OnErrorCancel() { EndDialog(ERROR_DLG_CLOSED); }
void CErrorDlg::OnErrorSearch() { EndDialog(ERROR_DLG_FIND_PASSWORD); }
void CErrorDlg::OnErrorAppeal() { EndDialog(ERROR_DLG_CUSTOMER_SERVICE); }

void CErrorDlg::OnPaint()
{
    // The texts use the plain link font, or the stock GUI font when LoadTxtFont was never called.
    m_Look.Paint(m_Icon, m_hPlainFont, [](CDC& dc) {
        const UINT format = DT_SINGLELINE | DT_LEFT | DT_VCENTER;
        dc.DrawText("您输入的密码不正确，可访问澄岚用户中心", RECT{98, 73, 325, 85}, format);
        dc.DrawText("如果您无法通过密保找回密码，请进行", RECT{98, 95, 325, 107}, format);
    });
}
