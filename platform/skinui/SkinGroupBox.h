#pragma once
// A group box in the skin's look: a thin frame in the skin's border colour
// with the title set into its top edge. It is a transparent window: its
// parent paints the ground under it, also when the parent clips its
// children. DrawGroupBox also serves views that
// paint a group frame themselves.

#include "DC.h"
#include "SkinUiApi.h"
#include "Wnd.h"

class SKINUI_API CSkinGroupBox : public CWnd {
public:
    bool Create(const char* title, const RECT& rect, HWND parent, UINT id);
    bool Attach(HWND groupBox);

    // The frame around `rect` with the title at its top left, in the group
    // box's font (the skin's default font without a window). The inside is
    // not painted: the group box lies behind the controls it groups.
    void DrawGroupBox(CDC* dc, const RECT& rect, const char* title);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
};
