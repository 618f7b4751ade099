/*
 * A child window that paints a match panel from the values held in m_Values and hosts five
 * windowless buttons through m_GUIControl. Setters store values and invalidate, and OnPaint draws
 * everything through DrawPanel into a buffered DC. WindowProc offers every message to the GUI
 * control first, which is bound in OnCreate. Pictures load and buttons are laid out only once the
 * window exists, so CreateMatchPanel comes before anything visible. Clicks either open web pages
 * or post WM_MATCH_ENROL to the parent window.
 */
#include "CircusWnd.h"

#include "DC.h"
#include "SkinUi.h"
#include "MatchDialogParts.h"
#include "MatchPanelRules.h"
#include "OpenUrlFormat.h"
#include "PortalAddress.h"
#include "SkinAttribute.h"
#include "WindowMessages.h"

#include <cstdio>

namespace {

constexpr const char* kPanelClass = "RoomCircusWnd";
constexpr int kPromptMinHeight = 613;
constexpr COLORREF kBeansColour = RGB(189, 155, 32);

// Any type other than classic or beans counts as family, unknown types included.
bool IsFamily(WORD matchType)
{
    return matchType != kMatchTypeClassic && matchType != kMatchTypeBeans;
}

}  // namespace

CCircusWnd::CCircusWnd() = default;

CCircusWnd::~CCircusWnd()
{
    if (m_hFont != nullptr) DeleteObject(m_hFont);
}

bool CCircusWnd::CreateMatchPanel(HWND parent, UINT id, WORD matchValue, WORD serverAttrib, BYTE matchMode)
{
    // The configuration values are stored even if creation fails. A second call reuses the window
    // and only retypes it.
    m_Values.wMatchValue = matchValue;
    m_Values.wServerAttrib = serverAttrib;
    m_Values.cbMatchMode = matchMode;
    if (GetSafeHwnd() == nullptr) {
        RegisterWndClass(kPanelClass, CS_HREDRAW | CS_VREDRAW, nullptr, LoadCursor(nullptr, IDC_ARROW));
        if (!CreateEx(0, kPanelClass, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, 0, 0, 0, 0,
                      parent, id))
            return false;
    }
    // The match value becomes the type and the attribute word the sub type; any non-zero mode
    // shows the number.
    return SetMatchType(matchValue, serverAttrib, matchMode != 0);
}

int CCircusWnd::OnCreate(CREATESTRUCTA*)
{
    m_GUIControl.SetWindowHandle(m_hWnd);
    // Buttons start with empty rectangles, and their ids run from 1000, so quit (1003) is
    // m_Buttons[3]. The extra button stays hidden until LoadImages finds a picture for it.
    for (UINT i = 0; i < 5; ++i) m_Buttons[i].Create(&m_GUIControl, "", RECT{0, 0, 0, 0}, true, kRuleButton + i);
    m_Buttons[kExtraButton - kRuleButton].ShowControl(false, false);
    m_hFont = CreateMatchFont(22);
    return 0;
}

bool CCircusWnd::SetMatchType(WORD matchType, WORD subType, bool showNumber)
{
    m_Values.wMatchType = matchType;
    m_Values.wSubType = subType;
    m_Values.bPanelFlag = true;
    m_Values.bShowNumber = showNumber;
    // Without a window the types are kept but no picture loads, and false is returned.
    if (GetSafeHwnd() == nullptr) return false;
    LoadImages();
    RECT client = GetClientRect();
    LayoutButtons(client.right, client.bottom);
    Repaint();
    return true;
}

void CCircusWnd::LoadImages()
{
    const tagMatchImages names = MatchImages(m_Values.wMatchType, m_Values.wSubType);
    const WORD folder = MatchImageFolder(m_Values.wMatchType, m_Values.wSubType);
    const std::string resource = CSkinAttribute::GetResourceDirectory();
    // A missing picture stays empty: its part of the panel is not drawn.
    auto load = [&](CSkinImage& image, const char* file) {
        image.Destroy();
        if (file != nullptr) image.LoadFromFile(MatchImagePath(resource, folder, file).c_str());
    };
    load(m_ImageDesign, names.pszDesign);
    load(m_ImageGround, names.pszGround);
    load(m_ImageEffect, names.pszEffect);
    load(m_ImageSymbol, names.pszSymbol);
    load(m_ImagePrompt, names.pszPrompt);
    load(m_ImageNumber, names.pszNumber);
    for (int i = 0; i < 4; ++i) {
        m_Buttons[i].SetButtonImage(MatchImagePath(resource, folder, names.pszButtons[i]).c_str());
    }
    CCTLButton& extra = m_Buttons[kExtraButton - kRuleButton];
    if (names.pszExtraButton != nullptr) extra.SetButtonImage(MatchImagePath(resource, folder, names.pszExtraButton).c_str());
    // The extra button shows only when this event names a picture for it.
    extra.ShowControl(names.pszExtraButton != nullptr, false);
}

void CCircusWnd::CloseMatchPanel()
{
    for (CSkinImage* image : {&m_ImageDesign, &m_ImageGround, &m_ImageEffect, &m_ImageSymbol, &m_ImagePrompt,
                              &m_ImageNumber})
        image->Destroy();
    if (m_hFont != nullptr) DeleteObject(m_hFont);
    // Cleared so the destructor does not delete the font a second time.
    m_hFont = nullptr;
    if (GetSafeHwnd() != nullptr) DestroyWindow();
}

void CCircusWnd::UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE matchType)
{
    m_Values.dwNow = now;
    m_Values.dwStart = start;
    m_Values.wHours = hours;
    m_Values.cbMatchType = matchType;
    // A time update can set the panel flag but never clears it.
    const tagMatchTimeState state = MatchStateAt(now, start, hours);
    m_Values.wMatchState = state.wState;
    if (state.bSetPanelFlag) m_Values.bPanelFlag = true;
    // Every time update hides quit and shows enrol, enabled only when the state at this moment
    // allows enrolling.
    SetMatchButton(kQuitButton, false, false);
    SetMatchButton(kEnrolButton, true, state.bEnrolEnabled);
    Repaint();
}

bool CCircusWnd::IsEnrolOpen() const
{
    return m_Values.wMatchState == MatchStateOpen;
}

void CCircusWnd::SetMatchButton(WORD id, bool show, bool enable)
{
    if (id != kEnrolButton && id != kQuitButton) return;
    // The comma operator sets both fields of the chosen button in one statement.
    if (id == kEnrolButton) m_Values.bEnrolShown = show, m_Values.bEnrolEnabled = enable;
    else m_Values.bQuitShown = show, m_Values.bQuitEnabled = enable;
    CCTLButton& button = m_Buttons[id - kRuleButton];
    button.EnableControl(enable);
    button.ShowControl(show, true);
}

void CCircusWnd::SetPanelFlag(bool flag)
{
    m_Values.bPanelFlag = flag;
    Repaint();
}

void CCircusWnd::SetEnrolState(const tagMatchEnrolState& state)
{
    // Keep leaves the flag alone and skips that repaint. Both buttons are always updated, quit
    // first.
    if (state.Flag != tagMatchEnrolState::enFlag::Keep) SetPanelFlag(state.Flag == tagMatchEnrolState::enFlag::Set);
    SetMatchButton(kQuitButton, state.bQuitShown, state.bQuitEnabled);
    SetMatchButton(kEnrolButton, state.bEnrolShown, state.bEnrolEnabled);
}

void CCircusWnd::SetPanelState(WORD first, WORD second)
{
    m_Values.wState[0] = first;
    m_Values.wState[1] = second;
    Repaint();
}

void CCircusWnd::SetMatchUserData(DWORD number, bool numberFlag, DWORD roomType, std::int64_t score)
{
    m_Values.dwMatchNumber = number;
    m_Values.bNumberFlag = numberFlag;
    m_Values.dwRoomType = roomType;
    m_Values.lScore = score;
    Repaint();
}

void CCircusWnd::SetCityIndex(DWORD cityIndex)
{
    m_Values.dwCityIndex = cityIndex;
    Repaint();
}

void CCircusWnd::Repaint()
{
    // Setters may run before creation or after CloseMatchPanel; they then only store values.
    if (GetSafeHwnd() != nullptr) Invalidate();
}

LRESULT CCircusWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Messages the GUI control consumes, such as clicks on its windowless buttons, never reach
    // CWnd.
    if (m_GUIControl.GetWindowHandle() != nullptr && m_GUIControl.OnWndMsg(msg, wParam, lParam, &result)) return result;
    return CWnd::WindowProc(msg, wParam, lParam);
}

bool CCircusWnd::OnCommand(UINT id, UINT, HWND)
{
    switch (id) {
    case kRuleButton:
    case kResultButton: {
        // Rule and result share one lookup by type and sub type; an empty page opens nothing.
        const std::string page = MatchEventPage(m_Values.wMatchType, m_Values.wSubType, id == kResultButton);
        if (!page.empty()) OpenUrlFormat("%s", page.c_str());
        return true;
    }
    case kEnrolButton:
    // Posted rather than sent, so the room acts after this click returns; the button id travels in
    // wParam.
    case kQuitButton: ::PostMessageA(::GetParent(m_hWnd), WM_MATCH_ENROL, id, 0); return true;
    case kExtraButton: OpenUrlFormat("%s/shop/vip/3", kPortalAddress); return true;
    default: return false;
    }
}

void CCircusWnd::OnSize(UINT, int cx, int cy)
{
    ::LockWindowUpdate(m_hWnd);
    // Updates are locked while the buttons move, so no intermediate positions paint, and a single
    // invalidate follows.
    LayoutButtons(cx, cy);
    ::LockWindowUpdate(nullptr);
    Repaint();
}

void CCircusWnd::LayoutButtons(int cx, int cy)
{
    const tagPanelPoint origin = MatchContentOrigin(cx, cy);
    const tagMatchButtonLayout layout = MatchButtonLayout(m_Values.wMatchType, m_Values.wSubType);
    auto place = [&](UINT id, tagPanelPoint at) { m_Buttons[id - kRuleButton].MoveControl(origin.x + at.x, origin.y + at.y); };
    place(kRuleButton, layout.Rule);
    place(kResultButton, layout.Result);
    place(kEnrolButton, layout.Enrol);
    // Quit takes the enrol button's spot.
    place(kQuitButton, layout.Enrol);
    place(kExtraButton, layout.Extra);
}

void CCircusWnd::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    RECT client = GetClientRect();
    {
        // The inner scope ends the buffer's life before EndPaint.
        CBufferDC buffer(dc, client);
        DrawPanel(buffer.GetSafeHdc(), client.right, client.bottom);
    }
    EndPaint(m_hWnd, &paint);
}

void CCircusWnd::DrawPanel(HDC dc, int cx, int cy)
{
    // White goes first, so anything no picture covers stays white. The ground tile then repeats
    // from the top left, leaving partial tiles at the right and bottom edges.
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT client{0, 0, cx, cy};
    FillRect(dc, &client, white);
    DeleteObject(white);
    if (!m_ImageGround.IsNull()) {
        for (int y = 0; y < cy; y += m_ImageGround.GetHeight())
            for (int x = 0; x < cx; x += m_ImageGround.GetWidth()) m_ImageGround.Draw(dc, x, y);
    }
    if (!m_ImageEffect.IsNull()) m_ImageEffect.StretchDraw(dc, client);
    if (!m_ImageSymbol.IsNull()) m_ImageSymbol.Draw(dc, 50, 15);
    // The prompt appears only in panels taller than 613 pixels, 3 pixels above the bottom and
    // centred: width 400 in an 800 panel starts at 200, and one wider than the panel is pinned to
    // 0.
    if (!m_ImagePrompt.IsNull() && cy > kPromptMinHeight) {
        int x = (cx - m_ImagePrompt.GetWidth()) / 2;
        m_ImagePrompt.Draw(dc, x < 0 ? 0 : x, cy - 3 - m_ImagePrompt.GetHeight());
    }
    const tagPanelPoint origin = MatchContentOrigin(cx, cy);
    const WORD type = m_Values.wMatchType, sub = m_Values.wSubType;
    // The design is raised 20 pixels for every type except beans.
    if (!m_ImageDesign.IsNull())
        m_ImageDesign.Draw(dc, origin.x, type == kMatchTypeBeans ? origin.y : origin.y - 20);

    // Family city events draw only the city frame, never the beans text or the match number.
    if (IsFamily(type) && sub == kMatchSubTypeCity) {
        int frame = 0;
        tagPanelPoint at;
        // The frame index picks the source column: frame 2 starts at 2 * kCityFrameWidth in the
        // strip.
        if (MatchCityFrame(m_Values.dwCityIndex, frame, at) && !m_ImageNumber.IsNull())
            m_ImageNumber.Draw(dc, origin.x + at.x, origin.y + at.y, kCityFrameWidth, kCityFrameHeight,
                               frame * kCityFrameWidth, 0);
    } else {
        // The beans text is drawn only when bit 0x2 of the room type is set, right-aligned in a
        // 130x20 box at (595, 306) from the content origin.
        if (type == kMatchTypeBeans && (m_Values.dwRoomType & 0x2) != 0) {
            char text[64];
            std::snprintf(text, sizeof(text), "%lld 澄岚豆", (long long)m_Values.lScore);
            RECT rect{origin.x + 595, origin.y + 306, origin.x + 595 + 130, origin.y + 306 + 20};
            // Falls back to the stock GUI font when the panel font was not made.
            HGDIOBJ old = SelectObject(dc, m_hFont != nullptr ? HGDIOBJ(m_hFont) : GetStockObject(DEFAULT_GUI_FONT));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, kBeansColour);
            DrawTextA(dc, text, -1, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, old);
        }
        if (m_Values.bShowNumber) DrawNumber(dc, origin.x, origin.y);
    }
    // Buttons are drawn last, over the pictures.
    m_GUIControl.OnDraw(dc, nullptr);
}

void CCircusWnd::DrawNumber(HDC dc, int x0, int y0)
{
    int digits[4];
    // Up to four digits are drawn. None are drawn when there are no digits, no strip, or no
    // position for this type and digit count.
    const int count = MatchNumberDigits(m_Values.dwMatchNumber, digits);
    tagPanelPoint at;
    if (count == 0 || m_ImageNumber.IsNull() ||
        !MatchNumberPosition(m_Values.wMatchType, m_Values.wSubType, count, at))
        return;
    // Digit i goes kDigitStep further right each time and is cut from the strip at kDigitWidth
    // times its value, so a 7 starts at 7 * kDigitWidth.
    for (int i = 0; i < count; ++i)
        m_ImageNumber.Draw(dc, x0 + at.x + kDigitStep * i, y0 + at.y, kDigitWidth, kDigitHeight, kDigitWidth * digits[i],
                           0);
}
