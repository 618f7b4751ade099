#pragma once
// The options' tint applied through skinui.dll.

#include "ISkinTint.h"

class CSkinUiTint : public ISkinTint {
public:
    bool SetColorRange(int hueMin, int hueMax, int satMin, int satMax, int lightMin, int lightMax) override;
    void SetColorHSL(int hue, int saturation, int lightness) override;
};
