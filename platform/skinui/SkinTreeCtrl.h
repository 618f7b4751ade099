#pragma once
// The system's tree view with the skin's border and selection colours; every
// tree message works as on the system's control. Derived views that paint
// their rows themselves override OnPaint (and keep the tree's messages for
// their model).
//
// The tree's notifications reach it reflected from its parent (a window of
// the framework). A derived tree that handles some of them itself passes the
// others on to this class's OnReflectedNotify.

#include "SkinUiApi.h"
#include "Wnd.h"

class SKINUI_API CSkinTreeCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    bool Attach(HWND tree);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedNotify(NMHDR* header, LRESULT* result) override;
};
