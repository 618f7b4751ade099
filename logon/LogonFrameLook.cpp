// The login window's controls, places, skin and painting.
#include "DC.h"
#include "DialogLook.h"
#include "LogonFiles.h"
#include "LogonFrame.h"
#include "ModuleFolders.h"
#include "SolarCalendar.h"

#include <windowsx.h>

namespace {

constexpr int kCollapsedHeight = 320;
constexpr COLORREF kLinkColour = 0xC67116;
constexpr COLORREF kLabelColour = 0x81807C;
constexpr COLORREF kStatusColour = 0x595A56;
constexpr RECT kBanner{1, 30, 468, 163};
constexpr POINT kAccountBoxAt{36, 177};
constexpr SIZE kAccountBoxSize{209, 26};
constexpr POINT kLineBoxAt{108, 326};
constexpr SIZE kLineBoxSize{146, 26};
constexpr COLORREF kBoxBackground = 0xFFFFFF;
constexpr COLORREF kBoxBorder = 0x997B02;
constexpr COLORREF kBoxText = 0x141414;

struct tagButtonPlace {
    UINT id;
    const char* picture;
    POINT at;
};
// The close button's picture comes from the day's skin.
const tagButtonPlace kButtons[] = {
    {1000, "QQDezi.png", {331, 287}}, {1001, nullptr, {419, 0}},      {1002, "deziUp.png", {331, 189}},
    {1003, "service.png", {331, 328}}, {1004, "install.png", {64, 289}}, {1005, "cancel.png", {195, 230}},
};

struct tagLinkPlace {
    UINT id;
    const char* text;
    RECT rect;
};
const tagLinkPlace kLinks[] = {
    {1010, "快速注册", {260, 183, 308, 195}},
    {1011, "找回密码", {260, 221, 308, 233}},
    {1012, "成为会员", {260, 253, 308, 265}},
};

}  // namespace

void CLogonFrame::CreateControls()
{
    m_Controls.SetWindowHandle(m_hWnd);
    for (int i = 0; i < 6; ++i) {
        POINT at = kButtons[i].at;
        m_Buttons[i].Create(&m_Controls, "", RECT{at.x, at.y, at.x, at.y}, kButtons[i].id != 1005, kButtons[i].id);
    }
    for (int i = 0; i < 3; ++i) {
        m_Links[i].SetLinkStyle(m_Font, m_UnderlineFont, kLinkColour);
        m_Links[i].Create(&m_Controls, kLinks[i].text, kLinks[i].rect, true, kLinks[i].id);
    }
    m_ServerLabel.SetTextStyle(m_Font, kLabelColour);
    m_ServerLabel.Create(&m_Controls, "服务器：", RECT{64, 333, 116, 345}, true, 1016);

    std::string folder = WorkingFolder();
    LoadSkin(folder);

    m_RememberCheck.Create(&m_Controls, "记住密码", RECT{40, 253, 40, 253}, true, 1013);
    m_TermsCheck.Create(&m_Controls, "同意条款", RECT{}, false, 1014);
    // The picture gives the box its size, so it comes after the creation.
    for (CCTLCheck* check : {&m_RememberCheck, &m_TermsCheck}) {
        check->SetCheckImage(FolderFile(folder, "res\\logon\\check.png").c_str(), 50);
        check->SetTextStyle(m_Font, kLabelColour);
    }
    m_TermsCheck.SetCheck(true);

    CreateBoxes(folder);
    m_PasswordBox.CreateBox(m_hWnd, RECT{36, 215, 36 + 209, 215 + 26}, 1007,
                            tagEditStyle{6, 6, 6, 6, kBoxBackground, kBoxBorder, kBoxText});
    m_PasswordBox.SetPasswordText(nullptr);
    m_TipTool.CreateTip(m_hWnd);
    for (int i = 0; i < 6; ++i)
        if (kButtons[i].picture != nullptr)
            m_Buttons[i].SetButtonImage(FolderFile(folder, "res\\logon").append("\\").append(kButtons[i].picture).c_str());
}

void CLogonFrame::CreateBoxes(const std::string& folder)
{
    tagComboStyle style{kAccountBoxSize.cx, kAccountBoxSize.cy, false, true, 6, 6, 6, 6, kBoxBackground, kBoxBorder,
                        kBoxText, "", ""};
    CopyField(style.dropPicture, sizeof(style.dropPicture), FolderFile(folder, "res\\logon\\pull.png").c_str());
    CopyField(style.deletePicture, sizeof(style.deletePicture), FolderFile(folder, "res\\logon\\move.png").c_str());
    m_AccountBox.CreateBox(m_hWnd, kAccountBoxAt.x, kAccountBoxAt.y, 1006, style);
    style.width = kLineBoxSize.cx;
    style.readOnly = true;
    m_LineBox.CreateBox(m_hWnd, kLineBoxAt.x, kLineBoxAt.y, 1008, style);
}

void CLogonFrame::LoadSkin(const std::string& folder)
{
    // Every picture is optional: a festival picture that does not load falls
    // back on the normal one.
    BYTE entry[3] = {0, 0, 0};
    CSolarCalendar calendar;
    calendar.GetTodayEntry(entry, FolderFile(folder, "solarEx.dat").c_str());
    tagSkinFiles files = ChooseSkinFiles(FolderFile(folder, "res\\logon"), entry);
    m_cbSkinFlags = files.flags;
    if (!m_BackImage.LoadFromFile(files.background.c_str())) m_BackImage.LoadFromFile(files.normalBackground.c_str());
    if (!m_StripImage.LoadFromFile(files.strip.c_str())) m_StripImage.LoadFromFile(files.normalStrip.c_str());
    if (!m_Buttons[1].SetButtonImage(files.closeButton.c_str())) m_Buttons[1].SetButtonImage(files.normalCloseButton.c_str());
}

void CLogonFrame::PlaceControls()
{
    for (int i = 0; i < 6; ++i) m_Buttons[i].MoveControl(kButtons[i].at.x, kButtons[i].at.y);
    m_RememberCheck.MoveControl(40, 253);
    if (m_PasswordBox.IsWindow()) m_PasswordBox.MoveWindow(36, 215, 209, 26, false);
    if (m_AccountBox.IsWindow())
        m_AccountBox.MoveWindow(kAccountBoxAt.x, kAccountBoxAt.y, kAccountBoxSize.cx, kAccountBoxSize.cy, false);
    if (m_LineBox.IsWindow()) m_LineBox.MoveWindow(kLineBoxAt.x, kLineBoxAt.y, kLineBoxSize.cx, kLineBoxSize.cy, false);
}

void CLogonFrame::SetHeight(int height)
{
    RECT window = GetWindowRect();
    MoveWindow(window.left, window.top, m_BackImage.GetWidth(), height);
}

void CLogonFrame::OnSize(UINT, int cx, int cy)
{
    if (cx == 0 || cy == 0) return;
    SendMessage(WM_SETREDRAW, FALSE);
    PlaceControls();
    SendMessage(WM_SETREDRAW, TRUE);
    CutRegion(cx, cy);
    // The boxes are windows of their own: they repaint with the frame.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CLogonFrame::CutRegion(int cx, int cy)
{
    int width = m_BackImage.GetWidth();
    // Collapsed, the lower corners are the background's pixels at the window's bottom.
    SetCornerRegion(m_hWnd, cx + 3, cy + 3, m_BackImage, {{0, 0}, {width - 3, 0}, {0, cy - 3}, {width - 3, cy - 3}}, 3);
}

void CLogonFrame::OnPaint()
{
    PAINTSTRUCT paint;
    DrawFrame(BeginPaint(m_hWnd, &paint));
    EndPaint(m_hWnd, &paint);
}

void CLogonFrame::DrawFrame(HDC target)
{
    RECT client = GetClientRect();
    {
        CBufferDC dc(target, client);
        dc.FillSolidRect(client, RGB(255, 255, 255));
        int height = client.bottom - (m_bExpanded ? 0 : 1);
        m_BackImage.Draw(dc.m_hDC, 0, 0, m_BackImage.GetWidth(), height, 0, 0);
        m_StripImage.Draw(dc.m_hDC, 0, client.bottom - m_StripImage.GetHeight());
        const std::string& account = m_Conversation.GetStatusAccount();
        if (!account.empty()) {
            HGDIOBJ oldFont = dc.SelectObject(m_Font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(kStatusColour);
            dc.DrawText(account.c_str(), RECT{0, 180, client.right, 194}, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
            dc.DrawText(m_Conversation.GetStatusText().c_str(), RECT{client.right / 2 - 25, 204, client.right, 218},
                        DT_SINGLELINE | DT_LEFT | DT_VCENTER);
            dc.SelectObject(oldFont);
        }
        m_Controls.OnDraw(dc.m_hDC, nullptr);
    }
}

bool CLogonFrame::InBanner(LPARAM lParam) const
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return (m_cbSkinFlags & SKIN_EVENT_BANNER) != 0 && PtInRect(&kBanner, point);
}

void CLogonFrame::OnMouse(UINT msg, LPARAM lParam)
{
    if (msg == WM_MOUSEMOVE) {
        SetCursor(LoadCursorA(nullptr, InBanner(lParam) ? IDC_HAND : IDC_ARROW));
    } else if (InBanner(lParam)) {
        OpenLogonPage(kEventPage);
    } else if (!IsZoomed(m_hWnd)) {
        ReleaseCapture();
        SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, lParam);
    }
}

void CLogonFrame::ShowLogonState(bool on, bool resetPassword)
{
    if (resetPassword) ResetPasswordBox();
    for (int i = 0; i < kCancelButton; ++i) m_Buttons[i].ShowControl(!on);
    for (CLinkHyper& link : m_Links) link.ShowControl(!on);
    m_RememberCheck.ShowControl(!on);
    for (CWnd* box : std::initializer_list<CWnd*>{&m_PasswordBox, &m_AccountBox, &m_LineBox})
        box->ShowWindow(on ? SW_HIDE : SW_SHOW);
    m_Buttons[kCancelButton].ShowControl(on);
    m_bExpanded = false;
    SetHeight(kCollapsedHeight);
    Invalidate();
}
