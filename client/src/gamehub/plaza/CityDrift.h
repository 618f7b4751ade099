#pragma once
// The city popup: a layered veil over the main window with a panel next to
// the plaza's place check box that asks whether the user's place is shown to
// others. Its two buttons hide it and tell the owner (the plaza) the answer
// with WM_CITY_DISPLAY_CHOSEN: 1 show (button 1000), 0 do not (1001).

#include "CTLButton.h"
#include "GUIControl.h"
#include "SkinImage.h"
#include "Wnd.h"

class CBitmap;

class CCityDrift : public CWnd {
public:
    static constexpr UINT kShowButton = 1000, kHideButton = 1001;

    CCityDrift();
    ~CCityDrift() override;

    // True at once when the window exists; false without a valid owner or
    // without the resource folder.
    bool CreateCityDrift(HWND owner);
    // The panel's top-left corner (window coordinates) from the panel
    // rectangle; the window takes the window rectangle (screen) and is shown
    // without taking the activation.
    void ShowCityDrift(const RECT& panel, const RECT& window);

    POINT GetPanelPosition() const { return m_ptPanel; }
    const CCTLButton& GetButton(UINT id) const { return id == kShowButton ? m_btEnable : m_btConvet; }
    // The picture the window shows: veil, panel, buttons.
    bool ComposeImage(CBitmap& image);

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }

private:
    void DrawDrift();
    void Answer(bool show);

    CSkinImage m_ImageFeeble;
    CSkinImage m_ImageGround;
    CCTLButton m_btEnable;
    CCTLButton m_btConvet;
    CGUIControl m_GUIControl;
    HWND m_hOwner = nullptr;
    POINT m_ptPanel{0, 0};
    BLENDFUNCTION m_Blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
};
