#include "GameFrame.h"

#include "LogonInterface.h"
#include "SkinUi.h"

CGameFrame::CGameFrame() : m_PlazaViewItem(*this) {}

CGameFrame::~CGameFrame()
{
    DropWindow();
}

bool CGameFrame::CreateFrame()
{
    return CreateEx(WS_EX_CONTROLPARENT | WS_EX_APPWINDOW, kLobbyWndClass, "",
                    WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_MAXIMIZE | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0,
                    0, 0, 0, nullptr) &&
           m_bCreated;
}

int CGameFrame::OnCreate(CREATESTRUCTA* create)
{
    m_bCreated = true;
    // The plaza makes the login window at its initialisation.
    if (!m_PlazaViewItem.Create(m_hWnd)) return -1;
    m_PlazaViewItem.ShowWindow(SW_SHOW);
    return 0;
}

void CGameFrame::ShowMainFrame(bool show)
{
    if (!show) {
        ShowWindow(SW_HIDE);
        ShowLoginWnd();
        return;
    }
    // Made with the maximised style but no size, it was never laid out as a
    // maximised window: its restored place becomes the work area and it is
    // maximised for real.
    if (!IsWindowVisible(m_hWnd)) {
        SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) & ~WS_MAXIMIZE);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(m_hWnd, &placement);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &placement.rcNormalPosition, 0);
        placement.showCmd = SW_HIDE;
        SetWindowPlacement(m_hWnd, &placement);
    }
    ShowWindow(SW_SHOWMAXIMIZED);
    SetForegroundWindow(m_hWnd);
    RECT client = GetClientRect();
    OnSize(SIZE_MAXIMIZED, client.right, client.bottom);
}

void CGameFrame::MarkBackgroundDirty()
{
    m_bBackgroundDirty = true;
    Invalidate();
}

void CGameFrame::OnSize(UINT type, int cx, int cy)
{
    if (m_PlazaViewItem.IsWindow() && cx > 0 && cy > 0) m_PlazaViewItem.MoveWindow(0, 0, cx, cy);
}

void CGameFrame::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    HBRUSH brush = CreateSolidBrush(GetSkinColor(0, 0));
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
    m_bBackgroundDirty = false;
    EndPaint(m_hWnd, &paint);
}

void CGameFrame::OnDestroy()
{
    // Until the exit flow lands, closing the main window ends the lobby.
    PostQuitMessage(0);
}
