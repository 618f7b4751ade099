#pragma once
// The login window's tip: a layered picture beside a box or check box that
// says what is missing, hidden again after three seconds, a click or the loss
// of the focus.

#include "SkinImage.h"
#include "Wnd.h"

inline constexpr const char* kTipToolClass = "LogonTipTool";

class CTipTool : public CWnd {
public:
    static constexpr UINT IDT_HIDE_TIP = 1000;
    static constexpr UINT kShownMs = 3000;

    ~CTipTool() override;

    // Hidden, owned by owner; loads the four pictures from "res\logon".
    bool CreateTip(HWND owner);
    // kind 1 to 4; rect in screen coordinates. A shown tip is replaced.
    void ShowTip(int kind, const RECT& rect);
    int GetShownKind() const { return m_nKind; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;

private:
    void HideTip();

    CSkinImage m_Pictures[4];
    int m_nKind = 0;
};
