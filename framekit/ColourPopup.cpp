/*
 * Runs the colour picker as a pop-up window that holds the mouse capture: the grid supplies layout
 * and the cell under the pointer or after an arrow key, while this code draws the cells, shows
 * tool tips and notifies the parent with WM_NOTIFY. Each change of the hot cell reports
 * COLOUR_POPUP_HOT, and an ending reports chosen or cancelled, then destroys the window, whose
 * PostNcDestroy deletes the object. Ending on the more-colours cell first runs the common colour
 * dialog, whose sixteen custom colours are loaded from and saved to the application profile. The
 * table, count and a live counter are static, shared by all pickers.
 */
#include "ColourPopup.h"

#include "ColorDialog.h"
#include "SenderWindow.h"
#include "WinApp.h"
#include "WindowsX.h"

#include <versionhelpers.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kPopupClass = "TaloriaColourPopup";
constexpr int kCustomColourCount = 16;
// Text cells and boxes: the margin outside the highlight, the highlight's width.
constexpr int kTextOuter = 2, kTextBorder = 3, kBoxOuter = 0, kBoxBorder = 2;

// Raised by each constructor and lowered by the destructor; the window class is unregistered when
// it reaches zero.
std::atomic<int> g_livePopups{0};

COLORREF LowLight(COLORREF background, COLORREF border)
{
    // Each channel takes 207/256 of the background and 48/256 of the border: background 255 with
    // border 0 gives 206.
    auto blend = [](int a, int b) { return (a * 207 + b * 48) / 256; };
    return RGB(blend(GetRValue(background), GetRValue(border)), blend(GetGValue(background), GetGValue(border)),
               blend(GetBValue(background), GetBValue(border)));
}

void FillRect(HDC dc, const RECT& rect, COLORREF colour)
{
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle in the background colour without
    // a brush; the previous background colour is restored afterwards.
    COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

void Shrink(RECT& rect, int by)
{
    ::InflateRect(&rect, -by, -by);
}

// A rectangle with a one-pixel outline.
void OutlinedRect(HDC dc, const RECT& rect, COLORREF line, COLORREF fill)
{
    // The pen and brush are selected for this one Rectangle call and deleted only after the
    // previous objects are back in the device context.
    HPEN pen = ::CreatePen(PS_SOLID, 1, line);
    HBRUSH brush = ::CreateSolidBrush(fill);
    HGDIOBJ oldPen = ::SelectObject(dc, pen), oldBrush = ::SelectObject(dc, brush);
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

// A frame `width` pixels wide: system colour `light` above and to the left,
// `dark` below and to the right.
void Frame3d(HDC dc, const RECT& rect, int width, int light, int dark)
{
    HBRUSH upper = ::GetSysColorBrush(light), lower = ::GetSysColorBrush(dark);
    // Each pass paints one ring of four one-pixel strips a step further in, so width 3 paints
    // three nested rings.
    for (int i = 0; i < width; ++i) {
        RECT top{rect.left + i, rect.top + i, rect.right - i, rect.top + i + 1};
        RECT left{rect.left + i, rect.top + i, rect.left + i + 1, rect.bottom - i};
        RECT bottom{rect.left + i, rect.bottom - i - 1, rect.right - i, rect.bottom - i};
        RECT right{rect.right - i - 1, rect.top + i, rect.right - i, rect.bottom - i};
        ::FillRect(dc, &top, upper);
        ::FillRect(dc, &left, upper);
        ::FillRect(dc, &bottom, lower);
        ::FillRect(dc, &right, lower);
    }
}

}  // namespace

// Shared by every picker; Initialise reads them when each picker is built.
std::array<ColourTableEntry, 40> CColourPopup::m_crColours = kColourTable;
int CColourPopup::m_nNumColours = int(kColourTable.size());

CColourPopup::CColourPopup()
{
    ++g_livePopups;
    Initialise();
}

CColourPopup::CColourPopup(POINT point, COLORREF colour, CWnd* parent, UINT id, const char* defaultText,
                           const char* customText, const char* registrySection)
{
    ++g_livePopups;
    Initialise();
    // The starting colour is both the current colour and the one a cancel restores.
    m_crColour = m_crInitialColour = colour;
    m_pParent = parent;
    m_strDefaultText = defaultText != nullptr ? defaultText : "";
    m_strCustomText = customText != nullptr ? customText : "";
    m_strRegSection = registrySection != nullptr ? registrySection : "";
    // Null texts become empty strings first, so Create's checks keep these values; the default
    // constructor leaves Create to the caller.
    Create(point, colour, parent, id, defaultText, customText);
}

CColourPopup::~CColourPopup()
{
    DropWindow();
    if (m_hPalette != nullptr) ::DeleteObject(m_hPalette);
    // Only the last picker to go unregisters the class, so windows of other live pickers keep it.
    if (--g_livePopups == 0) ::UnregisterClassA(kPopupClass, HUB_THIS_MODULE);
}

int CColourPopup::LiveCount()
{
    return g_livePopups;
}

void CColourPopup::Initialise()
{
    // The count is clamped to the table's size and the grid's limit of 100; the text cells are
    // left out here and added by Create once the texts are known.
    int count = std::clamp(m_nNumColours, 0, std::min(int(m_crColours.size()), CColourGrid::kMaxColours));
    m_Grid = CColourGrid(m_crColours.data(), count, ::GetSystemMetrics(SM_CXEDGE), false, false);

    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    // When the metrics cannot be read no font is made, and drawing falls back to the stock GUI
    // font.
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        m_Font.CreateFontIndirect(metrics.lfMessageFont);

    // One palette entry per colour, for palette devices.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(std::max(count, 1)));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    // The entry count is the true count, although the storage always holds at least one entry.
    palette->palNumEntries = WORD(count);
    for (int i = 0; i < count; ++i) {
        palette->palPalEntry[i] = {GetRValue(GetColour(i)), GetGValue(GetColour(i)), GetBValue(GetColour(i)), 0};
    }
    m_hPalette = ::CreatePalette(palette);

    m_bIsXP = ::IsWindowsXPOrGreater();
    BOOL flat = FALSE;
    // Flat menus are asked for only from XP on; otherwise the raised and sunken look is used.
    if (m_bIsXP && ::SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat, 0)) m_bFlatMenus = flat != FALSE;
    // The menu colours are read once per picker, when it is built.
    m_clrBackground = ::GetSysColor(COLOR_MENU);
    m_clrHiliteBorder = ::GetSysColor(COLOR_HIGHLIGHT);
    m_clrHilite = ::GetSysColor(m_bIsXP ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT);
    m_clrHiliteText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_clrText = ::GetSysColor(COLOR_MENUTEXT);
    m_clrLoLight = LowLight(m_clrBackground, m_clrHiliteBorder);
}

BOOL CColourPopup::Create(POINT point, COLORREF colour, CWnd* parent, UINT, const char* defaultText,
                          const char* customText)
{
    m_pParent = parent;
    m_hParentWnd = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    m_crColour = m_crInitialColour = colour;
    if (defaultText != nullptr) m_strDefaultText = defaultText;
    if (customText != nullptr) m_strCustomText = customText;
    // The grid is rebuilt with the same count and margin so that each text cell exists exactly
    // when its string is not empty; a null text keeps the string already stored.
    m_Grid = CColourGrid(m_crColours.data(), m_Grid.Count(), m_Grid.Margin(), !m_strDefaultText.empty(),
                         !m_strCustomText.empty());

    // A pop-up owned by the parent: the point is a screen point, whatever
    // the parent is.
    if (!RegisterWndClass(kPopupClass, CS_CLASSDC | CS_SAVEBITS | CS_DROPSHADOW, nullptr,
                          ::LoadCursor(nullptr, IDC_ARROW), nullptr, HUB_THIS_MODULE))
        return FALSE;
    // The 100-by-100 size lasts only until SetWindowSize, which needs the window's device context
    // to measure the texts.
    if (!CreateEx(0, kPopupClass, "", WS_POPUP | WS_VISIBLE, point.x, point.y, 100, 100, m_hParentWnd, 0,
                  HUB_THIS_MODULE))
        return FALSE;
    // Order matters: the window must exist before its text is measured, Layout must run before the
    // tool tips read cell rectangles, and the chosen cell is found before the first paint draws it
    // as the initial colour.
    JoinPreTranslate();
    SetWindowSize();
    CreateToolTips();
    // The capture makes clicks outside the window arrive here, where OnLeftButtonUp turns them
    // into a cancel.
    m_nChosenColourSel = m_Grid.FindCellFromColour(colour);
    ::SetCapture(m_hWnd);
    return TRUE;
}

void CColourPopup::SetWindowSize()
{
    int textWidth = 0, textHeight = 0;
    if (m_Grid.HasDefault() || m_Grid.HasCustom()) {
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ oldFont = ::SelectObject(dc, m_Font.GetSafeHandle() != nullptr ? HGDIOBJ(m_Font.GetSafeHandle())
                                                                              : ::GetStockObject(DEFAULT_GUI_FONT));
        // Both texts are measured with the font the cells are drawn in and the larger width and
        // height kept; an empty text measures zero.
        for (const std::string* text : {&m_strDefaultText, &m_strCustomText}) {
            SIZE size{};
            ::GetTextExtentPoint32A(dc, text->c_str(), int(text->size()), &size);
            textWidth = std::max<int>(textWidth, size.cx);
            textHeight = std::max<int>(textHeight, size.cy);
        }
        ::SelectObject(dc, oldFont);
        ::ReleaseDC(m_hWnd, dc);
    }
    RECT window = GetWindowRect();
    // Layout starts from the point where CreateEx placed the window.
    m_Grid.Layout(window.left, window.top, textWidth, textHeight);

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // When the monitor is known, the size of its work area replaces the primary screen's size.
    if (::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        screenWidth = monitor.rcWork.right - monitor.rcWork.left;
        screenHeight = monitor.rcWork.bottom - monitor.rcWork.top;
    }
    RECT parent{};
    // Without a parent the height is 0, so a window past the bottom moves up only by its own
    // height.
    if (m_hParentWnd != nullptr) ::GetWindowRect(m_hParentWnd, &parent);
    m_Grid.FitOnScreen(screenWidth, screenHeight, parent.bottom - parent.top);
    const tagGridRect& rect = m_Grid.WindowRect();
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), true);
}

void CColourPopup::CreateToolTips()
{
    if (!m_ToolTip.Create(this)) return;
    // Tips are added for the boxes only, since only table entries carry a name.
    for (int cell = 0; cell < m_Grid.Count(); ++cell) {
        tagGridRect box;
        if (!m_Grid.GetCellRect(cell, box)) continue;
        TOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hWnd;
        tool.uId = 1;
        tool.rect = {box.left, box.top, box.right, box.bottom};
        tool.lpszText = const_cast<char*>(GetColourName(cell));
        m_ToolTip.AddTool(&tool);
    }
}

bool CColourPopup::PreTranslateMessage(MSG* msg)
{
    // Mouse messages are relayed so the tool tip control follows the pointer; the return of false
    // never consumes a message.
    if (m_ToolTip.IsWindow() && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST)
        m_ToolTip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
    // Whoever took the mouse (a tool tip, a click elsewhere) gives it back
    // while the choice is open.
    if (!m_bChildWindowVisible && ::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
    return false;
}

bool CColourPopup::Report(UINT code, COLORREF colour)
{
    // The handle is saved before sending, because the parent's handler may destroy the picker; the
    // result of IsStillSender for that handle and this object is what callers go by before
    // touching the picker again.
    HWND self = m_hWnd;
    // The header names the picker's window, id 0 and the notification code.
    tagColourPopupNotify notify{{self, 0, code}, colour, 0};
    if (m_hParentWnd != nullptr && ::IsWindow(m_hParentWnd))
        ::SendMessageA(m_hParentWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    return IsStillSender(self, this);
}

void CColourPopup::ChangeSelection(int cell)
{
    tagColourChange change = m_Grid.ChangeSelection(cell, m_crColour, m_crInitialColour);
    HDC dc = ::GetDC(m_hWnd);
    int old = m_nCurrentSel;
    m_nCurrentSel = change.nHot;
    // m_nCurrentSel changes first, so the old cell redraws as not hot and the new one as hot.
    if (old != CColourGrid::kNoCell) DrawCell(dc, old);
    DrawCell(dc, m_nCurrentSel);
    ::ReleaseDC(m_hWnd, dc);
    m_crColour = change.crCurrent;
    // Reported last; nothing after it touches the picker, so the result is not needed.
    Report(COLOUR_POPUP_HOT, change.crReported);
}

void CColourPopup::EndSelection(UINT code)
{
    // The picker's own destruction deactivates the application when it was
    // the active window: that is no second ending.
    if (m_bEnded) return;
    ::ReleaseCapture();
    // An ending while the dialog is open (the application deactivated)
    // reports but opens nothing more; the ending that opened it finishes.
    if (code != COLOUR_POPUP_CANCELLED && m_nCurrentSel == CColourGrid::kCustomCell && !m_bChildWindowVisible &&
        !RunColourDialog(code))
        return;
    // A cancel restores the starting colour before it is reported.
    if (code == COLOUR_POPUP_CANCELLED) m_crColour = m_crInitialColour;
    // Ended before the parent hears of it: nothing its handler makes the
    // picker receive ends the choice twice.
    bool last = !m_bChildWindowVisible;
    // With the dialog open this is not the last ending: it reports, but leaves the window to the
    // ending that opened the dialog.
    if (last) m_bEnded = true;
    // The window is destroyed only when the picker outlived its report and this was the last
    // ending.
    if (!Report(code, m_crColour) || !last) return;
    DestroyWindow();
}

bool CColourPopup::RunColourDialog(UINT& code)
{
    // Set before the dialog runs, so PreTranslateMessage stops taking the mouse back and a nested
    // ending opens no second dialog.
    m_bChildWindowVisible = true;
    HWND self = m_hWnd;
    // Kept apart from the picker, which may be gone when the dialog returns:
    // the colours the user mixed are kept all the same.
    const std::string section = m_strRegSection;
    // The dialog opens on the starting colour, owned by the picker's window.
    CColorDialog dialog(m_crInitialColour, CC_FULLOPEN | CC_ANYCOLOR, self);
    LoadCustomColours(section, dialog.GetCustomColors());
    bool chosen = dialog.DoModal() == IDOK;
    // Saved whether the dialog was confirmed or cancelled.
    SaveCustomColours(section, dialog.GetCustomColors());
    // False tells EndSelection to stop without touching an object that may be gone.
    if (!IsStillSender(self, this)) return false;
    m_bChildWindowVisible = false;
    if (chosen) m_crColour = dialog.GetColor();
    else code = COLOUR_POPUP_CANCELLED;
    return true;
}

void CColourPopup::LoadCustomColours(const std::string& section, COLORREF* colours)
{
    CWinApp* app = CWinApp::GetApp();
    for (int i = 0; i < kCustomColourCount; ++i) {
        char name[32];
        // Slots are named CUSTOM_COLOR_0 to CUSTOM_COLOR_15 in the given section.
        std::snprintf(name, sizeof(name), "CUSTOM_COLOR_%d", i);
        // White is the value of any slot without an application object, a section or a stored
        // value.
        colours[i] = RGB(255, 255, 255);
        if (app != nullptr && !section.empty()) colours[i] = app->GetProfileInt(section.c_str(), name, RGB(255, 255, 255));
    }
}

void CColourPopup::SaveCustomColours(const std::string& section, const COLORREF* colours)
{
    CWinApp* app = CWinApp::GetApp();
    // Nothing is written without an application object or a section.
    if (app == nullptr || section.empty()) return;
    for (int i = 0; i < kCustomColourCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "CUSTOM_COLOR_%d", i);
        app->WriteProfileInt(section.c_str(), name, int(colours[i]));
    }
}

void CColourPopup::OnMouseMove(int x, int y)
{
    // Leaving every cell gives kNoCell, which reports the starting colour; an unchanged cell
    // reports nothing.
    int cell = m_Grid.CellAt(x, y);
    if (cell != m_nCurrentSel) ChangeSelection(cell);
}

void CColourPopup::OnLeftButtonUp(int x, int y)
{
    // The point is compared in screen coordinates; a release outside the window, still delivered
    // through the capture, cancels.
    POINT point{x, y};
    ::ClientToScreen(m_hWnd, &point);
    RECT window = GetWindowRect();
    EndSelection(::PtInRect(&window, point) ? COLOUR_POPUP_CHOSEN : COLOUR_POPUP_CANCELLED);
}

bool CColourPopup::OnKeyDown(UINT key)
{
    using Arrow = CColourGrid::Arrow;
    switch (key) {
    // Each arrow asks the grid for the next cell and reports it as a hot change.
    case VK_UP: ChangeSelection(m_Grid.AfterArrow(Arrow::Up, m_nCurrentSel)); return true;
    case VK_DOWN: ChangeSelection(m_Grid.AfterArrow(Arrow::Down, m_nCurrentSel)); return true;
    case VK_LEFT: ChangeSelection(m_Grid.AfterArrow(Arrow::Left, m_nCurrentSel)); return true;
    case VK_RIGHT: ChangeSelection(m_Grid.AfterArrow(Arrow::Right, m_nCurrentSel)); return true;
    case VK_ESCAPE:
        // The starting colour is restored before the ending, which reports it as cancelled.
        m_crColour = m_crInitialColour;
        EndSelection(COLOUR_POPUP_CANCELLED);
        return true;
    case VK_RETURN:
    // Return and Space end on the hot cell; on the more-colours cell that opens the dialog.
    case VK_SPACE: EndSelection(COLOUR_POPUP_CHOSEN); return true;
    }
    return false;
}

void CColourPopup::DrawSeparator(HDC dc, const RECT& cell, bool below)
{
    // The line is inset two pixels at each side and reaches one pixel above and below the cell.
    RECT line{cell.left + 2, cell.top - 1, cell.right - 2, cell.bottom + 1};
    // Flat menus get one grey line; otherwise an etched edge is drawn.
    if (m_bFlatMenus) {
        RECT edge = below ? RECT{line.left, line.bottom - 1, line.right, line.bottom}
                          : RECT{line.left, line.top, line.right, line.top + 1};
        FillRect(dc, edge, ::GetSysColor(COLOR_GRAYTEXT));
    } else {
        ::DrawEdge(dc, &line, EDGE_ETCHED, below ? BF_BOTTOM : BF_TOP);
    }
}

void CColourPopup::DrawCell(HDC dc, int cell)
{
    tagGridRect cellRect;
    if (!m_Grid.GetCellRect(cell, cellRect)) return;
    const RECT whole{cellRect.left, cellRect.top, cellRect.right, cellRect.bottom};
    bool isText = cell < 0;
    HPALETTE oldPalette = nullptr;
    // The palette is selected only for boxes and only on palette devices, and is put back at the
    // end.
    if (!isText && (::GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0 && m_hPalette != nullptr) {
        oldPalette = ::SelectPalette(dc, m_hPalette, FALSE);
        ::RealizePalette(dc);
    }
    // Hot text uses the highlight text colour only in flat style, where the hot cell is filled
    // with the highlight colour.
    COLORREF ink = cell == m_nCurrentSel && m_bFlatMenus ? m_clrHiliteText : m_clrText;
    RECT inner = DrawCellGround(dc, whole, cell);
    if (isText) {
        const std::string& text = cell == CColourGrid::kDefaultCell ? m_strDefaultText : m_strCustomText;
        HGDIOBJ oldFont = ::SelectObject(dc, m_Font.GetSafeHandle() != nullptr ? HGDIOBJ(m_Font.GetSafeHandle())
                                                                              : ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetTextColor(dc, ink);
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextA(dc, text.c_str(), int(text.size()), &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        ::SelectObject(dc, oldFont);
        // The line lies below the default cell and above the custom cell, between each text and
        // the boxes.
        DrawSeparator(dc, whole, cell == CColourGrid::kDefaultCell);
    } else {
        // The swatch sits one pixel further in, outlined in the shadow colour; PALETTERGB matches
        // it against the selected palette.
        Shrink(inner, 1);
        COLORREF colour = m_Grid.Colour(cell);
        OutlinedRect(dc, inner, ::GetSysColor(COLOR_BTNSHADOW),
                     PALETTERGB(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    }
    if (oldPalette != nullptr) ::SelectPalette(dc, oldPalette, FALSE);
}

RECT CColourPopup::DrawCellGround(HDC dc, RECT rect, int cell)
{
    bool isText = cell < 0;
    // Text cells keep a 2-pixel margin and a 3-pixel highlight, boxes none and 2.
    int outer = isText ? kTextOuter : kBoxOuter, border = isText ? kTextBorder : kBoxBorder;
    // When the hot cell is also the chosen one, it draws as hot.
    bool hot = cell == m_nCurrentSel, chosen = !hot && cell == m_nChosenColourSel;
    // A plain cell is shrunk by the whole margin and highlight, so its content keeps the same
    // place when it turns hot.
    if (!hot && !chosen) {
        FillRect(dc, rect, m_clrBackground);
        Shrink(rect, outer + border);
        return rect;
    }
    // A text cell's outer margin stays in the background colour around the highlight.
    if (isText) {
        FillRect(dc, rect, m_clrBackground);
        Shrink(rect, outer);
    }
    if (m_bFlatMenus) {
        // Flat style fills with the highlight colour when hot and the low-light blend when chosen;
        // the one-pixel outline is part of the border.
        OutlinedRect(dc, rect, m_clrHiliteBorder, hot ? m_clrHilite : m_clrLoLight);
        Shrink(rect, border - 1);
        return rect;
    }
    // Raised under the pointer, sunken for the initial colour.
    FillRect(dc, rect, m_clrBackground);
    // A 3-pixel text border, for example, paints three rings before the content rectangle is
    // shrunk by 3.
    Frame3d(dc, rect, border, hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW, hot ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    Shrink(rect, border);
    return rect;
}

void CColourPopup::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    // The class has no background brush: the margins between the cells are
    // painted here, or they would show what lay under the picker.
    RECT client = GetClientRect();
    FillRect(dc, client, m_clrBackground);
    // The default text, every box and the custom text are drawn in that order over the filled
    // background.
    if (m_Grid.HasDefault()) DrawCell(dc, CColourGrid::kDefaultCell);
    for (int cell = 0; cell < m_Grid.Count(); ++cell) DrawCell(dc, cell);
    if (m_Grid.HasCustom()) DrawCell(dc, CColourGrid::kCustomCell);
    // The outer frame is a grey line in flat style and a raised edge otherwise.
    if (m_bFlatMenus) {
        HBRUSH line = ::CreateSolidBrush(::GetSysColor(COLOR_GRAYTEXT));
        ::FrameRect(dc, &client, line);
        ::DeleteObject(line);
    } else {
        ::DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    }
    ::EndPaint(m_hWnd, &paint);
}

void CColourPopup::PostNcDestroy()
{
    // The object deletes itself once its window is gone, so a picker must come from new and no
    // pointer to it may be used after its window is destroyed.
    delete this;
}

LRESULT CColourPopup::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEMOVE:
        OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_KEYDOWN:
        if (OnKeyDown(UINT(wParam))) return 0;
        break;
    case WM_KILLFOCUS:
        ::ReleaseCapture();
        break;
    case WM_ACTIVATEAPP:
        // A destruction hides the window before it deactivates the
        // application, also when the parent destroys the picker (or itself)
        // from one of its reports: that is no ending.
        if (wParam == FALSE && ::IsWindowVisible(m_hWnd)) EndSelection(COLOUR_POPUP_CANCELLED);
        return 0;
    case WM_QUERYNEWPALETTE:
        // A palette change repaints the window so the boxes are matched to the palette again.
        Invalidate();
        break;
    case WM_PALETTECHANGED:
        if (reinterpret_cast<HWND>(wParam) != m_hWnd) Invalidate();
        break;
    }
    // Messages not answered above, and those that break out of the switch, go to the default
    // window procedure.
    return CWnd::WindowProc(msg, wParam, lParam);
}
