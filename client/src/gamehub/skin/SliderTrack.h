#pragma once
// The arithmetic and mouse rules of the skin colour window's sliders, without
// the window: a track rectangle, a range and a position, and a thumb 12
// pixels wide that the user drags or that jumps to a click. The window's
// slider (SkinSlider.h) draws it and passes its moves on as a message.

#include "ShellGeometry.h"

enum class SliderMouse { Move, LeftDown, LeftUp };

// What a mouse event asks of the window.
struct tagSliderReaction {
    bool bTakeCapture = false;     // the slider holds the mouse from now on
    bool bReleaseCapture = false;  // it lets it go
    bool bMoved = false;           // the position changed: redraw, and announce nPosition
    int nPosition = 0;
};

class CSliderTrack {
public:
    static constexpr int kThumbWidth = 12;
    static constexpr int kThumbHeight = 19;

    void SetTrack(const RECT& rect, int sliderId);
    const RECT& GetTrackRect() const { return m_rcTrack; }
    int GetSliderId() const { return m_nSliderId; }

    // Ignored (false) unless minimum < maximum.
    bool SetRange(int minimum, int maximum);
    // Ignored (false) unless minimum <= position <= maximum and it differs
    // from the current one.
    bool SetPos(int position);
    int GetPos() const { return m_nPosition; }
    int GetMin() const { return m_nMinimum; }
    int GetMax() const { return m_nMaximum; }
    bool HoldsCapture() const { return m_bCapture; }

    // left + (position - minimum) × (width - 12) / (maximum - minimum),
    // rounded; the left edge while the range is empty.
    int GetThumbX() const;
    // The minimum left of the track, the maximum right of it, in between
    // minimum + (x - left) × (maximum - minimum) / (width - 1), rounded and
    // kept inside the range.
    int PositionFromX(int x) const;

    // A move reaches only the slider that holds the mouse; a press on the
    // thumb takes the mouse, a press elsewhere jumps there; a release lets
    // the mouse go.
    tagSliderReaction OnMouseEvent(SliderMouse event, POINT point);

private:
    tagSliderReaction MoveTo(int x);

    RECT m_rcTrack{0, 0, 0, 0};
    int m_nPosition = 0;
    int m_nMinimum = 0;
    int m_nMaximum = 0;
    int m_nSliderId = 0;
    bool m_bCapture = false;
};

// a × b / c rounded half away from zero, as the system's MulDiv; c must not
// be 0.
int RoundedMulDiv(int a, int b, int c);
