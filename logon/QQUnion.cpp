/*
 * Gives the joint-login dialog its own look on top of CWebLogonDlg: a title picture, a close
 * button drawn and hit-tested through CGUIControl, a one-pixel edge and dragging by the client
 * area. InitLook loads the pictures and makes the button, PlaceControls positions the button and
 * the browser and shapes the corners, and OnPaint draws edge, title and controls in one buffered
 * pass.
 */
#include "QQUnion.h"

#include "DialogLook.h"
#include "LogonConversation.h"

namespace {

constexpr int kWidth = 640, kHeight = 500;
constexpr COLORREF kEdgeColour = 0x6D5907;
const tagWebDialogLayout kQQUnionLayout{IDC_JOINT_LOGIN_BROWSER, "QQ联合登陆", {kWidth, kHeight}, {1, 30, 638, 469}, LOGON_KIND_JOINT};

}  // namespace

CQQUnion::CQQUnion() : CWebLogonDlg(IDD, "/api/oauth/qq/index.aspx?type=1", kQQUnionLayout) {}

void CQQUnion::InitLook()
{
    m_Controls.SetWindowHandle(m_hWnd);
    m_CloseButton.Create(&m_Controls, "", RECT{}, true, IDC_JOINT_LOGIN_CLOSE);
    m_CloseButton.SetButtonImage(LogonSkinFile("finish.png").c_str());
    m_TitleImage.LoadFromFile(LogonSkinFile("title.png").c_str());
}

void CQQUnion::PlaceControls()
{
    m_CloseButton.MoveControl(590, 0);
    if (m_pBrowser != nullptr && m_pBrowser->IsWindow()) {
        // At 638 by 469 from (1, 30) the browser ends at x 639 and y 499, leaving one pixel at the
        // left, right and bottom for the edge lines OnPaint draws.
        m_pBrowser->MoveWindow(1, 30, 638, 469);
        m_pBrowser->EnableBrowser(true);
    }
    // Rounded upper corners from the title picture's magenta corner pixels.
    SetCornerRegion(m_hWnd, kWidth, kHeight, m_TitleImage, {{0, 0}, {m_TitleImage.GetWidth() - 3, 0}}, 3);
}

LRESULT CQQUnion::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The drawn controls see each message first once they have a window; a message they handle
    // goes no further.
    if (m_Controls.GetWindowHandle() != nullptr && m_Controls.OnWndMsg(msg, wParam, lParam, &result)) return result;
    // A press anywhere else drags the window, being replayed as a press on the caption, unless the
    // window is maximised.
    if (msg == WM_LBUTTONDOWN && !IsZoomed(m_hWnd)) {
        ReleaseCapture();
        SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        return 0;
    }
    return CWebLogonDlg::WindowProc(msg, wParam, lParam);
}

bool CQQUnion::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_JOINT_LOGIN_CLOSE) {
        // Close is handled entirely by ResetBrowser and never reaches the base class.
        ResetBrowser();
        return true;
    }
    return CWebLogonDlg::OnCommand(id, code, control);
}

void CQQUnion::OnPaint()
{
    PaintBuffered(m_hWnd, [&](CDC& dc, const RECT&) {
        // The right edge and the bottom line follow the title picture's width, and the side edges
        // start below its height.
        int right = m_TitleImage.GetWidth() - 1;
        int top = m_TitleImage.GetHeight();
        dc.FillSolidRect(RECT{0, top, 1, kHeight}, kEdgeColour);
        dc.FillSolidRect(RECT{right, top, right + 1, kHeight}, kEdgeColour);
        dc.FillSolidRect(RECT{0, kHeight - 1, right + 1, kHeight}, kEdgeColour);
        m_TitleImage.Draw(dc.m_hDC, 0, 0);
        m_Controls.OnDraw(dc.m_hDC, nullptr);
    });
}

void CQQUnion::OnDestroy()
{
    CWebLogonDlg::OnDestroy();
    m_TitleImage.Destroy();
}
