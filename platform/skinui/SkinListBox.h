#pragma once
// A system list box with the skin's border and colours.

#include "SkinUiApi.h"
#include "Wnd.h"

class SKINUI_API CSkinListBox : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
