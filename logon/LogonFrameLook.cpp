// The login window's controls, places, skin and painting.
#include "DC.h"
#include "DialogLook.h"
#include "LogonFiles.h"
#include "LogonFrame.h"
#include "LogonLayout.h"
#include "ModuleFolders.h"
#include "SolarCalendar.h"

#include "WindowsX.h"

namespace {

constexpr COLORREF kLabelColour = 0x81807C;
constexpr COLORREF kStatusColour = 0x595A56;
constexpr COLORREF kBoxBackground = 0xFFFFFF;
constexpr COLORREF kBoxBorder = 0x997B02;
constexpr COLORREF kBoxText = 0x141414;

// Pairs a button id with its picture file. A null picture leaves the button to LoadSkin.
struct tagButtonPicture {
    UINT id;
    const char* picture;
};
// In the order of m_Buttons. The close button's picture comes from the day's skin.
const tagButtonPicture kButtons[] = {
    {IDC_JOINT_LOGIN, "QQDezi.png"}, {IDC_CLOSE_FRAME, nullptr},        {IDC_LOG_IN, "deziUp.png"},
    {IDC_SERVICE, "service.png"},    {IDC_LINE_TOGGLE, "install.png"}, {IDC_CANCEL_LOGON, "cancel.png"},
};

struct tagLinkText {
    UINT id;
    const char* text;
};
// In the order of m_Links.
const tagLinkText kLinks[] = {
    {IDC_SIGN_UP, "快速注册"},
    {IDC_FIND_PASSWORD, "找回密码"},
    {IDC_MEMBERSHIP, "成为会员"},
};

// The width and height of a control's layout place. This is 0 by 0 for controls that take their
// picture's size and for ids missing from kFrameLayout.
SIZE PlaceSize(UINT id)
{
    RECT rect = FramePlace(id);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

// Controls are made in this order because later steps depend on earlier ones. m_Controls gets the
// window handle first. LoadSkin sets the close button's picture, so it must run after the buttons
// exist. The last loop skips that button because its picture is null. Every button but cancel is
// created visible, since cancel shows only while a logon runs.
void CLogonFrame::CreateControls()
{
    m_Controls.SetWindowHandle(m_hWnd);
    for (int i = 0; i < 6; ++i)
        m_Buttons[i].Create(&m_Controls, "", FramePlace(kButtons[i].id), kButtons[i].id != IDC_CANCEL_LOGON,
                            kButtons[i].id);
    for (int i = 0; i < 3; ++i) {
        m_Links[i].SetLinkStyle(m_Font, m_UnderlineFont, kLinkColour);
        m_Links[i].Create(&m_Controls, kLinks[i].text, FramePlace(kLinks[i].id), true, kLinks[i].id);
    }
    m_ServerLabel.SetTextStyle(m_Font, kLabelColour);
    m_ServerLabel.Create(&m_Controls, "服务器：", FramePlace(IDC_SERVER_LABEL), true, IDC_SERVER_LABEL);

    LoadSkin(WorkingFolder());

    m_RememberCheck.Create(&m_Controls, "记住密码", FramePlace(IDC_REMEMBER_CHECK), true, IDC_REMEMBER_CHECK);
    // Created hidden. The tick is set below so ReadInput still sees terms accepted until
    // SetTermsBox changes it.
    m_TermsCheck.Create(&m_Controls, "同意条款", FramePlace(IDC_TERMS_CHECK), false, IDC_TERMS_CHECK);
    // The picture gives the box its size, so it comes after the creation.
    for (CCTLCheck* check : {&m_RememberCheck, &m_TermsCheck}) {
        check->SetCheckImage(LogonSkinFile("check.png").c_str(), kCheckTextOffset);
        check->SetTextStyle(m_Font, kLabelColour);
    }
    m_TermsCheck.SetCheck(true);

    CreateBoxes();
    m_PasswordBox.CreateBox(m_hWnd, FramePlace(IDC_PASSWORD_BOX), IDC_PASSWORD_BOX,
                            tagEditStyle{6, 6, 6, 6, kBoxBackground, kBoxBorder, kBoxText});
    m_PasswordBox.SetPasswordText(nullptr);
    m_TipTool.CreateTip(m_hWnd);
    for (int i = 0; i < 6; ++i)
        if (kButtons[i].picture != nullptr) m_Buttons[i].SetButtonImage(LogonSkinFile(kButtons[i].picture).c_str());
}

// Both combo boxes share one style. The line box reuses the account box's height, pictures and
// colours, but takes its own width and is made read-only. For example, the account box is 209 by
// 26 and the line box is 146 by 26.
void CLogonFrame::CreateBoxes()
{
    SIZE account = PlaceSize(IDC_ACCOUNT_BOX);
    tagComboStyle style{account.cx, account.cy, false, true, 6, 6, 6, 6, kBoxBackground, kBoxBorder, kBoxText, "", ""};
    CopyField(style.dropPicture, sizeof(style.dropPicture), LogonSkinFile("pull.png").c_str());
    CopyField(style.deletePicture, sizeof(style.deletePicture), LogonSkinFile("move.png").c_str());
    POINT at = FramePoint(IDC_ACCOUNT_BOX);
    m_AccountBox.CreateBox(m_hWnd, at.x, at.y, IDC_ACCOUNT_BOX, style);
    style.width = PlaceSize(IDC_LINE_BOX).cx;
    style.readOnly = true;
    at = FramePoint(IDC_LINE_BOX);
    m_LineBox.CreateBox(m_hWnd, at.x, at.y, IDC_LINE_BOX, style);
}

// The festival choice reads today's entry from solarEx.dat in the given folder. The chosen skin's
// flags are kept for InBanner.
void CLogonFrame::LoadSkin(const std::string& folder)
{
    // Every picture is optional: a festival picture that does not load falls
    // back on the normal one.
    BYTE entry[3] = {0, 0, 0};
    CSolarCalendar calendar;
    calendar.GetTodayEntry(entry, FolderFile(folder, "solarEx.dat").c_str());
    tagSkinFiles files = ChooseSkinFiles(FolderFile(folder, "res\\logon"), entry);
    // Only the event-banner bit of these flags is tested in this file, by InBanner.
    m_cbSkinFlags = files.flags;
    if (!m_BackImage.LoadFromFile(files.background.c_str())) m_BackImage.LoadFromFile(files.normalBackground.c_str());
    if (!m_StripImage.LoadFromFile(files.strip.c_str())) m_StripImage.LoadFromFile(files.normalStrip.c_str());
    if (!m_Buttons[1].SetButtonImage(files.closeButton.c_str())) m_Buttons[1].SetButtonImage(files.normalCloseButton.c_str());
}

// Moves the buttons and the remember check box to their layout corners and resizes the three box
// windows to their full places. Links, the label and the terms box are not moved here.
void CLogonFrame::PlaceControls()
{
    for (int i = 0; i < 6; ++i) {
        POINT at = FramePoint(kButtons[i].id);
        m_Buttons[i].MoveControl(at.x, at.y);
    }
    POINT check = FramePoint(IDC_REMEMBER_CHECK);
    m_RememberCheck.MoveControl(check.x, check.y);
    for (UINT id : {IDC_PASSWORD_BOX, IDC_ACCOUNT_BOX, IDC_LINE_BOX}) {
        RECT place = FramePlace(id);
        // A box whose window does not exist yet is skipped.
        if (HWND box = GetDlgItem(int(id)))
            ::MoveWindow(box, place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
    }
}

// Keeps the window's position. The width is always the background picture's width; only the height
// changes.
void CLogonFrame::SetHeight(int height)
{
    RECT window = GetWindowRect();
    MoveWindow(window.left, window.top, m_BackImage.GetWidth(), height);
}

// A zero width or height is ignored. Redraw is off during the moves so the children do not repaint
// halfway through.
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

// The region is 3 pixels larger than the client area each way. The corners are cut 3 pixels in,
// using background pixels at those points. For example, with cy = 320 the lower corners are
// sampled at y = 317.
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

// Paints into a buffer the size of the client area. The inner scope ends the buffer DC before
// DrawFrame returns.
void CLogonFrame::DrawFrame(HDC target)
{
    RECT client = GetClientRect();
    {
        CBufferDC dc(target, client);
        dc.FillSolidRect(client, RGB(255, 255, 255));
        // Collapsed, the background is drawn one pixel short of the bottom, over the white fill.
        int height = client.bottom - (m_bExpanded ? 0 : 1);
        m_BackImage.Draw(dc.m_hDC, 0, 0, m_BackImage.GetWidth(), height, 0, 0);
        m_StripImage.Draw(dc.m_hDC, 0, client.bottom - m_StripImage.GetHeight());
        const std::string& account = m_Conversation.GetStatusAccount();
        // The status texts appear only while the conversation has a status account. With a
        // 468-pixel client, the state text starts at 234 - 25 = 209.
        if (!account.empty()) {
            HGDIOBJ oldFont = dc.SelectObject(m_Font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(kStatusColour);
            dc.DrawText(account.c_str(), RECT{0, kStatusAccountTop, client.right, kStatusAccountBottom},
                        DT_SINGLELINE | DT_CENTER | DT_VCENTER);
            dc.DrawText(m_Conversation.GetStatusText().c_str(),
                        RECT{client.right / 2 - kStatusTextIndent, kStatusTextTop, client.right, kStatusTextBottom},
                        DT_SINGLELINE | DT_LEFT | DT_VCENTER);
            dc.SelectObject(oldFont);
        }
        // The windowless controls are drawn last, so they sit on top of the pictures and texts.
        m_Controls.OnDraw(dc.m_hDC, nullptr);
    }
}

bool CLogonFrame::InBanner(LPARAM lParam) const
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Clicks reach the banner only when the day's skin has the event banner flag.
    return (m_cbSkinFlags & SKIN_EVENT_BANNER) != 0 && PtInRect(&kBannerRect, point);
}

// A move only sets the cursor. Any other message either opens the event page from the banner or,
// when the window is not maximised, drags the window by posing as a caption click.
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

// With on set, everything but the cancel button is hidden and cancel is shown; with on clear, the
// reverse. The loop stops at kCancelButton because cancel is the last button. Either way the
// window collapses to kCollapsedHeight.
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
