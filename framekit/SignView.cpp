/*
 * A self-painted strip of sign pictures in a grid, with hot tracking and a tool tip for each shown
 * cell. The owner supplies the items and the image list; each OnSize redoes the grid's layout and,
 * with it, the tools. After a press on an item, a release over the hot item is posted to the
 * parent with the item's index and data. OnDestroy empties the strip for the next window.
 */
#include "SignView.h"

#include "DC.h"
#include "FramekitInterface.h"
#include "GbkText.h"
#include "ModuleWindowClass.h"
#include "SkinAttribute.h"
#include "WindowMessages.h"

#include <cstring>

namespace {

// No background brush: OnPaint fills the whole client itself.
CModuleWindowClass g_signViewClass("UserMenuSignView", CS_PARENTDC, -1);

// A tool tip's ANSI text buffer holds 80 characters: 79 bytes plus the terminator.
constexpr size_t kTipLength = 79;

}  // namespace

CSignView::CSignView()
{
    g_signViewClass.AddObject();
}

CSignView::~CSignView()
{
    DropWindow();
    // Counted out only after its window has gone, as the class requires.
    g_signViewClass.RemoveObject();
}

bool CSignView::Create(DWORD style, CWnd* parent, const RECT& rect)
{
    if (parent == nullptr) return false;
    g_signViewClass.Register();
    if (!CreateEx(0, g_signViewClass.Name(), "", style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent->m_hWnd))
        return false;
    // The tips in the skin's font, as the panel's own text: the tool tip's
    // default face has no Chinese glyphs and sizes the box too small for them.
    if (m_ToolTip.Create(this) && CSkinAttribute::m_DefaultFont.GetSafeHandle() != nullptr)
        m_ToolTip.SendMessage(WM_SETFONT, WPARAM(CSkinAttribute::m_DefaultFont.GetSafeHandle()), FALSE);
    return true;
}

bool CSignView::AddItem(int image, DWORD_PTR data)
{
    // Negative images, as from a sign numbered 0, are refused.
    if (image < 0) return false;
    m_Items.push_back({image, data});
    return true;
}

bool CSignView::SetImageList(CImageList* images)
{
    m_pImageList = images;
    int cx = 0, cy = 0;
    // Each cell is the icon plus 4, leaving a 2-pixel margin around the picture drawn at +2; the
    // grid uses this size from the next OnSize on.
    if (images != nullptr && images->GetIconSize(&cx, &cy)) m_Grid.SetCellSize(cx + 4, cy + 4);
    return true;
}

COLORREF CSignView::SetBackColor(COLORREF colour)
{
    COLORREF before = m_crBack;
    m_crBack = colour;
    Invalidate();
    return before;
}

LRESULT CSignView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Signed, so points left of or above the strip give negative coordinates, which HitTest
    // rejects.
    int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
    switch (msg) {
    case WM_MOUSEMOVE: OnMouseMove(x, y); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_LBUTTONDOWN: OnLeftButtonDown(x, y); return 0;
    case WM_LBUTTONUP: OnLeftButtonUp(x, y); return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CSignView::OnSize(UINT, int cx, int cy)
{
    // A zero size keeps the old layout and tools.
    if (cx == 0 || cy == 0) return;
    m_nHotItem = -1;
    m_Grid.Layout(cx, cy);
    ResetTools();
}

void CSignView::ResetTools()
{
    if (!m_ToolTip.IsWindow()) return;
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = m_hWnd;
    // Ids 1 to m_nTools are all removed, whether or not each one was added.
    for (; m_nTools > 0; --m_nTools) {
        tool.uId = UINT_PTR(m_nTools);
        m_ToolTip.SendMessage(TTM_DELTOOLA, 0, LPARAM(&tool));
    }
    // Items before m_nFirstShown have no cell; tool ids are cell + 1, and their text is asked for
    // through TTN_NEEDTEXT.
    int shown = m_Grid.ShownCount(int(m_Items.size()) - m_nFirstShown);
    for (int cell = 0; cell < shown; ++cell) {
        MenuRect rect{};
        m_Grid.CellRect(cell, rect);
        tool.uFlags = TTF_SUBCLASS;
        tool.uId = UINT_PTR(cell + 1);
        tool.rect = rect;
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        if (m_ToolTip.AddTool(&tool)) m_nTools = cell + 1;
    }
}

std::string CSignView::TipText(int tool) const
{
    // Tool n is item m_nFirstShown + n - 1; an item without data gives an empty tip.
    size_t item = size_t(m_nFirstShown + tool - 1);
    if (tool < 1 || item >= m_Items.size() || m_Items[item].dwData == 0) return {};
    const auto* sign = reinterpret_cast<const tagSignInfo*>(m_Items[item].dwData);
    // The name is read no further than its field's size, even without a terminator, and then cut
    // to at most 79 bytes by gbk::CutLength.
    std::string_view name(sign->szName, strnlen(sign->szName, sizeof(sign->szName)));
    return std::string(name.substr(0, gbk::CutLength(name, kTipLength)));
}

bool CSignView::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW) return false;
    std::string text = TipText(int(header->idFrom));
    if (header->code == TTN_NEEDTEXTA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        // At most 80 bytes with the terminator, which szText holds.
        std::memcpy(info->szText, text.c_str(), text.size() + 1);
        info->lpszText = info->szText;
        info->hinst = nullptr;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        // One slot is kept for the terminator; a failed conversion gives an empty tip.
        int length = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), info->szText,
                                         int(sizeof(info->szText) / sizeof(WCHAR)) - 1);
        info->szText[length > 0 ? length : 0] = L'\0';
        info->lpszText = info->szText;
        info->hinst = nullptr;
    }
    *result = 0;
    return true;
}

void CSignView::OnPaint()
{
    PAINTSTRUCT paint;
    HDC target = ::BeginPaint(m_hWnd, &paint);
    RECT client = GetClientRect();
    {
        CBufferDC buffer(target, client);
        buffer.FillSolidRect(client, m_crBack);
        for (int item = m_nFirstShown; item < int(m_Items.size()); ++item) {
            MenuRect cell{};
            // CellRect fails only when the grid has no cells, so this ends the loop only in a
            // strip not yet laid out.
            if (!m_Grid.CellRect(item - m_nFirstShown, cell)) break;
            buffer.FillSolidRect(cell, item == m_nHotItem ? m_crHot : m_crBack);
            if (m_pImageList != nullptr)
                m_pImageList->Draw(buffer.GetSafeHdc(), m_Items[size_t(item)].nImage, {cell.left + 2, cell.top + 2});
        }
    }
    ::EndPaint(m_hWnd, &paint);
}

void CSignView::RedrawItem(int item)
{
    MenuRect cell{};
    // -1, as when no item was hot, redraws nothing; no erase is needed, since OnPaint fills every
    // pixel.
    if (item >= 0 && m_Grid.CellRect(item - m_nFirstShown, cell)) ::InvalidateRect(m_hWnd, &cell, FALSE);
}

void CSignView::SetHotItem(int item)
{
    if (item == m_nHotItem) return;
    RedrawItem(m_nHotItem);
    m_nHotItem = item;
    RedrawItem(item);
}

void CSignView::OnMouseMove(int x, int y)
{
    if (!m_bTracking) {
        // Asked for once per entry, so that a WM_MOUSELEAVE clears the hot cell; the flag drops
        // again on leave.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&track) != FALSE;
    }
    SetHotItem(m_Grid.HitTest(x, y, int(m_Items.size()), m_nFirstShown));
}

void CSignView::OnMouseLeave()
{
    m_bTracking = false;
    SetHotItem(-1);
}

void CSignView::OnLeftButtonDown(int x, int y)
{
    int item = m_Grid.HitTest(x, y, int(m_Items.size()), m_nFirstShown);
    if (item < 0) return;
    SetHotItem(item);
    // A press counts only on an item, and that item becomes the hot one.
    m_bPressed = true;
}

void CSignView::OnLeftButtonUp(int x, int y)
{
    if (!m_bPressed) return;
    m_bPressed = false;
    int item = m_Grid.HitTest(x, y, int(m_Items.size()), m_nFirstShown);
    // The release must hit the hot item; it is posted, not sent, because the panel forwards it and
    // destroys itself and this strip, and posting lets this handler return first.
    if (item < 0 || item != m_nHotItem) return;
    ::PostMessageA(::GetParent(m_hWnd), WM_USERMENU_SIGN, WPARAM(item), LPARAM(m_Items[size_t(item)].dwData));
}

void CSignView::OnDestroy()
{
    // A new window of the strip starts empty: its owner fills it again.
    m_Items.clear();
    m_nHotItem = -1;
    // The tool tip is destroyed below and takes its tools with it, so none are left to delete.
    m_nTools = 0;
    m_bTracking = m_bPressed = false;
    m_ToolTip.DestroyWindow();
}
