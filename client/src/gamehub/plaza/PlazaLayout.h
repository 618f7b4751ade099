#pragma once
// The plaza view's geometry without its window: where the splitter between
// the game tree and the portal page stands for a width, where the tree, the
// user panel's buttons and picture, the web tool bar and the portal browser
// go around it, and the user panel's text lines.

#include "LobbyShell.h"
#include "ShellGeometry.h"

#include <array>
#include <string>

constexpr int PLAZA_SPLITTER_WIDTH = 9;
constexpr int PLAZA_SPLITTER_LEAST = 300;
constexpr int PLAZA_PANEL_BUTTONS = 3;  // refresh, show, visualize, left to right
// The user picture and its frame.
constexpr RECT PLAZA_PICTURE_RECT{12, 12, 84, 102};

// The splitter's left edge and its drag range for a layout of width cx.
// `current` is where it stands; `newWidth` when cx differs from the width
// of the layout before (the first layout keeps it where it stands). While
// the list is collapsed it stands at 0.
struct tagPlazaSplit {
    int nLeft;
    int nRangeMin, nRangeMax;
};
tagPlazaSplit PlazaSplitterPlace(int cx, int current, bool newWidth, bool collapsed);

struct tagPlazaLayoutIn {
    int cx, cy;
    int nSplitterLeft;   // from PlazaSplitterPlace
    int nPanelHeight;    // the user panel's image height
    SIZE szButton[PLAZA_PANEL_BUTTONS];
    bool bCollapsed;
};
struct tagPlazaLayout {
    RECT rcSplitter;
    RECT rcTree;
    RECT rcToolBar;
    RECT rcBrowser;
    // Hidden while collapsed.
    std::array<RECT, PLAZA_PANEL_BUTTONS> rcButtons;
    int nTabsLeft;  // where the frame's tab bar begins
};
// False (nothing to lay out) when cx or cy is 0.
bool LayoutPlaza(const tagPlazaLayoutIn& in, tagPlazaLayout& layout);

// The user panel's lines: name and account, membership days, coins, and the
// place (empty when there is none), each read within its record field.
struct tagPanelLine {
    RECT rcText;
    std::string strText;
};
std::array<tagPanelLine, 4> PlazaPanelLines(const tagLogonUserData& user);
