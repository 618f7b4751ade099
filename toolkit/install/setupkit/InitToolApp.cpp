/*
 * Sets up common controls and GDI+ before creating the wizard, then shuts GDI+ down on exit only
 * when its startup left a token.
 */
#include "InitToolApp.h"

#include <commctrl.h>
#include <gdiplus.h>

CInitToolApp::CInitToolApp() : CWinApp("setupkit") {}

bool CInitToolApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), 255};
    InitCommonControlsEx(&controls);
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_nGdiplusToken, &input, nullptr);
    SetRegistryKey("_tr_Init_tool_");
    // A wizard that fails to create returns false before it becomes the main window or is shown.
    if (!m_Frame.CreateInitFrame()) return false;
    SetMainWnd(&m_Frame);
    m_Frame.ShowWindow(SW_SHOW);
    return true;
}

int CInitToolApp::ExitInstance()
{
    SetMainWnd(nullptr);
    if (m_nGdiplusToken != 0) Gdiplus::GdiplusShutdown(m_nGdiplusToken);
    return CWinApp::ExitInstance();
}
