#pragma once
// The installer's progress bar: a track centred in the given width and a
// fill from the same left edge, as wide as position / range of the fill
// picture. Not a control of the container: the wizard draws it.

#include "GuiTypes.h"
#ifdef _WIN32
#include "SkinImage.h"
#endif

namespace GUI {

class CSkinProgress {
public:
    static constexpr UINT kTrackPng = 145;
    static constexpr UINT kFillPng = 146;

#ifdef _WIN32
    // Both pictures; the bar's size is the fill's.
    bool Load(HMODULE module);
    void Draw(HDC dc, int areaWidth, int y) const;
#endif
    // A range of 0 counts as 1; the position is clamped into the range.
    void SetPos(float position, float range);
    void Show(bool show) { m_bShown = show; }
    bool IsShown() const { return m_bShown; }
    float GetPos() const { return m_fPosition; }
    float GetRange() const { return m_fRange; }
    // position / range x fill width, truncated.
    int FillWidth(int fillWidth) const;

private:
#ifdef _WIN32
    CSkinImage m_Track;
    CSkinImage m_Fill;
#endif
    bool m_bShown = false;
    float m_fPosition = 0;
    float m_fRange = 1;
};

}  // namespace GUI
