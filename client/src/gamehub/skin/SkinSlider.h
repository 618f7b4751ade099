#pragma once
// A slider of the skin colour window: a light object drawn into the window
// (no window of its own) that moves with the mouse the window hands it and
// sends the window WM_SKIN_SLIDER_MOVED (1124) with its id and position.

#include "SkinImage.h"
#include "SliderTrack.h"

class CSkinSlider {
public:
    void SetSliderInfo(HWND owner, const RECT& rect, int sliderId);
    // Kept and redrawn only when minimum < maximum.
    void SetRange(int minimum, int maximum);
    // Kept and redrawn only inside the range and when it differs.
    void SetPos(int position);
    int GetPos() const { return m_Track.GetPos(); }
    bool HoldsCapture() const { return m_Track.HoldsCapture(); }
    const RECT& GetSliderRect() const { return m_Track.GetTrackRect(); }
    int GetThumbX() const { return m_Track.GetThumbX(); }

    // WM_MOUSEMOVE, WM_LBUTTONDOWN or WM_LBUTTONUP at a point of the window.
    void OnMouseEvent(UINT message, POINT point);
    // White under the slider, its third of the tracks picture (hue,
    // saturation, lightness stacked) 5 pixels down, the thumb on top.
    void DrawSlider(HDC dc, const CSkinImage& tracks, const CSkinImage& thumb) const;

private:
    void Redraw() const;

    CSliderTrack m_Track;
    HWND m_hOwner = nullptr;
};
