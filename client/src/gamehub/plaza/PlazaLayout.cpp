/*
 * Computes the plaza view's geometry as plain rectangles, so the view only moves windows.
 * PlazaSplitterPlace first chooses the splitter's left edge and drag range for a width.
 * LayoutPlaza then arranges the tree, tool bar, browser and user panel buttons around that edge.
 * PlazaPanelLines builds the user panel's four text lines from the logon record. No window is
 * touched here.
 */
#include "PlazaLayout.h"

#include "BoundedText.h"

#include <algorithm>

namespace {

constexpr int kButtonTop = 90, kButtonMargin = 10, kButtonGap = 5;
constexpr int kToolBarHeight = 22, kEdge = 2, kTabsAfterSplitter = 5;
constexpr RECT kFirstLine{100, 10, 300, 25};
constexpr int kLineStep = 20, kPlaceRight = 76, kPlaceDown = 21;

// Shifts all four edges by the same offset, keeping the size.
RECT Moved(RECT rect, int dx, int dy)
{
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

std::string Format(const char* format, const std::string& a, const std::string& b = {})
{
    char text[128];
    // Both arguments are always passed; a format with a single %s ignores the second.
    FormatGbk(text, sizeof(text), format, a.c_str(), b.c_str());
    return text;
}

std::string FormatCount(const char* format, DWORD value)
{
    char text[64];
    // Widened to long to match the %ld in the formats.
    FormatGbk(text, sizeof(text), format, long(value));
    return text;
}

}  // namespace

tagPlazaSplit PlazaSplitterPlace(int cx, int current, bool newWidth, bool collapsed)
{
    tagPlazaSplit split{};
    // The drag range keeps the bar's right edge within the left half.
    const int half = cx / 2;
    split.nRangeMin = PLAZA_SPLITTER_LEAST;
    // Example: with cx 1000, half is 500 and the range is 300 to 491. On a narrow view the maximum
    // never goes below 0.
    split.nRangeMax = std::max(half - PLAZA_SPLITTER_WIDTH, 0);
    // While collapsed, nLeft stays 0 from the value-initialised result.
    if (collapsed) return split;
    int left = newWidth ? std::min(cx * 23 / 100, PLAZA_SPLITTER_LEAST) : current;
    left = std::max(left, PLAZA_SPLITTER_LEAST);
    // Example: with cx 1000 and the bar at 600, 609 passes half (500), so the bar is pulled back
    // to 491.
    if (left + PLAZA_SPLITTER_WIDTH > half) left = std::max(half - PLAZA_SPLITTER_WIDTH, 0);
    split.nLeft = left;
    return split;
}

bool LayoutPlaza(const tagPlazaLayoutIn& in, tagPlazaLayout& layout)
{
    // A zero width or height, as when minimised, leaves the layout untouched.
    if (in.cx == 0 || in.cy == 0) return false;
    const int left = in.bCollapsed ? 0 : in.nSplitterLeft;
    const int right = left + PLAZA_SPLITTER_WIDTH;
    layout.rcSplitter = RECT{left, 0, right, in.cy};
    // The max calls keep each rectangle from turning inside out when the splitter stands at 0 or
    // the view is very short.
    layout.rcTree = RECT{1, in.nPanelHeight, std::max(left, 1), std::max(in.cy - 1, in.nPanelHeight)};
    layout.rcToolBar = RECT{right + 1, 1, std::max(in.cx - kEdge, right + 1), 1 + kToolBarHeight};
    // The browser starts under the 22-pixel tool bar and shares its right edge.
    layout.rcBrowser = RECT{right + 1, 1 + kToolBarHeight, layout.rcToolBar.right, std::max(in.cy - 1, 23)};
    // Right-aligned against the splitter, the last button rightmost.
    int edge = left - kButtonMargin;
    for (int i = PLAZA_PANEL_BUTTONS - 1; i >= 0; --i) {
        const SIZE& size = in.szButton[i];
        // Example: with left 300 and three 60-pixel buttons, they take x 100–160, 165–225 and
        // 230–290, all starting at y 90.
        layout.rcButtons[size_t(i)] = RECT{edge - size.cx, kButtonTop, edge, kButtonTop + size.cy};
        edge -= size.cx + kButtonGap;
    }
    // Example: with the bar at 300 (right edge 309), the tabs begin at 314.
    layout.nTabsLeft = right + kTabsAfterSplitter;
    return true;
}

std::array<tagPanelLine, 4> PlazaPanelLines(const tagLogonUserData& user)
{
    std::array<tagPanelLine, 4> lines;
    for (int i = 0; i < 3; ++i) lines[size_t(i)].rcText = Moved(kFirstLine, 0, i * kLineStep);
    // The place line sits right of and below the coins line, at {176, 71, 376, 86}.
    lines[3].rcText = Moved(lines[2].rcText, kPlaceRight, kPlaceDown);
    lines[0].strText = Format("用户名：%s[%s]", std::string(FieldText(user.szDisplayName)),
                              std::string(FieldText(user.szAccount)));
    lines[1].strText = FormatCount("会  员：%ld天", user.dwMemberDays);
    lines[2].strText = FormatCount("澄岚币：%ld枚", user.dwCoins);
    lines[3].strText = std::string(FieldText(user.szPlace));
    return lines;
}
