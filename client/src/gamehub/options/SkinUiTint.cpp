/*
 * Passes tint calls to the skin library's functions, turning the range call's FALSE or nonzero
 * result into a bool.
 */
#include "SkinUiTint.h"

#include "SkinUi.h"

bool CSkinUiTint::SetColorRange(int hueMin, int hueMax, int satMin, int satMax, int lightMin, int lightMax)
{
    return SetSkinColorRange(hueMin, hueMax, satMin, satMax, lightMin, lightMax) != FALSE;
}

void CSkinUiTint::SetColorHSL(int hue, int saturation, int lightness)
{
    SetSkinColorHSL(hue, saturation, lightness);
}
