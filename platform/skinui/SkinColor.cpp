// The tint and the skin colours derived from it.
#include "SkinUi.h"
#include "SkinImage.h"
#include "SkinState.h"

#include <algorithm>
#include <cmath>

namespace {

struct Range {
    int minimum, maximum;
    int Clamp(int v) const { return std::clamp(v, minimum, maximum); }
};

Range g_hueRange{0, 360}, g_saturationRange{0, 100}, g_lightnessRange{20, 80};
int g_tintHue = 206, g_tintSaturation = 62, g_tintLightness = 46;  // a clear sky blue

double HueToChannel(double p, double q, double t)
{
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

BYTE ToByte(double v)
{
    return BYTE(std::clamp(std::lround(v * 255.0), 0L, 255L));
}

void Repaint()
{
    RetintAttachedImages();
    RepaintSkinnedWindows();
}

}  // namespace

extern "C" COLORREF SkinHslToColor(double hue, double saturation, double lightness)
{
    double h = std::fmod(hue, 360.0) / 360.0, s = std::clamp(saturation, 0.0, 100.0) / 100.0,
           l = std::clamp(lightness, 0.0, 100.0) / 100.0;
    if (h < 0) h += 1;
    if (s == 0) return RGB(ToByte(l), ToByte(l), ToByte(l));
    double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    double p = 2 * l - q;
    return RGB(ToByte(HueToChannel(p, q, h + 1.0 / 3)), ToByte(HueToChannel(p, q, h)),
               ToByte(HueToChannel(p, q, h - 1.0 / 3)));
}

extern "C" void SkinColorToHsl(COLORREF colour, double* hue, double* saturation, double* lightness)
{
    double r = GetRValue(colour) / 255.0, g = GetGValue(colour) / 255.0, b = GetBValue(colour) / 255.0;
    double high = std::max({r, g, b}), low = std::min({r, g, b});
    double l = (high + low) / 2, h = 0, s = 0;
    if (high != low) {
        double d = high - low;
        s = l > 0.5 ? d / (2 - high - low) : d / (high + low);
        if (high == r) h = (g - b) / d + (g < b ? 6 : 0);
        else if (high == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
        h /= 6;
    }
    *hue = h * 360;
    *saturation = s * 100;
    *lightness = l * 100;
}

extern "C" COLORREF GetSkinColor(int index, int variant)
{
    // Lightness and saturation of each role relative to the tint.
    struct Role {
        int light;  // added to the tint's lightness
        double sat;  // times the tint's saturation
    };
    static constexpr Role roles[] = {{46, 0.55}, {-6, 0.9}, {0, 1.0}, {8, 1.0},
                                     {52, 0.1}, {30, 0.9}, {-12, 1.0}, {-36, 0.3}};
    const Role& role = index >= 0 && index < int(std::size(roles)) ? roles[index] : roles[2];
    int shift = variant == 1 ? -10 : variant == 2 ? 10 : 0;
    double l = std::clamp(g_tintLightness + role.light + shift, 4, 97);
    return SkinHslToColor(g_tintHue, g_tintSaturation * role.sat, l);
}

extern "C" void GetSkinColorHSL(int* hue, int* saturation, int* lightness)
{
    if (hue != nullptr) *hue = g_tintHue;
    if (saturation != nullptr) *saturation = g_tintSaturation;
    if (lightness != nullptr) *lightness = g_tintLightness;
}

extern "C" void SetSkinColorHSL(int hue, int saturation, int lightness)
{
    g_tintHue = g_hueRange.Clamp(hue);
    g_tintSaturation = g_saturationRange.Clamp(saturation);
    g_tintLightness = g_lightnessRange.Clamp(lightness);
    Repaint();
}

extern "C" void GetSkinColorRange(int* hueMin, int* hueMax, int* satMin, int* satMax, int* lightMin, int* lightMax)
{
    int* out[] = {hueMin, hueMax, satMin, satMax, lightMin, lightMax};
    int values[] = {g_hueRange.minimum,        g_hueRange.maximum,      g_saturationRange.minimum,
                    g_saturationRange.maximum, g_lightnessRange.minimum, g_lightnessRange.maximum};
    for (int i = 0; i < 6; ++i)
        if (out[i] != nullptr) *out[i] = values[i];
}

extern "C" BOOL SetSkinColorRange(int hueMin, int hueMax, int satMin, int satMax, int lightMin, int lightMax)
{
    auto valid = [](int lo, int hi, int top) { return 0 <= lo && lo <= hi && hi <= top; };
    if (!valid(hueMin, hueMax, 360) || !valid(satMin, satMax, 100) || !valid(lightMin, lightMax, 100)) return FALSE;
    g_hueRange = {hueMin, hueMax};
    g_saturationRange = {satMin, satMax};
    g_lightnessRange = {lightMin, lightMax};
    SetSkinColorHSL(g_tintHue, g_tintSaturation, g_tintLightness);
    return TRUE;
}

extern "C" void DrawGradient(HDC dc, const RECT* rect, COLORREF from, COLORREF to, int direction)
{
    if (dc == nullptr || rect == nullptr) return;
    bool across = direction == 1;
    int steps = across ? rect->right - rect->left : rect->bottom - rect->top;
    for (int i = 0; i < steps; ++i) {
        auto mix = [&](int a, int b) { return steps > 1 ? a + (b - a) * i / (steps - 1) : a; };
        COLORREF colour = RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                              mix(GetBValue(from), GetBValue(to)));
        RECT band = across ? RECT{rect->left + i, rect->top, rect->left + i + 1, rect->bottom}
                           : RECT{rect->left, rect->top + i, rect->right, rect->top + i + 1};
        COLORREF old = SetBkColor(dc, colour);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &band, nullptr, 0, nullptr);
        SetBkColor(dc, old);
    }
}
