// The skin colour window's items, presets and clicks without its window.
#include "IniFile.h"
#include "SkinWicketModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The codes are 100 and 101 for the two tabs, 0 to 7 for colour swatches, 0 to 8 for textures, and
// -1 for nothing. The pairs of points test the edges: x 69 and 70 split the two tabs, and a swatch
// starting at x 14 still holds x 37 but not 38. Points at (126,150) and (127,151) bound texture 8.
TEST(SkinWicketModel, HitCodesFollowTheShownTab)
{
    const struct {
        POINT point;
        int colourTab, textureTab;
    } cases[] = {
        {{2, 2}, 100, 100},     {{69, 24}, 100, 100},   {{70, 2}, 101, 101},   {{137, 24}, 101, 101},
        {{138, 10}, -1, -1},    {{14, 33}, 0, -1},      {{37, 56}, 0, 0},      {{38, 56}, -1, 0},
        {{42, 33}, 1, -1},      {{98 + 23, 33}, 3, -1}, {{14, 61}, 4, 0},     {{98, 61 + 23}, 7, 5},
        {{12, 36}, -1, 0},      {{52, 36}, 1, 1},       {{92, 116}, -1, 8},    {{126, 150}, -1, 8},
        {{127, 151}, -1, -1},   {{10, 100}, -1, -1},    {{0, 0}, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitWicketItem(c.point, true), c.colourTab) << c.point.x << "," << c.point.y;
        EXPECT_EQ(HitWicketItem(c.point, false), c.textureTab) << c.point.x << "," << c.point.y;
    }
    // Slider 2 spans y 136 to 155.
    EXPECT_EQ(WicketLayout().rcSliders[2].top, 136);
    EXPECT_EQ(WicketLayout().rcSliders[2].bottom, 155);
}

// The keys are numbered from 1 in the file and from 0 in the arrays, so colorname1 fills
// colours[0] and texturevalue9 fills textures[8]. The 40-character name comes back cut to 31
// characters.
TEST(SkinWicketModel, PresetsFromSkinIni)
{
    CIniFile skin;
    skin.SetText("[Colors]\ncolorname1=blue\ncolorvalue1=0,0,0\ncolorname2=" + std::string(40, 'n') +
                 "\ncolorvalue2=-30,10,-5\ncolorvalue3=junk\ncolorname8=again\ncolorvalue8=-30,10,-5\n"
                 "[Textures]\ntexturename9=last\ntexturevalue9=120,-20,4\n[Skin]\nTexture=3\n");
    tagSkinPresets presets = ReadSkinPresets(skin);
    EXPECT_EQ(presets.colours[0].strName, "blue");
    EXPECT_EQ(presets.colours[1].strName, std::string(31, 'n'));
    EXPECT_EQ(presets.colours[1].nHue, -30);
    EXPECT_EQ(presets.colours[1].nSaturation, 10);
    EXPECT_EQ(presets.colours[1].nLightness, -5);
    // Missing or unreadable: unnamed 0,0,0.
    EXPECT_EQ(presets.colours[2].strName, "");
    EXPECT_EQ(presets.colours[2].nHue, 0);
    EXPECT_EQ(presets.textures[8].nHue, 120);
    EXPECT_EQ(presets.textures[0].strName, "");
    // The last equal preset is the selected one.
    EXPECT_EQ(FindColourPreset(presets, -30, 10, -5), 7);
    EXPECT_EQ(FindColourPreset(presets, 1, 2, 3), -1);
    EXPECT_EQ(ReadSelectedTexture(skin), 3);

    const struct {
        const char* text;
        int selected;
    } textures[] = {{"", -1}, {"[Skin]\nTexture=0\n", -1}, {"[Skin]\nTexture=8\n", 8},
                    {"[Skin]\nTexture=9\n", -1}, {"[Skin]\nTexture=-2\n", -1}};
    // Among the values shown, only 3 and 8 are returned as they stand. 0, 9, -2 and a missing key
    // all give -1.
    for (const auto& t : textures) {
        CIniFile file;
        file.SetText(t.text);
        EXPECT_EQ(ReadSelectedTexture(file), t.selected) << t.text;
    }
}

// Both states start from hue 10, saturation 20 and lightness 5. Texture 2 holds exactly those
// values, while texture 8 was left default.
TEST(SkinWicketModel, Clicks)
{
    tagSkinPresets presets;
    presets.textures[2] = {10, 20, 5, "t3"};
    presets.textures[4] = {0, 0, 0, "t5"};
    tagWicketState colours;  // colour tab, colour 1 selected, sliders at 10,20,5
    colours.nSelectedColour = 1;
    colours.nHue = 10, colours.nSaturation = 20, colours.nLightness = 5;
    tagWicketState textures = colours;
    textures.bColourTab = false;
    textures.nSelectedTexture = 4;
    using C = tagWicketClick;
    const struct {
        const char* what;
        const tagWicketState* state;
        int pressed, released;
        C::Action action;
        bool applyColour;
        int repaint;
    } cases[] = {
        {"press and release on different swatches select nothing", &colours, 2, 3, C::Nothing, false, 0},
        {"a release over nothing", &colours, 2, -1, C::Nothing, false, 0},
        {"nothing pressed", &colours, -1, -1, C::Nothing, false, 0},
        {"another colour", &colours, 2, 2, C::ApplyColour, false, 0},
        {"the selected colour changes nothing", &colours, 1, 1, C::Nothing, false, 0},
        {"the texture tab", &colours, 101, 101, C::ShowTextureTab, false, 0},
        {"the shown tab", &colours, 100, 100, C::Nothing, false, 0},
        {"the colour tab", &textures, 100, 100, C::ShowColourTab, false, 0},
        {"the selected texture sends nothing", &textures, 4, 4, C::Nothing, false, 0},
        {"a texture the sliders hold: repaint only", &textures, 2, 2, C::ApplyTexture, false, 1},
        {"another texture: its colour, no repaint flag", &textures, 8, 8, C::ApplyTexture, true, 0},
    };
    for (const auto& c : cases) {
        // A click counts only when the press and the release fall on the same item, and an item
        // that is already selected or already shown gives Nothing.
        C click = ClickWicketItem(*c.state, presets, c.pressed, c.released);
        EXPECT_EQ(click.action, c.action) << c.what;
        // Only ApplyTexture carries an item, a colour flag and a repaint value. Texture 2 already
        // matches the sliders, so it gets repaint 1 and no colour, while texture 8 differs, so it
        // gets the colour and repaint 0.
        if (click.action != C::ApplyTexture) continue;
        EXPECT_EQ(click.nItem, c.pressed) << c.what;
        EXPECT_EQ(click.bApplyColour, c.applyColour) << c.what;
        EXPECT_EQ(click.nRepaint, c.repaint) << c.what;
    }
}

}  // namespace
