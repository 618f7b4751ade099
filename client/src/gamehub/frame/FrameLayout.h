#pragma once
// The main frame's geometry without its window: where its children go for a
// client size, the tab bar, the caption line, the zones the mouse sizes and
// drags it by, the corners its region cuts away, and the background buffer
// that is composed once and only grows.

#include "ShellGeometry.h"

#include <array>

constexpr int FRAME_MIN_WIDTH = 1024, FRAME_MIN_HEIGHT = 720;

// The frame's buttons and tabs.
enum : unsigned {
    IDC_FRAME_MINIMIZE = 1000,
    IDC_FRAME_MAXIMIZE = 1001,
    IDC_FRAME_CLOSE = 1002,
    IDC_FRAME_HOMEPAGE = 1003,  // the portal buttons 1003 to 1008
    IDC_FRAME_REFILL = 1008,
    IDC_FRAME_PLAZA_TAB = 1009,
    IDC_FRAME_SKIN_COLOR = 1010,
    IDC_FRAME_ROOM_TAB = 800,  // 800 + slot
};
constexpr int FRAME_PORTAL_BUTTONS = 6;

struct tagFrameLayout {
    RECT rcBanner;
    RECT rcView;  // the shown view's window
    POINT ptMinimize, ptMaximize, ptClose, ptSkinColor;
    std::array<POINT, FRAME_PORTAL_BUTTONS> ptPortal;  // 1003 to 1008
};

// False (nothing to lay out) when cx or cy is 0.
bool LayoutFrame(int cx, int cy, tagFrameLayout& layout);

// The plaza tab at (x, 77), each room tab one pixel over the right edge of
// the one before.
constexpr int FRAME_TAB_WIDTH = 90, FRAME_TAB_HEIGHT = 25, FRAME_TAB_TOP = 77;
constexpr int FRAME_ROOM_TABS = 5;
std::array<RECT, 1 + FRAME_ROOM_TABS> LayoutFrameTabs(int x);
// The strip repainted after the tabs moved.
RECT FrameTabStrip(int cx);
// The caption line, left of the plaza tab.
RECT FrameCaptionRect(int plazaTabLeft);

// Where a point of the client area lies for the mouse: the sizing corners (5
// pixels) and edges (3 pixels) while not maximised, the caption band (the
// top 75 pixels) that drags and double-clicks, or the rest. The values are
// the system's hit-test codes.
enum class FrameZone : int {
    Client = 1,
    Caption = 2,
    Left = 10,
    Right = 11,
    Top = 12,
    TopLeft = 13,
    TopRight = 14,
    Bottom = 15,
    BottomLeft = 16,
    BottomRight = 17,
};
FrameZone HitFrameZone(POINT point, int cx, int cy, bool maximised);
constexpr int FRAME_CAPTION_BOTTOM = 75;

// The window's region cuts the key-coloured pixels of each corner picture's
// outer 2 × 2 pixels out of its corner. For each corner (top-left, top-right,
// bottom-left, bottom-right): where that square lies in the picture and
// where it goes in the window.
struct tagCornerCut {
    POINT ptSource;
    POINT ptWindow;
};
constexpr int FRAME_CORNER_CUT = 2;
std::array<tagCornerCut, 4> FrameCornerCuts(int cx, int cy, const std::array<SIZE, 4>& cornerSizes);

// The background's pieces, in the order they are drawn: top-left, top,
// top-right, left, right, bottom, bottom-left, bottom-right, centre. Each is
// drawn stretched into its rectangle of a buffer of the given size.
enum FramePiece {
    PIECE_TOP_LEFT,
    PIECE_TOP,
    PIECE_TOP_RIGHT,
    PIECE_LEFT,
    PIECE_RIGHT,
    PIECE_BOTTOM,
    PIECE_BOTTOM_LEFT,
    PIECE_BOTTOM_RIGHT,
    PIECE_CENTRE,
    FRAME_PIECES
};
std::array<RECT, FRAME_PIECES> LayoutFrameBackground(int cx, int cy, const std::array<SIZE, FRAME_PIECES>& pieces);
constexpr POINT FRAME_SHADING_AT{2, 1}, FRAME_LOGO_AT{30, 16};

// The background buffer's size and colour depth. It grows to cover the
// client area (each side keeps the larger of the two) and never shrinks.
class CFrameBuffer {
public:
    static constexpr int kMaxDepth = 24;

    // True when the buffer must be rebuilt for a client of this size: it
    // has grown (or was never built), or it was marked dirty.
    bool PrepareFor(int cx, int cy);
    // A tint or shading change.
    void SetDirty() { m_bDirty = true; }
    bool IsDirty() const { return m_bDirty; }
    // Called once the buffer is drawn.
    void Rebuilt() { m_bDirty = false; }
    // The screen changed: true when the buffer is to be rebuilt (it does not
    // cover the screen, or its depth differs); while maximised it takes the
    // screen's size.
    bool OnDisplayChange(int screenCx, int screenCy, int bitsPerPixel, bool maximised);
    void SetDepth(int bitsPerPixel);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetDepth() const { return m_nDepth; }

private:
    int m_nWidth = 0, m_nHeight = 0;
    int m_nDepth = kMaxDepth;
    bool m_bDirty = true;
};
