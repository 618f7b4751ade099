#pragma once
// The wizard's licence text: a read-only rich edit on a white ground with a
// vertical scroll bar that ignores right clicks, filled from the program's
// TXT resource.

#include "Wnd.h"

class CWebBrowse : public CWnd {
public:
    bool Create(HWND parent, const RECT& rect, HFONT font);
    // 1 to 4095 bytes of the resource, inserted as the selection; false when
    // it cannot be loaded.
    bool LoadLicenceText(HMODULE module, UINT resourceId);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
