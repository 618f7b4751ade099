#pragma once
// A push button drawn by the skin: a picture strip of four cells (normal,
// hover, pressed, disabled) or, without one, a tinted plate with its text.
// It keeps the standard button messages and notifications.

#include "SkinImage.h"
#include "SkinUiApi.h"
#include "Wnd.h"

class SKINUI_API CSkinButton : public CWnd {
public:
    bool Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id);
    // Takes over a button of a dialog template.
    bool Attach(HWND button);

    // `absolutePath` false: the path is below the skin's resource folder.
    // `checkable`: a click toggles the check state, which draws as pressed.
    // `key` 0 draws with the picture's alpha, otherwise that colour is
    // transparent. The button takes the size of one cell.
    bool SetButtonImage(const char* path, bool absolutePath, bool checkable, COLORREF key);
    // The leading underscores are in the names the callers use.
    bool _GetCheck() const { return m_checked; }
    void _SetCheck(bool checked);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    bool OnReflectedCommand(UINT code) override;
    virtual void DrawButton(HDC dc, const RECT& rect, UINT state);
    // The built-in face without a picture: a plate with a soft gradient and
    // a rounded border in the state's colours (cell 0 normal, 1 hover,
    // 2 pressed, 3 disabled), and the button's text on it.
    static void DrawPlate(HDC dc, const RECT& rect, int cell);
    void DrawLabel(HDC dc, RECT rect, bool pressed, bool disabled);

    CSkinImage m_image;
    COLORREF m_key = 0;
    bool m_checkable = false;
    bool m_checked = false;
    bool m_hover = false;
};
