/*
 * A skinned modal dialog that embeds a browser on the portal's exit page for the logged-on user.
 * Its switch and exit buttons become DoModal's result through EndDialog, while the cancel button
 * is left to the base dialog. OnInitDialog makes the browser and the buttons, and OnSize places
 * them at fixed positions. DrawFrame paints the question under the browser. OnDestroy shuts the
 * browser down before the base class runs. Page events arrive as a private message that carries
 * the browser's event record.
 */
#include "DropWindow.h"

#include "PortalPage.h"
#include "ShellDialogIds.h"
#include "ShellHelpers.h"
#include "ShellObjects.h"
#include "SkinUi.h"
#include "WinApp.h"
#include "WindowMessages.h"

#include "CloseFlow.h"

namespace {

// The window is a fixed 469 × 320, and the browser fills y 30 to 214, one pixel in from each side.
constexpr int kWidth = 469, kHeight = 320;
constexpr RECT kBrowserAt{1, 30, 468, 214};
constexpr int kButtonTop = 276, kButtonWidth = 75, kButtonHeight = 23;
// The three 75-pixel buttons sit in one row at y 276: switch, exit, then cancel. The gaps between
// them are 21 and 18 pixels.
constexpr int kSwitchLeft = 103, kExitLeft = 199, kCancelLeft = 292;
constexpr int kQuestionTop = 241, kQuestionBottom = 265;
constexpr COLORREF kQuestionColour = RGB(56, 56, 56);

}  // namespace

CDropWindow::CDropWindow(HWND parent) : CSkinDialog(IDD_DROP_WINDOW, parent) {}

CDropWindow::~CDropWindow()
{
    DropWindow();
}

const char* CDropWindow::EventPage() { return "/huodong/exit/index.aspx"; }

std::string CDropWindow::ExitPageAddress(DWORD userId)
{
    // The user id is appended in decimal, e.g. user 1234 ends the address with "?userid=1234".
    return std::string(kPortalAddress) + "/lobby/ExitMsg.aspx?userid=" + std::to_string(userId);
}

std::unique_ptr<CBrowser> CDropWindow::MakeBrowser() { return std::make_unique<CBrowser>(); }

void CDropWindow::OpenAddress(const std::string& address) { HubOpenUrl(address.c_str()); }

BOOL CDropWindow::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText("澄岚世界游戏大厅2013版");
    m_pBrowser = MakeBrowser();
    // With a zero rectangle the browser starts empty and PlaceControls sizes it. If creation
    // fails, the dialog still runs without the page.
    if (m_pBrowser->Create(m_hWnd, RECT{0, 0, 0, 0}, 0, true)) {
        m_pBrowser->SetSilent(true);
        m_pBrowser->EnableBrowser(true);
        m_pBrowser->Navigate(ExitPageAddress(g_GlobalUnits.GetLogonUserData().dwUserID).c_str());
    }
    LOGFONTA font{};
    font.lfHeight = 20;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    lstrcpynA(font.lfFaceName, "微软雅黑", LF_FACESIZE);
    m_Font.CreateFontIndirect(font);
    m_btCancel.Attach(GetDlgItem(IDCANCEL));
    m_btSwitch.Attach(GetDlgItem(IDC_DROP_SWITCH));
    m_btExit.Attach(GetDlgItem(IDC_DROP_EXIT));
    // Forcing the size sends WM_SIZE, which lays out the controls; only then is the window centred
    // on its parent.
    SetWindowPos(m_hWnd, nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(GetParent(m_hWnd));
    return TRUE;
}

void CDropWindow::OnSize(UINT type, int cx, int cy)
{
    PlaceControls(cx, cy);
    CSkinDialog::OnSize(type, cx, cy);
}

void CDropWindow::PlaceControls(int, int)
{
    if (m_pBrowser != nullptr && m_pBrowser->IsWindow())
        m_pBrowser->MoveWindow(kBrowserAt.left, kBrowserAt.top, RectWidth(kBrowserAt), RectHeight(kBrowserAt));
    const struct {
        UINT id;
        int left;
    } buttons[] = {{IDC_DROP_SWITCH, kSwitchLeft}, {IDC_DROP_EXIT, kExitLeft}, {IDCANCEL, kCancelLeft}};
    for (const auto& button : buttons)
        if (HWND window = GetDlgItem(int(button.id)))
            ::MoveWindow(window, button.left, kButtonTop, kButtonWidth, kButtonHeight, TRUE);
}

bool CDropWindow::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDC_DROP_SWITCH:
        // The value given to EndDialog becomes DoModal's result, which CGameFrame::RunExitWindow
        // hands back to the close flow.
        EndDialog(EXIT_RESULT_SWITCH_ACCOUNT);
        return true;
    case IDC_DROP_EXIT:
        EndDialog(EXIT_RESULT_EXIT);
        return true;
    }
    return CSkinDialog::OnCommand(id, code, control);
}

LRESULT CDropWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAGE_EVENT) {
        OnPageEvent(wParam);
        return 0;
    }
    return CSkinDialog::WindowProc(msg, wParam, lParam);
}

void CDropWindow::OnPageEvent(WPARAM record)
{
    // Only what this window's browser recorded is read: another process can
    // post this number too. Each openEvent() of the page counts once.
    if (m_pBrowser == nullptr || record != reinterpret_cast<WPARAM>(m_pBrowser->GetEventRecord())) return;
    std::string page;
    if (!m_pBrowser->TakeEventRequest(page) || !IsPortalPage(page)) return;
    const tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
    // The address is built only from the user's id and token and the fixed EventPage path; the
    // page only decides whether it opens.
    OpenAddress(PortalSignOnLink(user.dwUserID, user.szToken, std::string(kPortalAddress) + EventPage()));
}

void CDropWindow::DrawFrame(CDC* dc, int cx, int cy)
{
    CSkinDialog::DrawFrame(dc, cx, cy);
    dc->FrameRect(RECT{0, 0, cx, cy}, GetSkinColor(2, 1));
    HGDIOBJ old = dc->SelectObject(m_Font.GetSafeHandle());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kQuestionColour);
    // The question is centred in the band from y 241 to 265, between the browser's bottom at 214
    // and the buttons at 276.
    dc->DrawText("您将结束一切活动并退出平台吗？", RECT{0, kQuestionTop, cx, kQuestionBottom},
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(old);
}

void CDropWindow::BringToFront()
{
    if (!IsWindow()) return;
    if (IsIconic(m_hWnd)) ShowWindow(SW_RESTORE);
    BringWindowToTop(m_hWnd);
    SetForegroundWindow(m_hWnd);
}

void CDropWindow::OnDestroy()
{
    if (m_pBrowser != nullptr) {
        // The browser is disabled before its window goes. The object itself stays in m_pBrowser
        // until the dialog object is destroyed.
        m_pBrowser->EnableBrowser(false);
        if (m_pBrowser->IsWindow()) m_pBrowser->DestroyWindow();
    }
    CSkinDialog::OnDestroy();
}
