/*
 * Drives a window-less slider. A CSliderTrack keeps the range, position and mouse state, and this
 * class turns the owner's mouse messages into track events. It also takes or releases the owner's
 * capture as the track asks, invalidates the track rectangle and tells the owner of each move.
 * SetSliderInfo comes first: without an owner nothing is redrawn, captured or sent.
 */
#include "SkinSlider.h"

#include "WindowMessages.h"

void CSkinSlider::SetSliderInfo(HWND owner, const RECT& rect, int sliderId)
{
    m_hOwner = owner;
    m_Track.SetTrack(rect, sliderId);
}

void CSkinSlider::SetRange(int minimum, int maximum)
{
    if (m_Track.SetRange(minimum, maximum)) Redraw();
}

void CSkinSlider::SetPos(int position)
{
    if (m_Track.SetPos(position)) Redraw();
}

void CSkinSlider::Redraw() const
{
    // No erase, because DrawSlider fills the rectangle white itself.
    if (m_hOwner != nullptr) InvalidateRect(m_hOwner, &m_Track.GetTrackRect(), FALSE);
}

void CSkinSlider::OnMouseEvent(UINT message, POINT point)
{
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_LBUTTONUP) return;
    SliderMouse event = message == WM_LBUTTONDOWN ? SliderMouse::LeftDown
                        : message == WM_LBUTTONUP ? SliderMouse::LeftUp
                                                  : SliderMouse::Move;
    tagSliderReaction reaction = m_Track.OnMouseEvent(event, point);
    if (reaction.bTakeCapture && m_hOwner != nullptr) SetCapture(m_hOwner);
    // Released only while the owner still holds the capture, so another window's capture is left
    // alone.
    if (reaction.bReleaseCapture && m_hOwner != nullptr && GetCapture() == m_hOwner) ReleaseCapture();
    if (!reaction.bMoved) return;
    Redraw();
    // Sent synchronously, so the owner sees the new position before this returns.
    if (m_hOwner != nullptr)
        SendMessageA(m_hOwner, WM_SKIN_SLIDER_MOVED, WPARAM(m_Track.GetSliderId()), LPARAM(reaction.nPosition));
}

void CSkinSlider::DrawSlider(HDC dc, const CSkinImage& tracks, const CSkinImage& thumb) const
{
    const RECT& rect = m_Track.GetTrackRect();
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &rect, white);
    if (!tracks.IsNull()) {
        // Worked example: a 30-pixel-high picture has 10-pixel bands, and slider id 2 draws the
        // band starting at y 20.
        int third = tracks.GetHeight() / 3;
        tracks.Draw(dc, rect.left, rect.top + 5, tracks.GetWidth(), third, 0, third * m_Track.GetSliderId());
    }
    if (!thumb.IsNull()) thumb.Draw(dc, m_Track.GetThumbX(), rect.top);
}
