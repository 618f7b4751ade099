/*
 * Creates the tool-tip pop-up once the common controls' classes are registered: topmost, and owned
 * by the parent's window when there is one.
 */
#include "ToolTipCtrl.h"

bool CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    HWND owner = parent != nullptr ? parent->m_hWnd : nullptr;
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, owner, 0);
}
