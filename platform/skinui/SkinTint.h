#pragma once
// The skin's tint: a shift of the artwork's colours, hue in degrees,
// saturation and lightness in percent, each kept inside an allowed range.
// (0, 0, 0) is the artwork as drawn. Portable: the skin library holds one
// and the host's tests drive it directly.
//
// Colours are 0x00BBGGRR values (the system's COLORREF).

#include <cstdint>

class CSkinTint {
public:
    // The scales a range must lie within: hue −180..180, saturation and
    // lightness −100..100.
    static constexpr int kHueScale = 180;
    static constexpr int kSaturationScale = 100;
    static constexpr int kLightnessScale = 100;

    struct tagRange {
        int minimum, maximum;
    };

    // Shift (0, 0, 0); ranges −180..180, −100..100, −20..20.
    CSkinTint();

    // Kept inside the ranges. True when the shift changed.
    bool SetShift(int hue, int saturation, int lightness);
    int GetHue() const { return m_hue; }
    int GetSaturation() const { return m_saturation; }
    int GetLightness() const { return m_lightness; }
    bool IsNeutral() const { return m_hue == 0 && m_saturation == 0 && m_lightness == 0; }

    // Refused (false, nothing changed) when a minimum is above its maximum or
    // a bound leaves its scale. Otherwise the ranges are taken and the shift
    // is pulled into them.
    bool SetRanges(int hueMin, int hueMax, int saturationMin, int saturationMax, int lightnessMin, int lightnessMax);
    tagRange GetHueRange() const { return m_hueRange; }
    tagRange GetSaturationRange() const { return m_saturationRange; }
    tagRange GetLightnessRange() const { return m_lightnessRange; }

    // The colour as the shift shows it: the hue turns by the hue shift; a
    // negative saturation shift moves towards grey (−100 is grey), a positive
    // one multiplies the saturation (greys stay grey); a lightness shift moves
    // that share of the way towards white or black. The neutral shift returns
    // the colour unchanged.
    uint32_t Apply(uint32_t colour) const;

    // Hue 0..360 (degrees), saturation and lightness 0..100, fractional.
    static uint32_t HslToColour(double hue, double saturation, double lightness);
    static void ColourToHsl(uint32_t colour, double& hue, double& saturation, double& lightness);

private:
    int m_hue = 0, m_saturation = 0, m_lightness = 0;
    tagRange m_hueRange, m_saturationRange, m_lightnessRange;
};
