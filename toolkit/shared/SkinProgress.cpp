/*
 * Keeps the installer bar's float position and range, and draws it. The track is centred in the
 * given width. The fill picture starts at the same left edge, cut to its share of the fill's
 * width.
 */
#include "SkinProgress.h"

#include <algorithm>

namespace GUI {

void CSkinProgress::SetPos(float position, float range)
{
    // SetPos(150, 100) stores 100; SetPos(5, 0) uses range 1 and stores 1.
    m_fRange = range <= 0 ? 1 : range;
    m_fPosition = std::clamp(position, 0.0f, m_fRange);
}

int CSkinProgress::FillWidth(int fillWidth) const
{
    // Truncates: position 1 of range 3 over a 100-wide fill gives 33.
    return int(m_fPosition / m_fRange * float(fillWidth));
}

#ifdef _WIN32
bool CSkinProgress::Load(HMODULE module)
{
    // The fill is loaded only after the track succeeds.
    return LoadPngResource(module, kTrackPng, m_Track) && LoadPngResource(module, kFillPng, m_Fill);
}

void CSkinProgress::Draw(HDC dc, int areaWidth, int y) const
{
    if (!m_bShown || m_Track.IsNull()) return;
    // A track wider than the area gets a negative left and is cut off on both sides.
    int left = (areaWidth - m_Track.GetWidth()) / 2;
    m_Track.DrawImagePart(dc, left, y, 0, 0, m_Track.GetWidth(), m_Track.GetHeight());
    if (!m_Fill.IsNull())
        m_Fill.DrawImagePart(dc, left, y, 0, 0, FillWidth(m_Fill.GetWidth()), m_Fill.GetHeight());
}
#endif

}  // namespace GUI
