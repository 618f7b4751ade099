#pragma once
// The windowless controls of the installer and the updater: a rectangle in
// the owner window's client area that draws itself into the owner's paint
// and reacts to the mouse messages that the container hands it.

#include "GuiTypes.h"

#include <string>

namespace GUI {

class CGUIControl;

class CControlBase : public IWindowlessItem {
public:
    virtual ~CControlBase();

    // Sets the fields and appends the control to the owner's list.
    bool Create(CGUIControl* owner, const char* text, const RECT& rect, bool visible, UINT id);

    virtual void SetControlRect(const RECT& rect, bool redraw);
    virtual void SetControlPos(int x, int y, int cx, int cy, bool redraw);
    virtual RECT GetControlRect() const { return m_rcControl; }
    // Marks itself as the owner's control being redrawn and invalidates its
    // rectangle in the owner window.
    virtual void Invalidate();
    virtual void MoveControl(int x, int y);
    // The previous flag.
    virtual bool ShowControl(bool show, bool redraw);
    virtual bool IsVisible() const { return m_bVisible; }
    virtual bool EnableControl(bool enable);
    virtual bool IsEnabled() const { return m_bEnabled; }
    virtual bool Hook(bool) { return false; }
    virtual bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) { return false; }
    virtual void DrawControl(HDC dc) = 0;

    UINT GetControlID() const { return m_nControlID; }
    const std::string& GetText() const { return m_strText; }
    void SetText(const char* text);
#ifdef _WIN32
    // The string resource (at most 127 bytes).
    bool LoadText(HMODULE module, UINT stringId);
#endif

    bool HoldsPoint(int x, int y) const override;
    bool OnItemMouse(UINT msg, WPARAM wParam, LPARAM lParam) override { return OnMouseMessage(msg, wParam, lParam); }
    void OnPressCleared() override { Invalidate(); }
    // The container ends before the control.
    void ForgetOwner() { m_pOwner = nullptr; }

protected:
    CGUIControl* Owner() const { return m_pOwner; }

    UINT m_nControlID = 0;
    RECT m_rcControl{};
    bool m_bVisible = false;
    bool m_bEnabled = true;
    CGUIControl* m_pOwner = nullptr;
    std::string m_strText;
};

}  // namespace GUI
