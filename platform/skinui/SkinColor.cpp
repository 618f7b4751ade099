// The tint and the skin colours derived from it.
#include "SkinUi.h"
#include "SkinImage.h"
#include "SkinState.h"
#include "SkinTint.h"
#include "WindowMessages.h"

#include <algorithm>
#include <cmath>

namespace {

CSkinTint g_tint;

// The artwork's own blue, from which every role colour of GetSkinColor is
// derived before the tint shifts it.
constexpr double kArtworkHue = 206, kArtworkSaturation = 62, kArtworkLightness = 46;

void AnnounceTintChange()
{
    // Pictures are retinted before the windows repaint, so the repaint already uses them; the
    // thread message then tells this thread's other listeners.
    RetintAttachedImages();
    RepaintSkinnedWindows();
    PostThreadMessageA(GetCurrentThreadId(), WM_SKIN_COLOR_CHANGED, 0, 0);
}

}  // namespace

const CSkinTint& CurrentSkinTint()
{
    return g_tint;
}

extern "C" COLORREF SkinHslToColor(double hue, double saturation, double lightness)
{
    return CSkinTint::HslToColour(hue, saturation, lightness);
}

extern "C" void SkinColorToHsl(COLORREF colour, double* hue, double* saturation, double* lightness)
{
    double h, s, l;
    CSkinTint::ColourToHsl(colour, h, s, l);
    if (hue != nullptr) *hue = h;
    if (saturation != nullptr) *saturation = s;
    if (lightness != nullptr) *lightness = l;
}

extern "C" COLORREF GetSkinColor(int index, int variant)
{
    // Lightness and saturation of each role relative to the artwork's blue.
    struct Role {
        int light;  // added to the lightness
        double sat;  // times the saturation
    };
    static constexpr Role roles[] = {{46, 0.55}, {-6, 0.9}, {0, 1.0}, {8, 1.0},
                                     {52, 0.1}, {30, 0.9}, {-12, 1.0}, {-36, 0.3}};
    // An index outside the table falls back to role 2.
    const Role& role = index >= 0 && index < int(std::size(roles)) ? roles[index] : roles[2];
    // Variants 3 and up are ever paler shades (7: a row under the mouse).
    int shift = variant == 1 ? -10 : variant == 2 ? 10 : variant >= 3 ? 10 + (variant - 2) * 8 : 0;
    // Lightness is clamped to 4–97; role 0 variant 2 gives 46 + 46 + 10 = 102, which becomes 97.
    double l = std::clamp(kArtworkLightness + role.light + shift, 4.0, 97.0);
    return g_tint.Apply(SkinHslToColor(kArtworkHue, kArtworkSaturation * role.sat, l));
}

extern "C" void GetSkinColorHSL(int* hue, int* saturation, int* lightness)
{
    if (hue != nullptr) *hue = g_tint.GetHue();
    if (saturation != nullptr) *saturation = g_tint.GetSaturation();
    if (lightness != nullptr) *lightness = g_tint.GetLightness();
}

extern "C" void SetSkinColorHSL(int hue, int saturation, int lightness)
{
    if (g_tint.SetShift(hue, saturation, lightness)) AnnounceTintChange();
}

extern "C" void GetSkinColorRange(int* hueMin, int* hueMax, int* satMin, int* satMax, int* lightMin, int* lightMax)
{
    CSkinTint::tagRange hue = g_tint.GetHueRange(), saturation = g_tint.GetSaturationRange(),
                        lightness = g_tint.GetLightnessRange();
    int* out[] = {hueMin, hueMax, satMin, satMax, lightMin, lightMax};
    int values[] = {hue.minimum, hue.maximum, saturation.minimum, saturation.maximum, lightness.minimum,
                    lightness.maximum};
    for (int i = 0; i < 6; ++i)
        if (out[i] != nullptr) *out[i] = values[i];
}

extern "C" BOOL SetSkinColorRange(int hueMin, int hueMax, int satMin, int satMax, int lightMin, int lightMax)
{
    int hue = g_tint.GetHue(), saturation = g_tint.GetSaturation(), lightness = g_tint.GetLightness();
    if (!g_tint.SetRanges(hueMin, hueMax, satMin, satMax, lightMin, lightMax)) return FALSE;
    // The shift is compared before and after, so a change of the shift that comes with the new
    // ranges is announced too.
    if (hue != g_tint.GetHue() || saturation != g_tint.GetSaturation() || lightness != g_tint.GetLightness())
        AnnounceTintChange();
    return TRUE;
}

extern "C" void DrawGradient(HDC dc, const RECT* rect, COLORREF from, COLORREF to, int direction)
{
    if (dc == nullptr || rect == nullptr) return;
    bool across = direction == 1;
    // Direction 1 bands by columns and anything else by rows; a zero or negative extent draws
    // nothing.
    int steps = across ? rect->right - rect->left : rect->bottom - rect->top;
    for (int i = 0; i < steps; ++i) {
        // Linear from the first to the last band, both ends exact: 0 to 100 over five bands gives
        // 0, 25, 50, 75, 100; a single band takes `from`.
        auto mix = [&](int a, int b) { return steps > 1 ? a + (b - a) * i / (steps - 1) : a; };
        COLORREF colour = RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                              mix(GetBValue(from), GetBValue(to)));
        RECT band = across ? RECT{rect->left + i, rect->top, rect->left + i + 1, rect->bottom}
                           : RECT{rect->left, rect->top + i, rect->right, rect->top + i + 1};
        COLORREF old = SetBkColor(dc, colour);
        // ETO_OPAQUE with no text fills the band with the background colour, which is restored
        // afterwards.
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &band, nullptr, 0, nullptr);
        SetBkColor(dc, old);
    }
}
