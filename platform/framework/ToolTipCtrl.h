#pragma once
// The system's tool-tip control as a window object.

#include "Wnd.h"

#include <commctrl.h>

class HUBFRAME_API CToolTipCtrl : public CWnd {
public:
    // A pop-up tool-tip window owned by `parent`.
    bool Create(CWnd* parent, DWORD style = TTS_ALWAYSTIP | TTS_NOPREFIX);
    BOOL AddTool(TOOLINFOA* tool) { return BOOL(SendMessage(TTM_ADDTOOLA, 0, LPARAM(tool))); }
    bool GetToolInfo(TOOLINFOA* tool) const { return SendMessage(TTM_GETTOOLINFOA, 0, LPARAM(tool)) != 0; }
    void SetToolInfo(TOOLINFOA* tool) { SendMessage(TTM_SETTOOLINFOA, 0, LPARAM(tool)); }
    int GetToolCount() const { return int(SendMessage(TTM_GETTOOLCOUNT)); }
};
