#include "WebLogonDlg.h"

#include "PortalPage.h"
#include "WinApp.h"

CWebLogonDlg::CWebLogonDlg(UINT templateId, const char* startPage, const tagWebDialogLayout& layout)
    : CDialog(templateId), m_strStartAddress(std::string(kPortalAddress) + startPage), m_Layout(layout)
{
}

CWebLogonDlg::~CWebLogonDlg()
{
    if (IsWindow()) DestroyWindow();
}

std::unique_ptr<CBrowser> CWebLogonDlg::MakeBrowser() { return std::make_unique<CBrowser>(); }

bool CWebLogonDlg::CreateHidden(IWebLogonSink* sink)
{
    m_pResultSink = sink;
    return Create(nullptr);
}

BOOL CWebLogonDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LONG_PTR style = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, style & ~LONG_PTR(WS_CAPTION | WS_THICKFRAME));
    m_pBrowser = MakeBrowser();
    const RECT& at = m_Layout.browserRect;
    if (m_pBrowser->Create(m_hWnd, RECT{at.left, at.top, at.left + at.right, at.top + at.bottom}, m_Layout.browserId,
                           true)) {
        m_pBrowser->EnableBrowser(true);
        m_pBrowser->Navigate(m_strStartAddress.c_str());
    }
    InitLook();
    SetWindowText(m_Layout.title);
    SetWindowPos(m_hWnd, nullptr, 0, 0, m_Layout.size.cx, m_Layout.size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CenterWindow(HubGetMainWindow());
    PlaceControls();
    return TRUE;
}

void CWebLogonDlg::FocusHost()
{
    // The page's control must not keep the keyboard while the dialog is hidden.
    if (IsWindow() && (GetFocus() == m_hWnd || IsChild(m_hWnd, GetFocus()))) SetFocus(m_hWnd);
}

void CWebLogonDlg::ShowDialog()
{
    if (!IsWindow()) return;
    if (!IsWindowVisible(m_hWnd)) ShowWindow(SW_SHOW);
    SetActiveWindow(m_hWnd);
    BringWindowToTop(m_hWnd);
    SetForegroundWindow(m_hWnd);
}

void CWebLogonDlg::ResetBrowser()
{
    FocusHost();
    if (m_pBrowser == nullptr || !m_pBrowser->IsWindow()) return;
    ShowWindow(SW_HIDE);
    m_pBrowser->Stop();
    m_pBrowser->EnableBrowser(false);
    m_pBrowser->EnableBrowser(true);
    m_pBrowser->Navigate(m_strStartAddress.c_str());
}

void CWebLogonDlg::OnPageLogon(WPARAM record)
{
    // Only the record this dialog's own browser keeps is read: a pointer that
    // arrives from anywhere else (another process can post this message) is
    // never followed.
    if (record == 0 || m_pBrowser == nullptr) return;
    const tagWebLogonResult* kept = m_pBrowser->GetLogonResult();
    if (record != reinterpret_cast<WPARAM>(kept)) return;
    // A page of another host (a link followed, a frame of someone else's)
    // cannot log the player on.
    if (!IsPortalPage(m_pBrowser->GetResultPage())) return;
    tagWebLogonResult copy = *kept;
    copy.cbLogonKind = m_Layout.logonKind;
    copy.szAccount[sizeof(copy.szAccount) - 1] = '\0';
    copy.szPassword[sizeof(copy.szPassword) - 1] = '\0';
    if (m_pResultSink != nullptr) m_pResultSink->OnWebLogonResult(copy);
    ResetBrowser();
}

LRESULT CWebLogonDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAGE_CLOSE:
        ResetBrowser();
        return 0;
    case WM_PAGE_LOGON:
        OnPageLogon(wParam);
        return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

bool CWebLogonDlg::PreTranslateMessage(MSG* msg)
{
    // Before the dialog manager: Enter would press a default button, and the
    // page must not see it either; Esc resets instead of ending the dialog.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return true;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        ResetBrowser();
        return true;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CWebLogonDlg::OnDestroy()
{
    FocusHost();
    if (m_pBrowser != nullptr) {
        m_pBrowser->EnableBrowser(false);
        if (m_pBrowser->IsWindow()) m_pBrowser->DestroyWindow();
    }
}

void CWebLogonDlg::PostNcDestroy() { m_pBrowser.reset(); }
