#include "RoomLayout.h"

#include <algorithm>

namespace {

RECT Rect(int left, int top, int right, int bottom)
{
    // A part squeezed out of a small room is empty, never turned inside out.
    return RECT{left, top, std::max(left, right), std::max(top, bottom)};
}

RECT RectAt(int x, int y, SIZE size)
{
    return RECT{x, y, x + size.cx, y + size.cy};
}

tagSplitterPlace Place(int start, int end, int position)
{
    // A room too small for the range's start (below 550 pixels the
    // vertical splitter's 50% lies past its end) gets the end alone.
    start = std::min(start, end);
    return {std::clamp(position, start, end), start, end};
}

}  // namespace

int ClampSplitter(const tagSplitterPlace& place, int position)
{
    return std::clamp(position, place.nRangeStart, std::max(place.nRangeStart, place.nRangeEnd));
}

bool LayoutRoomView(const tagRoomLayoutInput& input, tagRoomSplitters& splitters, tagRoomLayout& layout)
{
    const int W = input.nWidth, H = input.nHeight;
    if (W <= 0 || H <= 0) return false;
    const bool match = input.bMatchRoom;
    const bool chatLayout = input.bChatLayout && !match;
    const bool widthChanged = !splitters.bPlaced || W != splitters.nWidth;
    const bool heightChanged = !splitters.bPlaced || H != splitters.nHeight;
    layout = tagRoomLayout{};

    // The vertical splitter: its place at 76.5% of W, or W - 275 when that
    // is further left; dragged anywhere from the middle to there.
    const int verticalEnd = std::min(W * 765 / 1000, W - 275);
    layout.Vertical = Place(W * 50 / 100, verticalEnd, widthChanged ? verticalEnd : splitters.nVertical);
    splitters.nVertical = layout.Vertical.nPosition;
    const int x = input.bChatHidden ? W - kRoomVerticalSplitterWidth : layout.Vertical.nPosition;

    // The right column's two splitters, over H' = H - 29.
    const int inner = H - 29;
    int tree = heightChanged ? std::min(inner * 23 / 100, 170) : splitters.nTree;
    int list = heightChanged ? std::max(tree + 3 + 42, inner * 60 / 100) : splitters.nList;
    layout.Tree = Place(26, list - 25, tree);
    tree = layout.Tree.nPosition;
    layout.List = Place(tree + 28, inner - 22, list);
    list = layout.List.nPosition;
    splitters = tagRoomSplitters{true, W, H, splitters.nVertical, tree, list};

    layout.rcVertical = Rect(x, 0, x + kRoomVerticalSplitterWidth, H);
    layout.rcLeftFrame = Rect(0, 0, x, H);
    layout.rcToolBar = Rect(1, 1, x - 1, 1 + kRoomToolBarHeight);

    const int left = x + 8, right = W - 1;
    layout.rcRightFrame = Rect(left - 1, 0, W, H);
    layout.bShowRightColumn = right > left;

    // The right column from the top: tree, its splitter, the property
    // panel, the list's caption and the list. A match room has no tree: its
    // list starts at y = 23 under its caption, and the property panel, which
    // lies between tree and list, is not shown.
    int y = 1 + kRoomToolBarHeight;
    if (!match) {
        layout.rcTreeCaption = Rect(left, 1, right, y);
        layout.rcTree = Rect(left, y, right, tree);
        layout.rcTreeSplitter = Rect(left, tree, right, tree + kRoomSplitterHeight);
        y = tree + kRoomSplitterHeight;
        layout.rcProp = Rect(left, y, right, y + input.nPropHeight);
        y += input.nPropHeight;
        layout.rcListCaption = Rect(left, y, right, y + kRoomCaptionHeight);
        y += kRoomCaptionHeight;
    } else {
        layout.rcListCaption = Rect(left, 1, right, y);
    }

    const int barRow = H - 47, bottomRow = H - 23;
    if (chatLayout) {
        // The chat under the tables, its bar and input on the bottom row;
        // the list runs down the whole right column.
        layout.rcList = Rect(left, y, right, H - 2);
        const int tablesBottom = (H - 27) * 70 / 100;
        layout.rcTables = Rect(1, 1 + kRoomToolBarHeight, x - 1, tablesBottom);
        layout.rcChatCaption = Rect(1, tablesBottom, x - 1, tablesBottom + kRoomCaptionHeight);
        layout.rcChat = Rect(1, tablesBottom + kRoomCaptionHeight, x - 1, bottomRow - 2);
        int buttonX = x - 4;
        for (int i = ChatButtonCount - 1; i >= 0; --i) {
            buttonX -= input.ChatButtons[i].cx;
            layout.rcChatButtons[i] = RectAt(buttonX, bottomRow, input.ChatButtons[i]);
            buttonX -= kRoomChatButtonGap;
        }
        layout.rcChatInput = Rect(3, bottomRow, buttonX - 2, bottomRow + 20);
    } else {
        layout.rcList = Rect(left, y, right, std::max(y, list));
        layout.rcListSplitter = Rect(left, list, right, list + kRoomSplitterHeight);
        layout.rcChatCaption = Rect(left, list + kRoomSplitterHeight, right, list + kRoomSplitterHeight + kRoomCaptionHeight);
        layout.rcChat = Rect(left, layout.rcChatCaption.bottom, right, barRow - 2);
        layout.rcTables = Rect(1, 1 + kRoomToolBarHeight, x - 1, H - 1);
        // The bar from x + 11; a collapsed column also takes send and
        // whisper into it.
        const int barButtons = input.bChatHidden ? ChatButtonPrivate + 1 : ChatButtonSend;
        int buttonX = x + 11;
        for (int i = 0; i < barButtons; ++i) {
            layout.rcChatButtons[i] = RectAt(buttonX, barRow, input.ChatButtons[i]);
            buttonX += input.ChatButtons[i].cx + kRoomChatButtonGap;
        }
        if (!input.bChatHidden) {
            layout.rcChatButtons[ChatButtonSend] = RectAt(W - 75, bottomRow, input.ChatButtons[ChatButtonSend]);
            layout.rcChatButtons[ChatButtonPrivate] = RectAt(W - 52, bottomRow, input.ChatButtons[ChatButtonPrivate]);
        }
        layout.rcChatButtons[ChatButtonLayout] = RectAt(W - 21, list + 9, input.ChatButtons[ChatButtonLayout]);
        layout.rcChatInput = Rect(x + 11, bottomRow, x + 11 + (W - x - 88), bottomRow + 20);
    }

    layout.bShowTree = !match;
    layout.bShowProp = !match;
    layout.bShowTreeSplitter = !match;
    layout.bShowListSplitter = !chatLayout;
    layout.bShowTables = !match;
    layout.bShowMatchPanel = match;
    layout.bShowChat = chatLayout || layout.bShowRightColumn;
    layout.bShowChatInput = !match;
    layout.bShowChatButtons = !match && (chatLayout || !input.bChatHidden);
    layout.bShowRoomToolItems = !match;
    return true;
}
