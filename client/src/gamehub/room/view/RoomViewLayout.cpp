// The room view's layout and painting: where its children go for a size
// (RoomLayout), the splitters' clicks and drags, the caption bars and the
// frames it paints.
#include "RoomViewItem.h"

#include "RoomTemplateIds.h"
#include "SkinAttribute.h"

// Lays out for the current client size, for the cases where no WM_SIZE arrives, such as a
// splitter's click or drag. The client rectangle starts at 0,0, so its right and bottom are the
// width and height.
void CRoomViewItem::Relayout()
{
    RECT client = GetClientRect();
    LayoutControls(client.right, client.bottom);
}

void CRoomViewItem::OnSize(UINT type, int cx, int cy)
{
    // A minimise is skipped, so the last layout stands when the window is restored.
    if (type != SIZE_MINIMIZED) LayoutControls(cx, cy);
}

void CRoomViewItem::LayoutControls(int cx, int cy)
{
    // Nothing is placed before m_bInitDialog is set, or for an empty width or height.
    if (!m_bInitDialog || cx <= 0 || cy <= 0) return;
    tagRoomLayoutInput input;
    input.nWidth = cx;
    input.nHeight = cy;
    input.bMatchRoom = m_Session.IsMatchRoom();
    input.bChatHidden = m_bChatHidden;
    input.bChatLayout = m_bChatLayout;
    // The property panel gives its height only once its window exists; until then it takes 0.
    input.nPropHeight = m_PropWicket.GetSafeHwnd() != nullptr ? m_PropWicket.EnumHeight() : 0;
    // Each chat button's current window size goes into the layout. A button not yet made counts as
    // 0 by 0.
    for (int i = 0; i < ChatButtonCount; ++i) {
        RECT rect{};
        const CSkinButton* button = m_ChatControls.GetButton(i);
        if (button != nullptr && button->GetSafeHwnd() != nullptr) ::GetWindowRect(button->GetSafeHwnd(), &rect);
        input.ChatButtons[i] = SIZE{RectWidth(rect), RectHeight(rect)};
    }
    // Until one layout has succeeded, or SetLayoutOnce(false) resets it, the splitters are marked
    // unplaced, so LayoutRoomView picks their positions afresh instead of keeping dragged ones.
    if (!m_bLayoutOnce) m_Splitters.bPlaced = false;
    // If LayoutRoomView refuses, every window keeps its place and m_bLayoutOnce is left as it was.
    if (!LayoutRoomView(input, m_Splitters, m_Layout)) return;
    // Once set, m_bLayoutOnce also lets DrawFrame paint from m_Layout and keeps later layouts'
    // splitter positions.
    m_bLayoutOnce = true;
    // Each splitter's drag range follows the new size. ClampSplitter later clamps a drag against
    // these same ranges in m_Layout.
    m_VorSplitter.SetSplitterRange(m_Layout.Vertical.nRangeStart, m_Layout.Vertical.nRangeEnd);
    m_TreeSplitter.SetSplitterRange(m_Layout.Tree.nRangeStart, m_Layout.Tree.nRangeEnd);
    m_ListSplitter.SetSplitterRange(m_Layout.List.nRangeStart, m_Layout.List.nRangeEnd);

    // A window whose drawing a burst holds reads as hidden, and would lose a
    // hide: the burst's screen is brought up to date first.
    m_Refresh.Flush();
    const tagRoomLayout& l = m_Layout;
    // All moves go into one deferred batch. The lambda skips windows not yet created, and once
    // DeferWindowPos fails, batch becomes null, so nothing more is added and EndDeferWindowPos is
    // skipped.
    HDWP batch = BeginDeferWindowPos(32);
    auto place = [&](HWND window, const RECT& at, bool show) {
        if (batch != nullptr && window != nullptr)
            batch = DeferWindowPos(batch, window, nullptr, at.left, at.top, RectWidth(at), RectHeight(at),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS |
                                       (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    };
    // Updates locked meanwhile; a hidden room (still connecting) stays
    // hidden: unlocking would show it.
    const bool visible = ::IsWindowVisible(m_hWnd) != FALSE;
    // Painting stays off until the matching WM_SETREDRAW TRUE after the batch, so the moves do not
    // flicker one by one.
    if (visible) SendMessage(WM_SETREDRAW, FALSE, 0);
    place(m_RoomToolBar.GetSafeHwnd(), l.rcToolBar, true);
    place(m_Tables.GetTableFrame().GetSafeHwnd(), l.rcTables, l.bShowTables);
    // The tables and the match panel share one rectangle; the layout's flags decide which of them
    // shows.
    place(m_Match.GetPanel().GetSafeHwnd(), l.rcTables, l.bShowMatchPanel);
    place(m_VorSplitter.GetSafeHwnd(), l.rcVertical, true);
    // Each right-column window needs the column's flag as well as its own, so collapsing the
    // column hides all of them.
    place(m_Compact.GetServerTree().GetSafeHwnd(), l.rcTree, l.bShowTree && l.bShowRightColumn);
    place(m_TreeSplitter.GetSafeHwnd(), l.rcTreeSplitter, l.bShowTreeSplitter && l.bShowRightColumn);
    place(m_PropWicket.GetSafeHwnd(), l.rcProp, l.bShowProp && l.bShowRightColumn);
    place(m_Users.GetUserListView().GetSafeHwnd(), l.rcList, l.bShowRightColumn);
    place(m_ListSplitter.GetSafeHwnd(), l.rcListSplitter, l.bShowListSplitter && l.bShowRightColumn);
    // Which view is in front is the chat's own state: the views' visibility
    // says nothing while updates are locked (the room itself reads hidden).
    const int front = m_Chat.IsChatSwapped() ? 1 : 0;
    // Both chat views take the same rectangle, but only the front one may show. When swapped, view
    // 1 shows and view 0 is hidden.
    place(m_ChatControls.GetView(front).GetSafeHwnd(), l.rcChat, l.bShowChat);
    place(m_ChatControls.GetView(1 - front).GetSafeHwnd(), l.rcChat, false);
    place(m_ChatControls.GetInput().GetSafeHwnd(), l.rcChatInput, l.bShowChatInput);
    for (int i = 0; i < ChatButtonCount; ++i)
        if (const CSkinButton* button = m_ChatControls.GetButton(i))
            place(button->GetSafeHwnd(), l.rcChatButtons[i], l.bShowChatButtons);
    if (batch != nullptr) EndDeferWindowPos(batch);
    // The five room tool buttons all follow one flag.
    for (UINT id : {IDC_ROOM_TOOL_JOIN, IDC_ROOM_TOOL_FIND_USER, IDC_ROOM_TOOL_SEARCH_CHAIR, IDC_ROOM_TOOL_SET,
                    IDC_ROOM_TOOL_GREEN_CHANNEL})
        m_RoomToolBar.ShowToolItem(int(id), l.bShowRoomToolItems);
    if (visible) SendMessage(WM_SETREDRAW, TRUE, 0);
    // Painting was off during the moves, so the room, all its children and its frame are
    // invalidated and erased to repaint them in their new places.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CRoomViewItem::OnSplitterNotify(UINT id, UINT code)
{
    // A click on the vertical splitter's button collapses or restores the right column. Clicks on
    // the other two splitters are ignored.
    if (id == IDC_ROOM_VERTICAL_SPLITTER && code == SPLIT_NOTIFY_CLICK) {
        m_bChatHidden = !m_bChatHidden;
        // Only the collapsed bits are cleared and set again; other style bits such as SPLIT_BUTTON
        // stay.
        const UINT style = m_VorSplitter.GetSplitStyle() & ~kSplitterCollapsedBits;
        m_VorSplitter.SetSplitStyle(style | (m_bChatHidden ? kSplitterCollapsedBits : 0));
        Relayout();
        // The frame window is repainted as well as the room.
        RepaintFrame();
        return;
    }
    // Past this point only the end of a drag is handled.
    if (code != SPLIT_NOTIFY_MOVED) return;
    // The bar stands where the drag left it.
    CSkinSplitter& bar = id == IDC_ROOM_VERTICAL_SPLITTER ? m_VorSplitter
                         : id == IDC_ROOM_TREE_SPLITTER   ? m_TreeSplitter
                                                          : m_ListSplitter;
    RECT rect{};
    ::GetWindowRect(bar.GetSafeHwnd(), &rect);
    // The bar's screen rectangle becomes room-client coordinates; the two POINTs are its corners.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    // The vertical bar is tracked by its left edge and the other two by their top edges. Each
    // value is clamped to the range of the last layout and kept in m_Splitters, so the next layout
    // keeps the bar there.
    if (id == IDC_ROOM_VERTICAL_SPLITTER) m_Splitters.nVertical = ClampSplitter(m_Layout.Vertical, rect.left);
    else if (id == IDC_ROOM_TREE_SPLITTER) m_Splitters.nTree = ClampSplitter(m_Layout.Tree, rect.top);
    else m_Splitters.nList = ClampSplitter(m_Layout.List, rect.top);
    Relayout();
}

void CRoomViewItem::PaintCaption(HDC dc, const RECT& rect, const char* text)
{
    // Every caption bar is 21 px high, whatever the rectangle's height.
    const int height = 21;
    // The image is drawn in three slices: 2 px on the left and 3 px on the right copied as they
    // are, and the middle stretched. The width must exceed 5 so the end slices do not overlap. For
    // an image 40 px wide in a 100 px bar: image columns 0–2 go to 0–2, columns 2–37 stretch over
    // 2–97, and columns 37–40 go to 97–100.
    if (!m_GroupImage.IsNull() && RectWidth(rect) > 5) {
        const int w = m_GroupImage.GetWidth(), h = m_GroupImage.GetHeight();
        m_GroupImage.Draw(dc, rect.left, rect.top, 2, height, 0, 0);
        RECT middle{rect.left + 2, rect.top, rect.right - 3, rect.top + height};
        RECT source{2, 0, w - 3, h};
        m_GroupImage.StretchDraw(dc, middle, &source);
        m_GroupImage.Draw(dc, rect.right - 3, rect.top, 3, height, w - 3, 0);
    }
    // With no text only the bar is drawn; the chat caption uses this.
    if (text == nullptr || *text == '\0') return;
    // The skin's default font is used if it exists, otherwise the stock GUI font. The old object
    // is put back at the end.
    HGDIOBJ old = SelectObject(dc, CSkinAttribute::m_DefaultFont.GetSafeHandle() != nullptr
                                       ? HGDIOBJ(CSkinAttribute::m_DefaultFont.GetSafeHandle())
                                       : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT line{rect.left, rect.top, rect.right, rect.top + height};
    DrawTextA(dc, text, -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void CRoomViewItem::DrawFrame(CDC* dc, int cx, int cy)
{
    HDC hdc = dc->GetSafeHdc();
    // The whole room is filled white first. Until a layout has succeeded, m_Layout holds no
    // rectangles, so nothing more is drawn.
    dc->FillSolidRect(RECT{0, 0, cx, cy}, RGB(255, 255, 255));
    if (!m_bLayoutOnce) return;
    const tagRoomLayout& l = m_Layout;
    if (l.bShowRightColumn) {
        // The tree caption shows only while the tree is shown; the list caption shows whenever the
        // right column is shown.
        if (l.bShowTree) PaintCaption(hdc, l.rcTreeCaption, "房间列表");
        PaintCaption(hdc, l.rcListCaption, "玩家列表");
    }
    if (l.bShowChat) PaintCaption(hdc, l.rcChatCaption, "");
    // The frame brush is made and deleted on each paint.
    HBRUSH frame = CreateSolidBrush(RGB(80, 80, 80));
    FrameRect(hdc, &l.rcLeftFrame, frame);
    if (l.bShowRightColumn) FrameRect(hdc, &l.rcRightFrame, frame);
    DeleteObject(frame);
}
