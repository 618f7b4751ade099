/*
 * Runs a child window that draws every table cell into an off-screen 32-bit bitmap and copies the
 * damaged area from it on paint. It scrolls vertically with the skinned bar or the system's, and
 * turns presses and releases into chair clicks for the sink through the grid layout.
 * CreateTableFrame must come first: it makes the window, font and cursors and keeps the server,
 * display option and level pointers. InitTableFrame then loads the resources, makes one view per
 * table sharing m_FrameState, and lays the grid out. DestroyTableFrame undoes both.
 */
#include "TableFrame.h"

#include "ClientProgramName.h"
#include "GdiTableCanvas.h"
#include "PlayerPictureCache.h"
#include "ScrollTrackPos.h"
#include "SkinAttribute.h"
#include "SkinScrollBar.h"

#include "WindowsX.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Marks "no table" or "no chair" in the pressed and hovered fields.
constexpr WORD kNone = 0xFFFF;

// Cursors come from the skin's Table\Cursor folder. A missing file gives a null handle, and
// OnSetCursor then leaves the default cursor.
HCURSOR LoadTableCursor(const char* name)
{
    std::string path = CSkinAttribute::ResourcePath((std::string("\\Table\\Cursor\\") + name).c_str());
    return static_cast<HCURSOR>(LoadImageA(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
}

// The handle is nulled after destroying, so a later call finds nothing to free.
void FreeCursor(HCURSOR& cursor)
{
    if (cursor != nullptr) DestroyCursor(cursor);
    cursor = nullptr;
}

RECT ToRect(const tagTableRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

CTableFrame::CTableFrame() = default;

// Frees the window, views, buffer, font and cursors even when the owner never called
// DestroyTableFrame.
CTableFrame::~CTableFrame()
{
    DestroyTableFrame();
}

// A wrong interface version answers null; both accepted ids return the same view pointer.
void* CTableFrame::QueryInterface(const IID& iid, DWORD version)
{
    if (!InterfaceVersionCheck(version, INTERFACE_VERSION)) return nullptr;
    if (SameInterfaceId(iid, ITableFrameView::kId) || SameInterfaceId(iid, IUnknownEx::kId))
        return static_cast<ITableFrameView*>(this);
    return nullptr;
}

// The folder is emptied first whenever it is writable, so every failure leaves an empty string.
// The result is the length without the terminator: a 5-character name needs a size of at least 6
// and returns 5.
WORD CTableFrame::GetGameFolderName(const tagGameServerItem* server, char* folder, WORD size)
{
    if (folder != nullptr && size > 0) folder[0] = '\0';
    if (server == nullptr || folder == nullptr) return 0;
    const std::string name = GameFolderOf(FieldText(server->szProcessName));
    if (name.empty() || name.size() + 1 > size) return 0;
    std::memcpy(folder, name.data(), name.size());
    folder[name.size()] = '\0';
    return WORD(name.size());
}

bool CTableFrame::CreateTableFrame(CWnd* parent, UINT controlId, const tagGameServerItem* server,
                                   tagTableDisplayOption* option, IRankTierManager* level)
{
    // All three pointers are required; InitTableFrame refuses to run until they are set.
    if (server == nullptr || option == nullptr || level == nullptr) return false;
    m_pServer = server;
    m_pDisplayOption = option;
    m_pRankTier = level;
    // The class asks for double clicks and an arrow cursor. The window starts at zero size, and
    // the parent's sizing reaches OnSize, which builds the buffer.
    CWnd::RegisterWndClass(kWindowClass, CS_DBLCLKS, nullptr, LoadCursor(nullptr, IDC_ARROW));
    HWND owner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    if (!CreateEx(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, 0, 0, 0,
                  0, owner, controlId))
        return false;
    // The font is selected into the buffer whenever a buffer is made, so text drawn there uses it.
    m_Font.CreateFont(12, "宋体");
    m_hKick = LoadTableCursor("Kick.ani");
    m_hSitDown = LoadTableCursor("SitDown.ani");
    m_hStandUp = LoadTableCursor("StandUp.ani");
    return true;
}

bool CTableFrame::InitTableFrame(WORD tableCount, WORD chairCount, DWORD resourceFlags, DWORD roomType, DWORD hideFlag,
                                 IUnknownEx* sink)
{
    // Needs CreateTableFrame first. Failures after this point throw kResourceFailed, kViewsFailed
    // or kSinkFailed rather than returning false.
    if (m_pServer == nullptr || m_pDisplayOption == nullptr || m_pRankTier == nullptr) return false;
    const tagTableFrameConfig config{tableCount, chairCount, resourceFlags, roomType, hideFlag, sink};
    // The same configuration again keeps the tables, their users and the layout.
    if (IsInitialisedFor(config)) return true;
    // The old tables, resources, sink and layout go before anything new is loaded. A failure below
    // therefore leaves no tables at all.
    DropTables();
    char folder[32];
    // The folder name must fit 31 characters plus the terminator; an empty or longer name throws.
    if (GetGameFolderName(m_pServer, folder, sizeof(folder)) == 0) throw kResourceFailed;
    // The files are read once for the frame's life: a later configuration
    // lays the grid out from what the first one read.
    m_KeptFiles.KeepFor(folder);
    m_TableResource.SetResourceFiles(&m_KeptFiles);
    // The player pictures' cache is pointed at the shared files on every configuration.
    CPlayerPictureCache::Shared().SetResourceFiles(&CTableFiles::Shared());
    if (!m_TableResource.LoadTableResource(folder, chairCount, resourceFlags, m_pServer->wKindID))
        throw kResourceFailed;

    m_bHideIdentity = hideFlag != 0;
    m_dwRoomType = roomType;
    m_wTableCount = tableCount;
    // A table keeps at most eight chairs, whatever the room says: every walk
    // over a table's chairs, here and in the room, stops there.
    m_wChairCount = std::min<WORD>(chairCount, kMaxTableChairs);
    // The room type is cut to 16 bits for the views' shared state.
    m_FrameState.wServerType = WORD(roomType);
    // While there are no views, the bar's change of the client size lays nothing out.
    SetScrollBar(tableCount > 1 && chairCount <= kMaxTableChairs);

    // Any exception while making views, such as a failed allocation, drops what was made and turns
    // into kViewsFailed.
    try {
        m_TableViews.reserve(tableCount);
        for (int table = 0; table < tableCount; ++table) {
            m_TableViews.push_back(std::make_unique<CTableView>());
            m_TableViews.back()->SetupTable(WORD(table), m_wChairCount, this);
            m_TableViews.back()->SetFrameState(&m_FrameState);
        }
    } catch (...) {
        DropTables();
        throw kViewsFailed;
    }

    // The sink is found through QueryInterface. A null sink, or one that refuses the interface,
    // drops the tables and throws.
    m_pITableFrameSink = sink != nullptr
                             ? static_cast<ITableFrameSink*>(sink->QueryInterface(ITableFrameSink::kId, INTERFACE_VERSION))
                             : nullptr;
    if (m_pITableFrameSink == nullptr) {
        DropTables();
        throw kSinkFailed;
    }

    // Cell size comes from the loaded resource, chair hot areas from its rectangles, and hit rules
    // from the match-room bit and hidden identity.
    m_Layout.SetCells(m_TableResource.m_wWidth, m_TableResource.m_wHeight, tableCount);
    m_Layout.SetChairs(m_TableResource.m_rcHot, chairCount);
    m_Layout.SetHitRules((roomType & kServerTypeMatchRoom) != 0, m_bHideIdentity);
    m_Config = config;
    m_bInitialised = true;
    // Without a window the size is zero and no buffer is made. Passing true forces the buffer to
    // be rebuilt and every cell drawn at the current size.
    RECT client = m_hWnd != nullptr ? GetClientRect() : RECT{};
    Layout(client.right, client.bottom, true);
    return true;
}

void CTableFrame::SetScrollBar(bool wanted)
{
    // Nothing changes without a window or when the bar is already in the wanted state.
    if (m_hWnd == nullptr || wanted == m_bScrollBar) return;
    if (wanted) {
        HBITMAP picture = CSkinAttribute::m_DefaultScroll.GetBitmap();
        // The built-in skin has no scroll picture: the system's bar serves.
        m_bScrollBar = SkinScrollBarAttach(m_hWnd, picture) != FALSE;
        if (!m_bScrollBar) m_bScrollBar = ShowScrollBar(m_hWnd, SB_VERT, TRUE) != FALSE;
        return;
    }
    // Only an attached skin is detached, found by its window property.
    if (GetPropA(m_hWnd, kSkinScrollBarProperty) != nullptr) SkinScrollBarDetach(m_hWnd);
    ShowScrollBar(m_hWnd, SB_VERT, FALSE);
    m_bScrollBar = false;
}

void CTableFrame::DestroyTableFrame()
{
    // The window goes first, then the tables, and the font only after the buffer has deselected
    // it. Handles are nulled as they are freed.
    if (m_hWnd != nullptr) DestroyWindow();
    DropTables();
    // The buffer lets go of the font before the font goes.
    FreeBuffer();
    m_Font.DeleteObject();
    FreeCursor(m_hKick);
    FreeCursor(m_hSitDown);
    FreeCursor(m_hStandUp);
    m_bShowUsers = m_bScrollBar = false;
}

void CTableFrame::DropTables()
{
    // A button held down during a reconfiguration would otherwise leave the mouse captured with no
    // pressed table to release.
    if (m_hWnd != nullptr && GetCapture() == m_hWnd) ReleaseCapture();
    m_TableViews.clear();
    m_TableResource.UnloadTableResource();
    m_wDownTable = m_wDownChair = kNone;
    m_wTableCount = m_wChairCount = 0;
    m_dwRoomType = 0;
    m_bHideIdentity = m_bLeftDown = m_bRightDown = false;
    m_pITableFrameSink = nullptr;
    m_Layout = CTableGridLayout();
    // An empty configuration makes the next InitTableFrame load afresh instead of matching the old
    // one.
    m_Config = tagTableFrameConfig();
    m_bInitialised = false;
}

CTableView* CTableFrame::View(WORD table) const
{
    // Every per-table call goes through this bounds check against the views, so kNone or any
    // out-of-range table does nothing.
    return table < m_TableViews.size() ? m_TableViews[table].get() : nullptr;
}

ITableView* CTableFrame::GetTableView(WORD table)
{
    return m_TableViews.empty() || table >= m_wTableCount ? nullptr : View(table);
}

void CTableFrame::UpdateTableView(WORD table, bool force)
{
    // While users are hidden, only a forced update draws.
    if (m_hWnd == nullptr || (!m_bShowUsers && !force) || View(table) == nullptr) return;
    RECT cell = ToRect(m_Layout.CellRect(table));
    // A cell out of sight is drawn when a scroll brings it in (every cell
    // is drawn again then): a change there costs no drawing now.
    const RECT buffer{0, 0, m_BufferSize.cx, m_BufferSize.cy};
    RECT seen{};
    // The cell is clipped to the window-sized buffer; a cell wholly outside it draws nothing now.
    if (!IntersectRect(&seen, &cell, &buffer)) return;
    // With a CellsStale hook, the first stale cell of a burst calls the hook and later ones widen
    // the union. Example: cells (0,0,100,80) and (100,0,200,80) become one stale area
    // (0,0,200,80), drawn once by FlushCells.
    if (CellsStale) {
        const bool first = IsRectEmpty(&m_rcStale) != FALSE;
        UnionRect(&m_rcStale, &m_rcStale, &seen);
        if (first) CellsStale();
        return;
    }
    // Without the hook, the cell is drawn at once and invalidated without erasing.
    RedrawCells(cell);
    InvalidateRect(m_hWnd, &cell, FALSE);
}

void CTableFrame::FlushCells()
{
    if (IsRectEmpty(&m_rcStale)) return;
    // The stale area is cleared before drawing, so an update that arrives during the draw starts a
    // new burst.
    const RECT stale = m_rcStale;
    SetRectEmpty(&m_rcStale);
    RedrawCells(stale);
    if (m_hWnd != nullptr) InvalidateRect(m_hWnd, &stale, FALSE);
}

void CTableFrame::SetShowUsers(bool show)
{
    if (m_bShowUsers == show) return;
    m_bShowUsers = show;
    // Cells drawn while users were hidden are drawn again now.
    RedrawAllTables();
    if (m_hWnd != nullptr) Invalidate();
}

SIZE CTableFrame::GetViewSize()
{
    // Without a window the view size is zero.
    RECT client = m_hWnd != nullptr ? GetClientRect() : RECT{};
    return {client.right, client.bottom};
}

bool CTableFrame::SetChairUser(WORD table, WORD chair, IUserItem* user, bool watcher)
{
    CTableView* view = View(table);
    // Returns false for a missing table; otherwise the view's own answer.
    return view != nullptr && view->SetChairUser(chair, user, watcher);
}

void CTableFrame::SetTablePlaying(WORD table, bool playing)
{
    if (CTableView* view = View(table)) view->SetTablePlaying(playing);
}

void CTableFrame::SetTableLocked(WORD table, bool locked)
{
    if (CTableView* view = View(table)) view->SetTableLocked(locked);
}

void CTableFrame::SetWatchCount(WORD table, WORD count)
{
    if (CTableView* view = View(table)) view->SetWatchCount(count);
}

IUserItem* CTableFrame::GetChairUser(WORD table, WORD chair)
{
    CTableView* view = View(table);
    return view != nullptr ? view->GetChairUser(chair) : nullptr;
}

WORD CTableFrame::GetFreeChairCount(WORD table, WORD* lastFree)
{
    CTableView* view = View(table);
    // A missing table has no free chairs, and lastFree is then left as the caller set it.
    return view != nullptr ? view->GetFreeChairCount(lastFree) : 0;
}

bool CTableFrame::IsTablePlaying(WORD table)
{
    CTableView* view = View(table);
    return view != nullptr && view->IsTablePlaying();
}

bool CTableFrame::IsTableLocked(WORD table)
{
    CTableView* view = View(table);
    return view != nullptr && view->IsTableLocked();
}

const tagTableState* CTableFrame::GetTableState(WORD table)
{
    CTableView* view = View(table);
    return view != nullptr ? view->GetTableState() : nullptr;
}

// ---------------------------------------------------------------------------
// Layout and drawing

void CTableFrame::OnSize(UINT, int cx, int cy)
{
    // The buffer is rebuilt only when the new size differs from the buffer's. Having no buffer
    // counts as size 0x0.
    Layout(cx, cy, cx != m_BufferSize.cx || cy != m_BufferSize.cy);
}

void CTableFrame::Layout(int cx, int cy, bool sizeChanged)
{
    // Nothing is laid out before there are views. The layout always takes the size, the buffer
    // only on a change, and the bar is refreshed either way.
    if (m_TableViews.empty()) return;
    m_Layout.Resize(cx, cy);
    if (sizeChanged) {
        CreateBuffer(cx, cy);
        RedrawAllTables();
    }
    SetBarInfo();
}

void CTableFrame::CreateBuffer(int cx, int cy)
{
    FreeBuffer();
    if (cx <= 0 || cy <= 0) return;
    BITMAPINFO info{};
    // The negative height makes a top-down bitmap. Example: 640x480 at 32 bits takes 1,228,800
    // bytes.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_hBuffer = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // On failure there is no buffer and its size stays 0x0, so paint fills white and RedrawCells
    // draws nothing.
    if (m_hBuffer == nullptr) return;
    m_hBufferDC = CreateCompatibleDC(nullptr);
    m_hOldBuffer = SelectObject(m_hBufferDC, m_hBuffer);
    m_hOldFont = m_Font.GetSafeHandle() != nullptr ? SelectObject(m_hBufferDC, m_Font.GetSafeHandle()) : nullptr;
    // Text in the cells is drawn over the pictures without a filled background.
    SetBkMode(m_hBufferDC, TRANSPARENT);
    m_BufferSize = {cx, cy};
}

void CTableFrame::FreeBuffer()
{
    // The original bitmap and font are put back before the DC is deleted. The bitmap is deleted
    // only after it has been deselected.
    if (m_hBufferDC != nullptr) {
        if (m_hOldFont != nullptr) SelectObject(m_hBufferDC, m_hOldFont);
        SelectObject(m_hBufferDC, m_hOldBuffer);
        DeleteDC(m_hBufferDC);
    }
    m_hOldFont = nullptr;
    if (m_hBuffer != nullptr) DeleteObject(m_hBuffer);
    m_hBufferDC = nullptr;
    m_hBuffer = nullptr;
    m_BufferSize = {};
}

void CTableFrame::RedrawAllTables()
{
    // The whole buffer is drawn here, so any pending stale area is covered and forgotten.
    SetRectEmpty(&m_rcStale);
    RedrawCells({0, 0, m_BufferSize.cx, m_BufferSize.cy});
}

void CTableFrame::RedrawCells(const RECT& area)
{
    if (m_TableViews.empty() || m_hBufferDC == nullptr) return;
    // The clip is saved and restored so that it does not stay on the buffer's DC for later
    // drawing.
    int saved = SaveDC(m_hBufferDC);
    IntersectClipRect(m_hBufferDC, area.left, area.top, area.right, area.bottom);
    CGdiTableCanvas whole(m_hBufferDC, 0, 0);
    whole.FillRect({area.left, area.top, area.right, area.bottom}, m_TableResource.m_crBackColor);
    // A match room shows only the background colour.
    if (!IsMatchRoom()) {
        int firstRow, lastRow, firstColumn, lastColumn;
        m_Layout.CellsTouched({area.left, area.top, area.right, area.bottom}, firstRow, lastRow, firstColumn, lastColumn);
        // Negative row or column bounds from CellsTouched draw nothing.
        for (int row = firstRow; row >= 0 && row <= lastRow; ++row) {
            for (int column = firstColumn; column >= 0 && column <= lastColumn; ++column) {
                int table = row * m_Layout.GetColumns() + column;
                // Columns past the grid and tables past the count are skipped. Example: 3 columns
                // and 7 tables, so row 2 column 1 gives table 7 and is skipped.
                if (column >= m_Layout.GetColumns() || table >= m_wTableCount) continue;
                tagTableRect cell = m_Layout.CellRect(table);
                CGdiTableCanvas canvas(m_hBufferDC, cell.left, cell.top);
                m_TableViews[size_t(table)]->DrawTableView(&canvas, &m_TableResource, m_bShowUsers);
            }
        }
    }
    RestoreDC(m_hBufferDC, saved);
}

void CTableFrame::OnPaint()
{
    // A paint before the burst's end shows its cells as they are.
    FlushCells();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    const RECT& area = paint.rcPaint;
    // Only the invalid area is copied, at the same offset, from the buffer.
    if (m_hBufferDC != nullptr)
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, m_hBufferDC, area.left, area.top,
               SRCCOPY);
    else
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(m_hWnd, &paint);
}

// ---------------------------------------------------------------------------
// Scrolling

void CTableFrame::SetBarInfo()
{
    if (!m_bScrollBar || m_hWnd == nullptr) return;
    // The range runs from 0 to the grid's total height, and the page is the client height, with a
    // negative height held at 0.
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_Layout.GetTotalHeight(),
                    UINT(std::max(0, m_Layout.GetClientHeight())), m_Layout.GetScrollPos(), 0};
    // The system bar is set only when the skinned call fails and no skin is attached.
    if (SkinScrollBarSetInfo(m_hWnd, SB_VERT, &info, TRUE) == 0 && GetPropA(m_hWnd, kSkinScrollBarProperty) == nullptr)
        SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void CTableFrame::ScrollTo(int position)
{
    if (m_hWnd == nullptr) return;
    // Taking focus lets keys and the wheel reach this window after a scroll.
    SetFocus(m_hWnd);
    ApplyScroll(m_Layout.LimitToClient(position));
}

void CTableFrame::ApplyScroll(int position)
{
    int previous = m_Layout.GetScrollPos();
    // Nothing happens when the position is unchanged or there is no window.
    if (position == previous || m_hWnd == nullptr) return;
    m_Layout.SetScrollPos(position);
    RedrawAllTables();
    if (GetPropA(m_hWnd, kSkinScrollBarProperty) != nullptr) SkinScrollBarSetPos(m_hWnd, SB_VERT, position, TRUE);
    else if (m_bScrollBar) SetScrollPos(m_hWnd, SB_VERT, position, TRUE);
    // The contents move by the difference and the uncovered strip is invalidated. Example: going
    // from 100 to 160 moves the contents up 60 pixels. UpdateWindow then paints it at once.
    ScrollWindowEx(m_hWnd, 0, previous - position, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    UpdateWindow(m_hWnd);
}

void CTableFrame::OnVScroll(int code)
{
    using G = CTableGridLayout;
    int target;
    switch (code) {
    case SB_LINEUP: target = m_Layout.ScrollTarget(G::SCROLL_LINE_UP); break;
    case SB_LINEDOWN: target = m_Layout.ScrollTarget(G::SCROLL_LINE_DOWN); break;
    case SB_PAGEUP: target = m_Layout.ScrollTarget(G::SCROLL_PAGE_UP); break;
    case SB_PAGEDOWN: target = m_Layout.ScrollTarget(G::SCROLL_PAGE_DOWN); break;
    case SB_TOP: target = m_Layout.ScrollTarget(G::SCROLL_TOP); break;
    case SB_BOTTOM: target = m_Layout.ScrollTarget(G::SCROLL_BOTTOM); break;
    // The thumb position is read through ScrollTrackPos, because the message's word is too narrow
    // for a tall grid.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        target = ScrollTrackPos(m_hWnd, SB_VERT);
        break;
    // Other codes, such as the end of a scroll, are ignored.
    default: return;
    }
    ScrollTo(target);
}

void CTableFrame::OnKeyDown(UINT key)
{
    int code;
    switch (key) {
    case VK_SPACE:
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_END: code = SB_BOTTOM; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_UP: code = SB_LINEUP; break;
    case VK_DOWN: code = SB_LINEDOWN; break;
    default: return;
    }
    // Keys go through the same scroll path as the bar; space pages down like Page Down.
    SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
}

void CTableFrame::OnMouseWheel(int delta)
{
    // The wheel scrolls only while a bar is shown.
    if (m_bScrollBar) ScrollTo(m_Layout.WheelTarget(delta));
}

bool CTableFrame::EnsureVisibleTable(WORD table)
{
    if (View(table) == nullptr) return false;
    // Unlike ScrollTo, this neither limits the position here nor takes focus.
    ApplyScroll(m_Layout.EnsureVisiblePosition(table));
    return true;
}

// ---------------------------------------------------------------------------
// Mouse

void CTableFrame::OnButtonDown(bool left, POINT point)
{
    SetFocus(m_hWnd);
    // Match rooms ignore presses, and a press while another button is held does nothing.
    if (IsMatchRoom() || m_bLeftDown || m_bRightDown) return;
    // Capture makes sure the release arrives even when the mouse leaves the window.
    SetCapture(m_hWnd);
    (left ? m_bLeftDown : m_bRightDown) = true;
    int table = m_Layout.HitTable(point.x, point.y);
    m_wDownTable = table < 0 ? kNone : WORD(table);
    m_wDownChair = kNone;
    if (table < 0) return;
    int chair = m_Layout.HitChair(point.x, point.y);
    if (chair < 0) return;
    m_wDownChair = WORD(chair);
    // A press on a chair focuses its table and marks the chair. A press on a table outside any
    // chair only remembers the table.
    m_TableViews[size_t(table)]->SetTableFocus(true);
    m_TableViews[size_t(table)]->SetHoverChair(WORD(chair));
}

void CTableFrame::OnButtonUp(bool left, POINT point)
{
    // Only the button that was pressed counts, and only while the other button is not held.
    bool pressed = left ? (m_bLeftDown && !m_bRightDown) : (m_bRightDown && !m_bLeftDown);
    if (!pressed) return;
    (left ? m_bLeftDown : m_bRightDown) = false;
    ReleaseCapture();
    WORD table = m_wDownTable, chair = m_wDownChair;
    if (CTableView* view = View(table)) {
        view->SetTableFocus(false);
        view->SetHoverChair(kNone);
    }
    m_wDownTable = m_wDownChair = kNone;
    int upTable = m_Layout.HitTable(point.x, point.y);
    int upChair = upTable >= 0 ? m_Layout.HitChair(point.x, point.y) : -1;
    // A click counts only when the release falls on the same table and chair as the press. A right
    // click is reported even with no chair, or no table, hit, with kNone in their place; a left
    // click needs a chair.
    bool same = WORD(upTable < 0 ? kNone : upTable) == table && WORD(upChair < 0 ? kNone : upChair) == chair;
    if (!same || m_pITableFrameSink == nullptr) return;
    if (!left) m_pITableFrameSink->OnChairRightClick(table, chair, 0);
    else if (chair != kNone) m_pITableFrameSink->OnChairLeftClick(table, chair, 0);
}

// Hover shares the pressed-table and pressed-chair fields. While no button is held, they follow
// the cursor, and the old table's hover mark is cleared when the cursor changes table.
bool CTableFrame::OnSetCursor()
{
    if (IsMatchRoom() || m_TableViews.empty()) return false;
    if (!m_bLeftDown && !m_bRightDown) {
        POINT point;
        GetCursorPos(&point);
        ScreenToClient(m_hWnd, &point);
        int table = m_Layout.HitTable(point.x, point.y);
        int chair = table >= 0 ? m_Layout.HitChair(point.x, point.y) : -1;
        WORD newTable = table < 0 ? kNone : WORD(table), newChair = chair < 0 ? kNone : WORD(chair);
        if (newTable != m_wDownTable) {
            if (CTableView* old = View(m_wDownTable)) old->SetHoverChair(kNone);
        }
        if (CTableView* hovered = View(newTable)) hovered->SetHoverChair(newChair);
        m_wDownTable = newTable;
        m_wDownChair = newChair;
    }
    CTableView* view = View(m_wDownTable);
    if (view == nullptr || m_wDownChair == kNone) return false;
    IUserItem* user = view->GetChairUser(m_wDownChair);
    // An empty chair shows the sit-down cursor and the local user's own chair the stand-up cursor;
    // another user's chair shows a hand. Returning false leaves the default cursor.
    HCURSOR cursor = user == nullptr ? m_hSitDown
                     : user->GetUserID() == m_FrameState.dwLocalUserID ? m_hStandUp : LoadCursor(nullptr, IDC_HAND);
    if (cursor == nullptr) return false;
    SetCursor(cursor);
    return true;
}

// ---------------------------------------------------------------------------
// Flash

void CTableFrame::DrawFlashRect(const tagTableRect& rect)
{
    if (m_hWnd == nullptr) return;
    HDC dc = GetDC(m_hWnd);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // XOR drawing means a second draw of the same rectangle restores what was under it.
    int oldRop = SetROP2(dc, R2_XORPEN);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ReleaseDC(m_hWnd, dc);
}

void CTableFrame::Flash(const tagTableRect& target)
{
    tagFlashStep steps[19];
    int count = FlashSteps(target, steps);
    // Each step is drawn, held with Sleep on the window's thread, then drawn again to erase it.
    for (int i = 0; i < count; ++i) {
        DrawFlashRect(steps[i].rect);
        Sleep(DWORD(steps[i].nHoldMilliseconds));
        DrawFlashRect(steps[i].rect);
    }
}

bool CTableFrame::FlashTable(WORD table)
{
    if (View(table) == nullptr || m_hWnd == nullptr) return false;
    Flash(m_Layout.CellRect(table));
    return true;
}

bool CTableFrame::FlashChair(WORD table, WORD chair)
{
    // Chairs past the kept count have no hot area and are refused.
    if (View(table) == nullptr || m_hWnd == nullptr || chair >= std::min<WORD>(m_wChairCount, kMaxTableChairs))
        return false;
    tagTableRect cell = m_Layout.CellRect(table), hot = m_TableResource.m_rcHot[chair];
    // A chair's hot area is relative to its cell. Example: cell corner (200,100) with hot area
    // (10,20,40,60) flashes (210,120,240,160).
    Flash({cell.left + hot.left, cell.top + hot.top, cell.left + hot.right, cell.top + hot.bottom});
    return true;
}

// ---------------------------------------------------------------------------

LRESULT CTableFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    // Paint covers every pixel from the buffer, so erasing the background is skipped.
    case WM_ERASEBKGND: return TRUE;
    // Arrow keys and characters reach this window even inside a dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(UINT(wParam)); return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: OnButtonDown(msg == WM_LBUTTONDOWN, point); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: OnButtonUp(msg == WM_LBUTTONUP, point); return 0;
    case WM_SETCURSOR:
        // Only the client area uses the table cursors; elsewhere, or with no cursor chosen, the
        // default handling runs.
        if (LOWORD(lParam) == HTCLIENT && OnSetCursor()) return TRUE;
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
