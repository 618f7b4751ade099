/*
 * Holds the colour window's logic apart from the window itself: the fixed pixel layout, hit
 * testing of tabs and swatches, reading presets and the chosen texture from skin.ini, and deciding
 * what a press and release pair does. The window calls HitWicketItem on mouse events and
 * ClickWicketItem on a release, passing a snapshot of its state, and then carries out the returned
 * tagWicketClick itself. Apart from the layout, which is built once, nothing here keeps state.
 */
#include "SkinWicketModel.h"

#include "IniFile.h"

#include <cstdio>

namespace {

tagWicketLayout MakeLayout()
{
    // Colour swatches sit on a 28-pixel grid from (14, 33), and textures on a 40-pixel grid from
    // (12, 36); e.g. the colour at row 1, column 2 starts at (70, 61), and the texture at row 1,
    // column 1 starts at (52, 76).
    tagWicketLayout layout{};
    layout.rcTabs = {RECT{2, 2, 70, 25}, RECT{70, 2, 138, 25}};
    // Sliders are 124 pixels wide and stacked 20 apart from y 96, so slider 2 spans y 136 to 155.
    for (int i = 0; i < 3; ++i) layout.rcSliders[i] = {8, 96 + 20 * i, 132, 115 + 20 * i};
    for (int i = 0; i < WICKET_COLOURS; ++i) {
        int row = i / WICKET_COLOUR_COLUMNS, column = i % WICKET_COLOUR_COLUMNS;
        int left = 14 + 28 * column, top = 33 + 28 * row;
        layout.rcColours[i] = {left, top, left + WICKET_COLOUR_CELL, top + WICKET_COLOUR_CELL};
    }
    for (int i = 0; i < WICKET_TEXTURES; ++i) {
        int row = i / WICKET_TEXTURE_COLUMNS, column = i % WICKET_TEXTURE_COLUMNS;
        int left = 12 + 40 * column, top = 36 + 40 * row;
        layout.rcTextures[i] = {left, top, left + WICKET_TEXTURE_CELL, top + WICKET_TEXTURE_CELL};
    }
    return layout;
}

tagSkinPreset ReadPreset(const CIniFile& skin, const char* section, const char* name, const char* value, int n)
{
    char key[32];
    tagSkinPreset preset;
    // Keys count from 1, so n = 3 reads colorname3 and colorvalue3 in the given section.
    std::snprintf(key, sizeof(key), "%s%d", name, n);
    // A missing name reads as empty, and 31 is passed on as the length limit.
    preset.strName = skin.GetString(section, key, "", 31);
    std::snprintf(key, sizeof(key), "%s%d", value, n);
    std::string text = skin.GetString(section, key, "0,0,0");
    int h = 0, s = 0, l = 0;
    // Only a value of three comma-separated integers is taken; anything else, even one with one or
    // two numbers, leaves the preset's default hue, saturation and lightness.
    if (std::sscanf(text.c_str(), "%d,%d,%d", &h, &s, &l) == 3) preset.nHue = h, preset.nSaturation = s, preset.nLightness = l;
    return preset;
}

bool Holds(const tagSkinPreset& preset, int hue, int saturation, int lightness)
{
    return preset.nHue == hue && preset.nSaturation == saturation && preset.nLightness == lightness;
}

}  // namespace

const tagWicketLayout& WicketLayout()
{
    // The layout is built on the first call and shared afterwards, so every caller sees the same
    // rectangles.
    static const tagWicketLayout layout = MakeLayout();
    return layout;
}

int HitWicketItem(POINT point, bool colourTab)
{
    const tagWicketLayout& layout = WicketLayout();
    // Tabs are tested before the swatches, and only the visible tab's swatches can be hit; the
    // result is a swatch index or one of the tab constants.
    if (RectContains(layout.rcTabs[0], point)) return WICKET_HIT_COLOUR_TAB;
    if (RectContains(layout.rcTabs[1], point)) return WICKET_HIT_TEXTURE_TAB;
    if (colourTab) {
        for (int i = 0; i < WICKET_COLOURS; ++i)
            if (RectContains(layout.rcColours[i], point)) return i;
    } else {
        for (int i = 0; i < WICKET_TEXTURES; ++i)
            if (RectContains(layout.rcTextures[i], point)) return i;
    }
    return WICKET_HIT_NONE;
}

tagSkinPresets ReadSkinPresets(const CIniFile& skin)
{
    tagSkinPresets presets;
    for (int i = 0; i < WICKET_COLOURS; ++i) presets.colours[i] = ReadPreset(skin, "Colors", "colorname", "colorvalue", i + 1);
    for (int i = 0; i < WICKET_TEXTURES; ++i)
        presets.textures[i] = ReadPreset(skin, "Textures", "texturename", "texturevalue", i + 1);
    return presets;
}

int ReadSelectedTexture(const CIniFile& skin)
{
    int texture = skin.GetInt("Skin", "Texture", 0);
    // Values outside 1 to WICKET_TEXTURES − 1, including a missing key read as 0, give -1, so no
    // texture swatch is drawn as selected.
    return texture > 0 && texture < WICKET_TEXTURES ? texture : -1;
}

int FindColourPreset(const tagSkinPresets& presets, int hue, int saturation, int lightness)
{
    int found = -1;
    // Every preset is checked, so when several match, the last one wins; the result is -1 when
    // none matches.
    for (int i = 0; i < WICKET_COLOURS; ++i)
        if (Holds(presets.colours[i], hue, saturation, lightness)) found = i;
    return found;
}

tagWicketClick ClickWicketItem(const tagWicketState& state, const tagSkinPresets& presets, int pressed, int released)
{
    tagWicketClick click;
    // A click needs the press and the release on the same item; otherwise the default click, which
    // does nothing, is returned.
    if (pressed == WICKET_HIT_NONE || pressed != released) return click;
    // nItem is filled in even when the action below stays Nothing.
    click.nItem = pressed;
    // Pressing the tab already shown, or the swatch already selected, does nothing.
    if (pressed == WICKET_HIT_COLOUR_TAB) {
        if (!state.bColourTab) click.action = tagWicketClick::ShowColourTab;
    } else if (pressed == WICKET_HIT_TEXTURE_TAB) {
        if (state.bColourTab) click.action = tagWicketClick::ShowTextureTab;
    } else if (state.bColourTab) {
        if (pressed < WICKET_COLOURS && pressed != state.nSelectedColour) click.action = tagWicketClick::ApplyColour;
    } else if (pressed < WICKET_TEXTURES && pressed != state.nSelectedTexture) {
        click.action = tagWicketClick::ApplyTexture;
        // When the current sliders already hold the texture's colour, the colour is left alone
        // (bApplyColour false) and nRepaint is 1; otherwise the colour is applied and nRepaint is
        // 0.
        bool held = Holds(presets.textures[pressed], state.nHue, state.nSaturation, state.nLightness);
        click.bApplyColour = !held;
        click.nRepaint = held ? 1 : 0;
    }
    return click;
}
