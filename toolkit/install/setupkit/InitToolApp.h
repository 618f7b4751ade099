#pragma once
// setupkit.exe's application: common controls, GDI+, and the wizard as the
// main window; the program ends when the wizard is destroyed.

#include "InitFrame.h"
#include "WinApp.h"

class CInitToolApp : public CWinApp {
public:
    CInitToolApp();
    bool InitInstance() override;
    int ExitInstance() override;

private:
    CInitFrame m_Frame;
    ULONG_PTR m_nGdiplusToken = 0;
};
