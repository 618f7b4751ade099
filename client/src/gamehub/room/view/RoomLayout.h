#pragma once
// Where a room view's children go for a client size: the tool bar, the
// tables (or the match panel), the compact tree, the property panel, the
// user list, the chat view, the chat bar and the chat input, the three
// splitters with their drag ranges, and the caption bars the room paints.
//
// The splitters keep the places the user dragged them to while the size
// they depend on stays: the vertical one while W stays, the two horizontal
// ones while H stays. A place outside its range is brought back into it.

#include "ShellGeometry.h"

// The chat bar's buttons in the order the bar shows them.
enum enChatBarButton {
    ChatButtonExpression,  // 1038
    ChatButtonCommand,     // 1041
    ChatButtonPrefix,      // 1044
    ChatButtonOption,      // 1046
    ChatButtonSpeaker,     // 1051
    ChatButtonRelated,     // 1048
    ChatButtonManage,      // 1055
    ChatButtonSend,        // 1037
    ChatButtonPrivate,     // 1056
    ChatButtonLayout,      // 1157
    ChatButtonCount,
};

// A splitter's place and the range it may be dragged in (start <= end).
struct tagSplitterPlace {
    int nPosition = 0;
    int nRangeStart = 0;
    int nRangeEnd = 0;
};

// The splitters' places that outlive one layout.
struct tagRoomSplitters {
    bool bPlaced = false;  // a layout has run
    int nWidth = 0, nHeight = 0;
    int nVertical = 0;  // x of splitter 1034
    int nTree = 0;      // y of splitter 1237 (T)
    int nList = 0;      // y of splitter 1238 (U)
};

struct tagRoomLayoutInput {
    int nWidth = 0, nHeight = 0;
    bool bMatchRoom = false;
    bool bChatHidden = false;  // the right column is collapsed
    bool bChatLayout = false;  // the chat view under the tables (never in match rooms)
    int nPropHeight = 0;       // the property panel's own height
    SIZE ChatButtons[ChatButtonCount] = {};
};

struct tagRoomLayout {
    tagSplitterPlace Vertical, Tree, List;  // 1034, 1237, 1238
    RECT rcVertical{}, rcTreeSplitter{}, rcListSplitter{};
    RECT rcToolBar{};
    RECT rcTables{};       // the table frame, or the match panel in match rooms
    RECT rcLeftFrame{};    // the one-pixel frame around the left part
    RECT rcRightFrame{};   // and around the right column
    RECT rcTree{}, rcTreeCaption{};
    RECT rcProp{};
    RECT rcListCaption{}, rcList{};
    RECT rcChatCaption{}, rcChat{};
    RECT rcChatInput{};
    RECT rcChatButtons[ChatButtonCount] = {};
    // What is shown after the layout.
    bool bShowTree = false, bShowTreeSplitter = false, bShowListSplitter = false, bShowProp = false;
    bool bShowTables = false, bShowMatchPanel = false;
    bool bShowChatInput = false, bShowChatButtons = false, bShowRightColumn = false;
    bool bShowChat = false;  // the chat view in front: under the tables, or in the open right column
    bool bShowRoomToolItems = false;  // tool bar buttons 1036, 1047, 1235, 1053, 32796
};

// The profile's chat layout flag, kept per account: 0 is the chat under the
// tables; any other value, 1 from the profile's start, the chat in the right
// column.
constexpr bool IsChatUnderTables(int layoutMode)
{
    return layoutMode == 0;
}
constexpr int ChatLayoutFlag(bool chatUnderTables)
{
    return chatUnderTables ? 0 : 1;
}

constexpr int kRoomCaptionHeight = 22;
constexpr int kRoomToolBarHeight = 22;
constexpr int kRoomVerticalSplitterWidth = 7;
constexpr int kRoomSplitterHeight = 3;
constexpr int kRoomChatButtonGap = 2;

// The layout for the input; splitters carries the places kept from the last
// layout in and the places of this one out. Nothing is laid out (false) for
// an empty size.
bool LayoutRoomView(const tagRoomLayoutInput& input, tagRoomSplitters& splitters, tagRoomLayout& layout);

// The place a dragged splitter is left at, brought into its range.
int ClampSplitter(const tagSplitterPlace& place, int position);
