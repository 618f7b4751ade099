#pragma once
// The colour picker's grid without a window: the colour table, where each
// cell lies, which cell a point or an arrow key reaches, and what a change of
// the hot cell reports. Coordinates are the picker's client pixels.
//
// Cells: 0 to count − 1 are the colour boxes, kDefaultCell the default-colour
// text cell, kCustomCell the more-colours text cell, kNoCell none. A text cell
// exists only while its text is not empty.

#include "PlatformTypes.h"

#include <array>

// The picker's table record; the name is the box's tool tip.
struct ColourTableEntry {
    DWORD crColour;  // 0x00BBGGRR
    const char* szName;
};

constexpr DWORD ColourRgb(int red, int green, int blue)
{
    return DWORD(red) | (DWORD(green) << 8) | (DWORD(blue) << 16);
}

inline constexpr std::array<ColourTableEntry, 40> kColourTable{{
    {ColourRgb(0, 0, 0), "Black"},
    {ColourRgb(165, 42, 0), "Brown"},
    {ColourRgb(0, 64, 64), "Dark Olive Green"},
    {ColourRgb(0, 85, 0), "Dark Green"},
    {ColourRgb(0, 0, 94), "Dark Teal"},
    {ColourRgb(0, 0, 139), "Dark blue"},
    {ColourRgb(75, 0, 130), "Indigo"},
    {ColourRgb(40, 40, 40), "Dark grey"},
    {ColourRgb(139, 0, 0), "Dark red"},
    {ColourRgb(255, 104, 32), "Orange"},
    {ColourRgb(139, 139, 0), "Dark yellow"},
    {ColourRgb(0, 147, 0), "Green"},
    {ColourRgb(56, 142, 142), "Teal"},
    {ColourRgb(0, 0, 255), "Blue"},
    {ColourRgb(123, 123, 192), "Blue-grey"},
    {ColourRgb(102, 102, 102), "Grey - 40"},
    {ColourRgb(255, 0, 0), "Red"},
    {ColourRgb(255, 173, 91), "Light orange"},
    {ColourRgb(50, 205, 50), "Lime"},
    {ColourRgb(60, 179, 113), "Sea green"},
    {ColourRgb(127, 255, 212), "Aqua"},
    {ColourRgb(125, 158, 192), "Light blue"},
    {ColourRgb(128, 0, 128), "Violet"},
    {ColourRgb(128, 128, 128), "Grey - 50"},
    {ColourRgb(255, 192, 203), "Pink"},
    {ColourRgb(255, 215, 0), "Gold"},
    {ColourRgb(255, 255, 0), "Yellow"},
    {ColourRgb(0, 255, 0), "Bright green"},
    {ColourRgb(64, 224, 208), "Turquoise"},
    {ColourRgb(192, 255, 255), "Skyblue"},
    {ColourRgb(72, 0, 72), "Plum"},
    {ColourRgb(192, 192, 192), "Light grey"},
    {ColourRgb(255, 228, 225), "Rose"},
    {ColourRgb(210, 180, 140), "Tan"},
    {ColourRgb(255, 255, 224), "Light yellow"},
    {ColourRgb(152, 251, 152), "Pale green "},
    {ColourRgb(175, 238, 238), "Pale turquoise"},
    {ColourRgb(104, 131, 139), "Pale blue"},
    {ColourRgb(230, 230, 250), "Lavender"},
    {ColourRgb(255, 255, 255), "White"},
}};

struct tagGridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// What a change of the hot cell leaves: the cell that became hot, the
// picker's current colour and the colour reported to the parent.
struct tagColourChange {
    int nHot;
    DWORD crCurrent;
    DWORD crReported;
};

class CColourGrid {
public:
    static constexpr int kDefaultCell = -3;
    static constexpr int kCustomCell = -2;
    static constexpr int kNoCell = -1;
    static constexpr int kColumns = 8;
    static constexpr int kMaxColours = 100;
    static constexpr int kBoxSize = 18;
    static constexpr DWORD kDefaultColour = 0xFF000000;  // CLR_DEFAULT
    static constexpr DWORD kNoColour = 0xFFFFFFFF;       // CLR_NONE
    enum class Arrow { Up, Down, Left, Right };

    // `count` colours of `table` (at most 100, and never more than the table
    // holds); `margin` the system's edge width.
    CColourGrid(const ColourTableEntry* table, int count, int margin, bool hasDefaultText, bool hasCustomText);

    // Lays the picker out at its window's screen position; textWidth and
    // textHeight are the larger extents of the two texts (0 without texts).
    void Layout(int windowLeft, int windowTop, int textWidth, int textHeight);
    // Keeps the window within a screen of that size; a window past the
    // bottom goes up by its own and the parent's height, above the parent.
    void FitOnScreen(int screenWidth, int screenHeight, int parentHeight);

    const tagGridRect& WindowRect() const { return m_window; }
    const tagGridRect& DefaultRect() const { return m_default; }
    const tagGridRect& CustomRect() const { return m_custom; }
    const tagGridRect& BoxesRect() const { return m_boxes; }
    int Count() const { return m_count; }
    int Rows() const { return m_rows; }
    int BoxSize() const { return m_boxSize; }
    int Margin() const { return m_margin; }
    bool HasDefault() const { return m_hasDefault; }
    bool HasCustom() const { return m_hasCustom; }
    DWORD Colour(int cell) const { return m_table[cell].crColour; }
    const char* Name(int cell) const { return m_table[cell].szName; }

    bool GetCellRect(int cell, tagGridRect& rect) const;
    int GetIndex(int row, int column) const;
    int GetRow(int cell) const;
    int GetColumn(int cell) const;
    int FindCellFromColour(DWORD colour) const;
    int CellAt(int x, int y) const;
    int AfterArrow(Arrow key, int hot) const;
    // The hot cell becomes `cell`; `current` is the picker's current colour.
    tagColourChange ChangeSelection(int cell, DWORD current, DWORD initial) const;

private:
    int LastBox() const { return m_count - 1; }
    int FirstOf(int a, int b, int c) const;

    const ColourTableEntry* m_table;
    int m_count;
    int m_rows;
    int m_boxSize = kBoxSize;
    int m_margin;
    bool m_hasDefault;
    bool m_hasCustom;
    tagGridRect m_window, m_default, m_custom, m_boxes;
};
