#pragma once
// A windowless control: a rectangle in its host window's client area that
// draws itself and reacts to the mouse messages the host hands it.

#include "ElementApi.h"
#include "WindowlessDispatch.h"

#include <string>

class CGUIControl;

class ELEMENT_API CCTLBase : public IWindowlessItem {
public:
    virtual ~CCTLBase();

    bool Create(CGUIControl* owner, const char* text, const RECT& rect, bool visible, UINT id);
    void SetControlRect(const RECT& rect, bool redraw = true);
    void MoveControl(int x, int y);
    RECT GetControlRect() const { return m_rect; }
    bool ShowControl(bool show, bool redraw = true);
    bool IsVisible() const { return m_visible; }
    bool EnableControl(bool enable);
    bool IsEnabled() const { return m_enabled; }
    UINT GetControlID() const { return m_id; }
    void SetText(const char* text);
    const std::string& GetText() const { return m_text; }
    void Invalidate();

    // True when the message was handled.
    virtual bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) { return false; }
    virtual void DrawControl(HDC dc) = 0;
    // The cursor over the control, null for the window's own.
    virtual HCURSOR GetCursor() const { return nullptr; }

    bool HoldsPoint(int x, int y) const override;
    bool OnItemMouse(UINT msg, WPARAM wParam, LPARAM lParam) override { return OnMouseMessage(msg, wParam, lParam); }

protected:
    // Sends the host window WM_COMMAND with the control id and the code.
    void NotifyOwner(WORD code = BN_CLICKED);
    // The press and release of a click, with the mouse held by the control
    // in between. True when the message was part of it; *clicked when it
    // was the release over the control.
    bool TrackPress(UINT msg, POINT point, bool* clicked);

    UINT m_id = 0;
    RECT m_rect{};
    bool m_visible = false;
    bool m_enabled = true;
    bool m_pressed = false;
    CGUIControl* m_owner = nullptr;
    std::string m_text;
};
