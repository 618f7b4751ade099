#pragma once
// The skin colour window without its window: where its tabs, swatches and
// sliders lie, what a point hits, its presets from config\skin.ini, and what
// a click (a press and a release on the same item) asks of it.

#include "ShellGeometry.h"

#include <array>
#include <string>

class CIniFile;

constexpr int WICKET_WIDTH = 140, WICKET_HEIGHT = 160;
constexpr int WICKET_COLOURS = 8, WICKET_TEXTURES = 9;

// Hit codes.
constexpr int WICKET_HIT_NONE = -1;
constexpr int WICKET_HIT_COLOUR_TAB = 100;
constexpr int WICKET_HIT_TEXTURE_TAB = 101;

// Swatch pictures: cells of three states side by side (normal, hover,
// selected), rows of four colours and of three textures.
constexpr int WICKET_COLOUR_CELL = 24, WICKET_COLOUR_COLUMNS = 4;
constexpr int WICKET_TEXTURE_CELL = 35, WICKET_TEXTURE_COLUMNS = 3;

struct tagSkinPreset {
    int nHue = 0, nSaturation = 0, nLightness = 0;
    std::string strName;  // at most 31 characters
};

struct tagWicketLayout {
    std::array<RECT, 2> rcTabs;
    std::array<RECT, 3> rcSliders;  // hue, saturation, lightness
    std::array<RECT, WICKET_COLOURS> rcColours;
    std::array<RECT, WICKET_TEXTURES> rcTextures;
};
const tagWicketLayout& WicketLayout();

// 100 and 101 the tabs, 0 to 7 a colour swatch while the colour tab is
// shown, 0 to 8 a texture swatch while the texture tab is, else -1.
int HitWicketItem(POINT point, bool colourTab);

// The presets of skin.ini ([Colors] colorname1.., colorvalue1.. "h,s,l";
// [Textures] texturename1.., texturevalue1..); missing ones are unnamed 0,0,0.
struct tagSkinPresets {
    std::array<tagSkinPreset, WICKET_COLOURS> colours;
    std::array<tagSkinPreset, WICKET_TEXTURES> textures;
};
tagSkinPresets ReadSkinPresets(const CIniFile& skin);
// [Skin] Texture: the texture marked as chosen; -1 when it is 0, missing or
// names no swatch.
int ReadSelectedTexture(const CIniFile& skin);
// The last colour preset equal to the colour, -1 when none is.
int FindColourPreset(const tagSkinPresets& presets, int hue, int saturation, int lightness);

// What the window does when the mouse is released over the item it was
// pressed on.
struct tagWicketClick {
    enum Action {
        Nothing,
        ShowColourTab,
        ShowTextureTab,
        ApplyColour,   // select the colour, set the sliders, apply
        ApplyTexture,  // select the texture; apply unless the sliders hold it; announce the shading
    } action = Nothing;
    int nItem = -1;
    bool bApplyColour = false;  // ApplyTexture: the sliders take its values
    int nRepaint = 0;           // ApplyTexture: WM_SHADING_CHANGED's lParam
};
struct tagWicketState {
    bool bColourTab = true;
    int nSelectedColour = -1;
    int nSelectedTexture = -1;
    int nHue = 0, nSaturation = 0, nLightness = 0;  // the sliders
};
tagWicketClick ClickWicketItem(const tagWicketState& state, const tagSkinPresets& presets, int pressed,
                               int released);
