#pragma once
// The skin colour window: a small pop-up beside the frame's skin colour
// button in which the user tints the skin, on the tab "调色" with eight
// preset colours and three sliders, on the tab "底纹" with nine textures
// (each with a colour of its own and the frame's shading). Every change goes
// at once through the global options; a texture also tells the owner
// (WM_SHADING_CHANGED).
//
// The window never takes the focus (it must not take the lobby's
// activation), so besides a lost focus it closes on a click outside it,
// which it sees through the mouse capture it holds while open, and when the
// lobby loses activation.

#include "SkinImage.h"
#include "SkinSlider.h"
#include "SkinWicketModel.h"
#include "ToolTipCtrl.h"

#include <array>

class CSkinWicket : public CWnd {
public:
    CSkinWicket();
    ~CSkinWicket() override;

    // A pop-up of 140 × 160 at (x, y) on the screen, owned by parent. False
    // when it is open already or cannot be created.
    bool CreateWicket(HWND parent, int x, int y);

    bool IsColourTab() const { return m_bColourTab; }
    int GetSelectedColour() const { return m_nSelectedColour; }
    int GetSelectedTexture() const { return m_nSelectedTexture; }
    int GetHoverItem() const { return m_nHoverItem; }
    const CSkinSlider& GetSlider(int i) const { return m_Sliders[i]; }
    const tagSkinPresets& GetPresets() const { return m_Presets; }
    // The tool tips' ids in order (100 + swatch, 200 + slider).
    std::vector<UINT> GetToolIds() const;

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnPaint() override;
    void OnDestroy() override;

private:
    void OnLeftButtonDown(POINT point);
    void OnLeftButtonUp(POINT point);
    void OnMouseMove(POINT point);
    void OnSliderMoved();
    void ApplyClick(const tagWicketClick& click);
    void SetSliders(const tagSkinPreset& preset);
    void SetToolTips();
    void AddTool(UINT id, const RECT& rect, const char* text);
    // Ends the window: a click outside, the lobby's activation gone, the focus lost.
    void Close();
    // The mouse goes to this window while it is open, so that a click
    // anywhere reaches it.
    void HoldMouse();
    CSkinSlider* SliderForMouse(POINT point);
    void DrawTab(HDC dc, int tab, bool selected, const char* text) const;
    void DrawSwatch(HDC dc, const CSkinImage& image, const RECT& rect, int index, int columns, int cell,
                    int selected) const;

    CSkinImage m_ImageSlide;
    CSkinImage m_ImageTab;
    CSkinImage m_ImageColours;
    CSkinImage m_ImageTextures;
    CSkinImage m_ImageThumb;
    std::array<CSkinSlider, 3> m_Sliders;
    CToolTipCtrl m_ToolTip;
    std::vector<UINT> m_ToolIds;

    HWND m_hOwner = nullptr;
    tagSkinPresets m_Presets;
    bool m_bColourTab = true;
    int m_nPressedItem = WICKET_HIT_NONE;
    int m_nHoverItem = WICKET_HIT_NONE;
    int m_nSelectedColour = -1;
    int m_nSelectedTexture = -1;
    bool m_bCapture = false;
    // Our own capture changes (the sliders release it on a release) are not
    // a click elsewhere.
    bool m_bInMouse = false;
};
