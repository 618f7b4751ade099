#pragma once
// The skin library's tint as the options set it: the allowed ranges and the
// colour as a shift from the artwork (hue in degrees, saturation and
// lightness in percent). CSkinUiTint passes them to skinui.dll.

struct ISkinTint {
    virtual bool SetColorRange(int hueMin, int hueMax, int satMin, int satMax, int lightMin, int lightMax) = 0;
    virtual void SetColorHSL(int hue, int saturation, int lightness) = 0;

protected:
    ~ISkinTint() = default;
};
