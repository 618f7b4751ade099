#pragma once
// The system's colour dialog, starting from a colour, with its sixteen
// custom colours in the object (white until the caller sets them).
//
// Tests stand in for the system's dialog with HubSetChooseColorProc: while a
// procedure is set, DoModal hands it the request instead, and what it
// answers and leaves in the request is the dialog's outcome. The procedure
// is one per process, null (the system's dialog) from the library's load.

#include "HubFrame.h"

#include <commdlg.h>

class HUBFRAME_API CColorDialog {
public:
    // CC_RGBINIT is always added to `flags`.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, HWND parent = nullptr);
    CColorDialog(const CColorDialog&) = delete;
    CColorDialog& operator=(const CColorDialog&) = delete;

    // IDOK with a chosen colour, IDCANCEL otherwise.
    INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    COLORREF* GetCustomColors() { return m_customColours; }

    CHOOSECOLORA m_cc{};

private:
    COLORREF m_customColours[16];
};

using HubChooseColorProc = BOOL (*)(CHOOSECOLORA* request);
// Returns the procedure it replaces; null gives the system's dialog back.
extern "C" HUBFRAME_API HubChooseColorProc HubSetChooseColorProc(HubChooseColorProc proc);
