#pragma once
// A bar between two panes: the user drags it to share the room between them,
// and, when it has a button, clicks the button to collapse or restore a pane.
// The bar only reports; its owner lays the panes out and sets the state.
//
// Style bits (SetSplitStyle):
//   0x01 SPLIT_HORIZONTAL  the bar lies across and moves up and down; without
//                          it the bar stands upright and moves left and right
//   0x02 SPLIT_BUTTON      a button in the middle of the bar; then only a
//                          click on the button notifies a click
//   0x04 SPLIT_EXPANDED    } the collapse state, mask 0x14 (SPLIT_STATE):
//   0x10 SPLIT_COLLAPSED   } the pane is shown (the button's arrow points at
//                          it: a click would collapse it) or collapsed (the
//                          arrow points away: a click would restore it)
//
// Notifications, WM_COMMAND to the parent (low word the bar's id, high word
// the code, lParam the bar's window), sent while the mouse button is
// released:
//   1 SPLIT_NOTIFY_CLICK  a press and release without a drag
//   2 SPLIT_NOTIFY_MOVED  a drag ended; the bar stands at its new place
// A drag starts once the pointer has moved the system's drag distance with
// the left button held, and only while tracking is enabled; the bar follows
// the pointer inside its range. A lost capture ends a drag without a
// notification and puts the bar back.

#include "SkinImage.h"
#include "SkinUiApi.h"
#include "Wnd.h"

constexpr UINT SPLIT_HORIZONTAL = 0x01;
constexpr UINT SPLIT_BUTTON = 0x02;
constexpr UINT SPLIT_EXPANDED = 0x04;
constexpr UINT SPLIT_COLLAPSED = 0x10;
constexpr UINT SPLIT_STATE = SPLIT_EXPANDED | SPLIT_COLLAPSED;
constexpr UINT SPLIT_NOTIFY_CLICK = 1;
constexpr UINT SPLIT_NOTIFY_MOVED = 2;

class SKINUI_API CSkinSplitter : public CWnd {
public:
    bool Create(UINT splitStyle, const RECT& rect, HWND parent, UINT id);
    // Takes over a control of a dialog template (a static) as the bar.
    bool Attach(HWND placeholder);

    void SetSplitStyle(UINT style);
    UINT GetSplitStyle() const { return m_style; }
    void EnableTrack(bool enable) { m_trackEnabled = enable; }
    bool IsTrackEnabled() const { return m_trackEnabled; }
    // Where a drag may take the bar's left (top) edge, in the parent's client
    // coordinates. Until a range is set, the parent's client area. When the
    // minimum is above the maximum, the minimum wins.
    void SetSplitterRange(int minimum, int maximum);

    // The button's picture from the skin record, for upright bars: four
    // cells side by side, each the button's size: collapse normal, collapse
    // hot, expand normal, expand hot (the arrows point left, then right).
    // Empty in the built-in skin; without it, and on bars lying across, the
    // button is a plate with an arrow in the skin's colours.
    static CSkinImage* GetSkinButtonImage();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void Paint(HDC dc);

private:
    RECT ButtonRect() const;
    bool OnButton(POINT client) const;
    int Edge() const;  // the bar's left (top) edge in the parent's client area
    void MoveTo(int edge);
    int ClampEdge(int edge) const;
    void OnPress(POINT screen);
    void OnDrag(POINT screen);
    void OnRelease(POINT screen);
    void OnCaptureLost();
    void OnHover(POINT client);
    bool OnSetCursor();
    void Notify(UINT code);

    UINT m_style = SPLIT_BUTTON | SPLIT_EXPANDED;
    bool m_trackEnabled = true;
    bool m_rangeSet = false;
    int m_minimum = 0, m_maximum = 0;
    bool m_pressed = false, m_dragging = false, m_releasing = false;
    bool m_pressedOnButton = false, m_hot = false;
    POINT m_pressPoint{};
    int m_pressEdge = 0;
};
