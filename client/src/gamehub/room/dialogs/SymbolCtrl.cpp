/*
 * A child window that lists signs as rows, each with a radio mark, a picture and a name. All
 * positions, hover, press and selection live in CSymbolListModel. The mouse, wheel, scroll bar and
 * keys change that model first. The window then moves its pixels with ScrollWindowEx, repaints
 * only the rows whose state changed, and paints through a one-row memory bitmap. A release on the
 * pressed row and a double click reach the parent as WM_NOTIFY carrying NMSYMBOLCTRL.
 */
#include "SymbolCtrl.h"

#include "ImageList.h"
#include "SkinAttribute.h"
#include "ScrollTrackPos.h"
#include "SkinScrollBar.h"
#include "SkinUi.h"

#include "WindowsX.h"

namespace {

constexpr int kRadioX = 5, kIconX = 25, kNameLeft = 50, kNameRight = 150, kRadioSize = 12;
constexpr COLORREF kRadioKey = RGB(255, 0, 255);

}  // namespace

bool CSymbolCtrl::Create(const RECT& rect, HWND parent, UINT id)
{
    // Registration runs on every Create; a failure aborts before any window exists.
    if (!RegisterWndClass(kClassName, CS_DBLCLKS, nullptr, ::LoadCursor(nullptr, IDC_ARROW))) return false;
    if (!CreateEx(0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent, id))
        return false;
    // The built-in skin has no scroll picture: the system's bar serves.
    SkinScrollBarAttach(m_hWnd, CSkinAttribute::m_DefaultScroll.GetBitmap());
    // If the skin has no radio picture, m_ImageRadio stays null and PaintRadio draws rings
    // instead.
    m_ImageRadio.LoadFromFile(CSkinAttribute::ResourcePath(kRadioPicture).c_str());
    RECT client = GetClientRect();
    // Runs the size path once, so the model knows the client height before the first paint or
    // scroll.
    OnSize(SIZE_RESTORED, client.right, client.bottom);
    return true;
}

int CSymbolCtrl::AddItem(int imageIndex, const char* name, tagSignItem* sign)
{
    // Rows store names of at most 31 bytes. Adding a row resets the model's row count and, once
    // the window exists, re-runs sizing so the bar and scroll limit follow.
    if (imageIndex == -1 || name == nullptr) return -1;
    std::string text(name);
    if (text.size() > 31) text.resize(31);
    m_Rows.push_back({imageIndex, text, sign});
    m_Model.SetRowCount(int(m_Rows.size()));
    if (m_hWnd != nullptr) {
        RECT client = GetClientRect();
        OnSize(SIZE_RESTORED, client.right, client.bottom);
    }
    return int(m_Rows.size()) - 1;
}

int CSymbolCtrl::SetCurSel(int row)
{
    // Only the model changes; the row is not scrolled into view (EnsureVisible does that).
    const int previous = m_Model.SetCurSel(row);
    if (m_hWnd != nullptr) Invalidate();
    return previous;
}

bool CSymbolCtrl::SetImageList(CImageList* images)
{
    // A null list is refused, and the previous list stays in use.
    if (images == nullptr) return false;
    m_pImages = images;
    return true;
}

int CSymbolCtrl::SetItemHeight(int height)
{
    // The model raises a height below 1 to 1, and the re-sizing recomputes the visible rows and
    // the bar.
    const int previous = m_Model.SetItemHeight(height);
    if (m_hWnd != nullptr) {
        RECT client = GetClientRect();
        OnSize(SIZE_RESTORED, client.right, client.bottom);
    }
    return previous;
}

tagSignItem* CSymbolCtrl::GetItemData(int row) const
{
    return row >= 0 && row < int(m_Rows.size()) ? m_Rows[std::size_t(row)].pSign : nullptr;
}

bool CSymbolCtrl::EnsureVisible(int row)
{
    const int previous = m_Model.GetScrollPos();
    // A row outside the list changes nothing. Otherwise the window scrolls by however far the
    // model moved.
    if (!m_Model.EnsureVisible(row)) return false;
    ApplyScroll(previous);
    return true;
}

void CSymbolCtrl::Notify(int code, int row)
{
    // Zero-initialised, so a row outside the list sends image index 0 and a null sign.
    NMSYMBOLCTRL notify{};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    notify.hdr.code = UINT(code);
    notify.nRow = row;
    if (row >= 0 && row < int(m_Rows.size())) {
        notify.nImageIndex = m_Rows[std::size_t(row)].nImageIndex;
        // Sent synchronously, so the parent handles the notification before this call returns.
        notify.pSign = m_Rows[std::size_t(row)].pSign;
    }
    ::SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, notify.hdr.idFrom, LPARAM(&notify));
}

// ---------------------------------------------------------------------------
// Scrolling

void CSymbolCtrl::UpdateBar()
{
    RECT client = GetClientRect();
    // The range runs in pixels: 15 rows of 22 in a 230-pixel client give max 330, page 230.
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_Model.GetTotalHeight(), UINT(client.bottom),
                    m_Model.GetScrollPos(), 0};
    // The bar shows only when more rows than fit: the range says it.
    if (!m_Model.IsScrollBarShown()) info.nMax = 0, info.nPage = 0, info.nPos = 0;
    // A skinned bar, attached in Create, takes the info through the skin's setter; otherwise the
    // system bar is used.
    if (GetPropA(m_hWnd, kSkinScrollBarProperty) != nullptr) SkinScrollBarSetInfo(m_hWnd, SB_VERT, &info, TRUE);
    else SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void CSymbolCtrl::ApplyScroll(int previous)
{
    const int position = m_Model.GetScrollPos();
    // Nothing moves when the model kept its position, or before the window exists.
    if (position == previous || m_hWnd == nullptr) return;
    if (GetPropA(m_hWnd, kSkinScrollBarProperty) != nullptr) SkinScrollBarSetPos(m_hWnd, SB_VERT, position, TRUE);
    else SetScrollPos(m_hWnd, SB_VERT, position, TRUE);
    // Moving from 0 to 22 shifts the drawn content up by 22 pixels; only the uncovered strip is
    // invalidated.
    ScrollWindowEx(m_hWnd, 0, previous - position, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    UpdateWindow(m_hWnd);
}

void CSymbolCtrl::OnSize(UINT, int, int cy)
{
    // The client width is ignored; only the height matters, because row width always follows the
    // client.
    m_Model.Resize(cy);
    UpdateBar();
    Invalidate();
}

void CSymbolCtrl::OnVScroll(int code)
{
    const int previous = m_Model.GetScrollPos();
    switch (code) {
    case SB_LINEUP: m_Model.Scroll(CSymbolListModel::SCROLL_LINE_UP); break;
    case SB_LINEDOWN: m_Model.Scroll(CSymbolListModel::SCROLL_LINE_DOWN); break;
    case SB_PAGEUP: m_Model.Scroll(CSymbolListModel::SCROLL_PAGE_UP); break;
    case SB_PAGEDOWN: m_Model.Scroll(CSymbolListModel::SCROLL_PAGE_DOWN); break;
    case SB_TOP: m_Model.Scroll(CSymbolListModel::SCROLL_TOP); break;
    case SB_BOTTOM: m_Model.Scroll(CSymbolListModel::SCROLL_BOTTOM); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: m_Model.ScrollTo(ScrollTrackPos(m_hWnd, SB_VERT)); break;
    // Any other bar code, such as SB_ENDSCROLL, leaves the position and the window alone.
    default: return;
    }
    ApplyScroll(previous);
}

void CSymbolCtrl::OnKeyDown(UINT key)
{
    switch (key) {
    case VK_SPACE:
    // Space pages down like Page Down; other keys are ignored.
    case VK_NEXT: OnVScroll(SB_PAGEDOWN); break;
    case VK_PRIOR: OnVScroll(SB_PAGEUP); break;
    case VK_END: OnVScroll(SB_BOTTOM); break;
    case VK_HOME: OnVScroll(SB_TOP); break;
    case VK_UP: OnVScroll(SB_LINEUP); break;
    case VK_DOWN: OnVScroll(SB_LINEDOWN); break;
    }
}

// ---------------------------------------------------------------------------
// The mouse

void CSymbolCtrl::RepaintRow(int row)
{
    // Hot and pressed values of -1 are common, so they are dropped here.
    if (row < 0 || m_hWnd == nullptr) return;
    RECT client = GetClientRect();
    RECT rect{0, m_Model.RowTop(row), client.right, m_Model.RowTop(row) + m_Model.GetItemHeight()};
    // No erase is requested, because PaintRow fills the whole row.
    InvalidateRect(m_hWnd, &rect, FALSE);
}

void CSymbolCtrl::OnMouseMove(int y)
{
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        // Asks once for WM_MOUSELEAVE; the flag is cleared when it arrives, so the next move asks
        // again.
        m_bTracking = TrackMouseEvent(&track) != FALSE;
    }
    const int before = m_Model.GetHotRow();
    // Both the old and the new hot rows are repainted, so the highlight moves without a full
    // redraw.
    if (m_Model.MouseMove(y)) {
        RepaintRow(before);
        RepaintRow(m_Model.GetHotRow());
    }
}

LRESULT CSymbolCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // Every paint covers the whole client area, so skipping the erase avoids flicker.
    case WM_ERASEBKGND: return TRUE;
    // Without this, a dialog would take the arrow keys for focus moves and they would never reach
    // OnKeyDown.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEMOVE: OnMouseMove(GET_Y_LPARAM(lParam)); return 0;
    case WM_MOUSELEAVE: {
        m_bTracking = false;
        const int before = m_Model.GetHotRow();
        if (m_Model.MouseLeave()) RepaintRow(before);
        return 0;
    }
    // Focus lets keys reach the list. Capture means the button-up arrives even outside the window,
    // so Release can refuse it.
    case WM_LBUTTONDOWN: {
        ::SetFocus(m_hWnd);
        const int before = m_Model.GetHotRow();
        m_Model.Press(GET_Y_LPARAM(lParam));
        RepaintRow(before);
        RepaintRow(m_Model.GetHotRow());
        ::SetCapture(m_hWnd);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        // Release gives 30 only when press and release hit the same row, and it selects that row.
        // The whole list repaints so the radio marks move.
        const int code = m_Model.Release(GET_Y_LPARAM(lParam));
        Invalidate();
        if (code != 0) Notify(code, m_Model.GetCurSel());
        return 0;
    }
    // Sends the row under the cursor, which is -1 below the last row. The press and release before
    // it have already selected that row.
    case WM_LBUTTONDBLCLK: Notify(CSymbolListModel::kNotify31DoubleClick, m_Model.HitRow(GET_Y_LPARAM(lParam))); return 0;
    case WM_MOUSEWHEEL: {
        const int previous = m_Model.GetScrollPos();
        // One notch of 120 moves the list by 24 pixels, upward for a positive delta.
        m_Model.Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        ApplyScroll(previous);
        return 0;
    }
    case WM_KEYDOWN: OnKeyDown(UINT(wParam)); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam)); return 0;
    default: return CWnd::WindowProc(msg, wParam, lParam);
    }
}

// ---------------------------------------------------------------------------
// Painting, a row at a time through a one-row bitmap

void CSymbolCtrl::PaintRow(HDC dc, int row, const RECT& rect)
{
    const bool hot = row == m_Model.GetHotRow() && row >= 0;
    // The hot row takes the skin's colour with white text; every other row is white with black
    // text.
    const COLORREF back = hot ? GetSkinColor(6, 0) : RGB(255, 255, 255);
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    // A row of -1, below the items, is only filled.
    if (row < 0 || row >= int(m_Rows.size())) return;
    const tagRow& item = m_Rows[std::size_t(row)];
    const int middle = (rect.top + rect.bottom) / 2;
    PaintRadio(dc, middle, row == m_Model.GetCurSel());
    int cx = 0, cy = 0;
    if (m_pImages != nullptr && m_pImages->GetIconSize(&cx, &cy) && item.nImageIndex >= 0 &&
        item.nImageIndex < m_pImages->GetImageCount())
        m_pImages->Draw(dc, item.nImageIndex, POINT{kIconX, middle - cy / 2});
    SetTextColor(dc, hot ? RGB(255, 255, 255) : RGB(0, 0, 0));
    RECT name{kNameLeft, rect.top, kNameRight, rect.bottom};
    DrawTextA(dc, item.strName.c_str(), -1, &name, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CSymbolCtrl::PaintRadio(HDC dc, int middle, bool selected)
{
    if (!m_ImageRadio.IsNull()) {
        // One quarter of the picture: its left half, the top mark when unselected and the lower
        // mark when selected, with magenta keyed out.
        const int cx = m_ImageRadio.GetWidth() / 2, cy = m_ImageRadio.GetHeight() / 2;
        m_ImageRadio.AlphaDrawImage(dc, kRadioX, middle - cy / 2, cx, cy, 0, selected ? cy : 0, kRadioKey);
        return;
    }
    // A skin without the picture (the built-in one): a ring, filled for
    // the selected row.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // A 12-pixel ring at x 5; the filled dot inside is inset 3 pixels on each side.
    Ellipse(dc, kRadioX, middle - kRadioSize / 2, kRadioX + kRadioSize, middle + kRadioSize / 2);
    if (selected) {
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        Ellipse(dc, kRadioX + 3, middle - kRadioSize / 2 + 3, kRadioX + kRadioSize - 3, middle + kRadioSize / 2 - 3);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void CSymbolCtrl::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    RECT client = GetClientRect();
    const int height = m_Model.GetItemHeight();
    HDC memory = CreateCompatibleDC(dc);
    // The bitmap is one row high and at least 1 pixel wide, so a zero-width client still gets a
    // valid bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, client.right), height);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HFONT font = HFONT(CSkinAttribute::m_DefaultFont.GetSafeHandle());
    // Without a skin font, the stock GUI font is used.
    HGDIOBJ oldFont = SelectObject(memory, font != nullptr ? HGDIOBJ(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(memory, TRANSPARENT);
    // First row touched by the dirty area: with scroll 30, top 0 and height 22, row 1, whose top
    // lands at -8 and is clipped.
    const int first = (m_Model.GetScrollPos() + std::max(0L, paint.rcPaint.top)) / height;
    for (int row = first;; ++row) {
        const int top = m_Model.RowTop(row);
        // Stops at the first row starting below the dirty area or the client area.
        if (top >= paint.rcPaint.bottom || top >= client.bottom) break;
        // Rows below the last item are white.
        RECT rect{0, 0, client.right, height};
        PaintRow(memory, row < int(m_Rows.size()) ? row : -1, rect);
        BitBlt(dc, 0, top, client.right, height, memory, 0, 0, SRCCOPY);
    }
    // The old font and bitmap are restored before the bitmap and DC are deleted, so no selected
    // object is freed.
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(m_hWnd, &paint);
}
