/*
 * Holds a hue, saturation and lightness shift and applies it to colours. Each part of the shift is
 * clamped to a range, and each range must itself lie within a fixed scale. A colour, in COLORREF
 * byte order, is converted to HSL, shifted and converted back; hue is in degrees, saturation and
 * lightness in percent.
 */
#include "SkinTint.h"

#include <algorithm>
#include <cmath>

namespace {

int Clamp(int value, const CSkinTint::tagRange& range)
{
    return std::clamp(value, range.minimum, range.maximum);
}

bool Within(const CSkinTint::tagRange& range, int scale)
{
    // A range is valid only if it is ordered and lies inside ±scale.
    return -scale <= range.minimum && range.minimum <= range.maximum && range.maximum <= scale;
}

double HueToChannel(double p, double q, double t)
{
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Rounds to the nearest of 256 steps and clamps, so values slightly outside 0..1 still give a
// valid byte.
uint32_t ToByte(double v)
{
    return uint32_t(std::clamp(std::lround(v * 255.0), 0L, 255L));
}

uint32_t Pack(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16);
}

}  // namespace

// At first, hue and saturation may shift across their whole scale, but lightness only by 20 either
// way.
CSkinTint::CSkinTint()
    : m_hueRange{-kHueScale, kHueScale}, m_saturationRange{-kSaturationScale, kSaturationScale},
      m_lightnessRange{-20, 20}
{
}

// The result is true only when the clamped shift differs from the stored one.
bool CSkinTint::SetShift(int hue, int saturation, int lightness)
{
    int h = Clamp(hue, m_hueRange), s = Clamp(saturation, m_saturationRange), l = Clamp(lightness, m_lightnessRange);
    bool changed = h != m_hue || s != m_saturation || l != m_lightness;
    m_hue = h, m_saturation = s, m_lightness = l;
    return changed;
}

bool CSkinTint::SetRanges(int hueMin, int hueMax, int saturationMin, int saturationMax, int lightnessMin,
                          int lightnessMax)
{
    tagRange hue{hueMin, hueMax}, saturation{saturationMin, saturationMax}, lightness{lightnessMin, lightnessMax};
    if (!Within(hue, kHueScale) || !Within(saturation, kSaturationScale) || !Within(lightness, kLightnessScale))
        return false;
    m_hueRange = hue, m_saturationRange = saturation, m_lightnessRange = lightness;
    // Narrower ranges clamp the current shift again.
    SetShift(m_hue, m_saturation, m_lightness);
    return true;
}

uint32_t CSkinTint::Apply(uint32_t colour) const
{
    if (IsNeutral()) return colour & 0xFFFFFF;
    double h, s, l;
    ColourToHsl(colour, h, s, l);
    h += m_hue;
    // Negative shifts scale a value down toward 0. A positive saturation shift scales up to at
    // most 100; a positive lightness shift moves the value that fraction of the way to 100.
    // Example: lightness 40 becomes 52 with +20 and 32 with −20.
    s = m_saturation < 0 ? s * (100 + m_saturation) / 100.0 : std::min(100.0, s * (100 + m_saturation) / 100.0);
    l = m_lightness < 0 ? l * (100 + m_lightness) / 100.0 : l + (100 - l) * m_lightness / 100.0;
    return HslToColour(h, s, l);
}

// Example: hue 0, saturation 100 and lightness 50 give q = 1 and p = 0, so red is 255 and the
// other channels 0, packed as 0x0000FF.
uint32_t CSkinTint::HslToColour(double hue, double saturation, double lightness)
{
    double h = std::fmod(hue, 360.0) / 360.0, s = std::clamp(saturation, 0.0, 100.0) / 100.0,
           l = std::clamp(lightness, 0.0, 100.0) / 100.0;
    // fmod keeps the sign of the hue, so a negative hue is wrapped into 0..1 here.
    if (h < 0) h += 1;
    if (s == 0) return Pack(ToByte(l), ToByte(l), ToByte(l));
    double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    double p = 2 * l - q;
    return Pack(ToByte(HueToChannel(p, q, h + 1.0 / 3)), ToByte(HueToChannel(p, q, h)),
                ToByte(HueToChannel(p, q, h - 1.0 / 3)));
}

void CSkinTint::ColourToHsl(uint32_t colour, double& hue, double& saturation, double& lightness)
{
    // Red sits in the low byte, as in a COLORREF. Example: 0x0000FF gives hue 0, saturation 100,
    // lightness 50.
    double r = (colour & 0xFF) / 255.0, g = ((colour >> 8) & 0xFF) / 255.0, b = ((colour >> 16) & 0xFF) / 255.0;
    double high = std::max({r, g, b}), low = std::min({r, g, b});
    double l = (high + low) / 2, h = 0, s = 0;
    // Grey, with all channels equal, keeps hue and saturation at 0.
    if (high != low) {
        double d = high - low;
        s = l > 0.5 ? d / (2 - high - low) : d / (high + low);
        if (high == r) h = (g - b) / d + (g < b ? 6 : 0);
        else if (high == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
        h /= 6;
    }
    hue = h * 360;
    saturation = s * 100;
    lightness = l * 100;
}
