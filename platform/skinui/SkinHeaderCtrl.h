#pragma once
// The column header of a skinned list: the system's header control, painted
// in the skin's colours (a soft plate, thin dividers, the titles aligned as
// their columns). The header messages and notifications stay the system's.

#include "SkinUiApi.h"
#include "Wnd.h"

class SKINUI_API CSkinHeaderCtrl : public CWnd {
public:
    bool Attach(HWND header);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void Paint(HDC dc);
};
