/*
 * Turns a template dialog into a skinned one with its caption drawn in the client area.
 * OnInitDialog removes the system caption and frame styles, sets the rounded window region, makes
 * the background brush and registers the window with AddSkinnedWindow, which OnDestroy undoes.
 * OnPaint draws through DrawFrame into a buffer, and OnNcHitTest makes the caption strip drag the
 * window. Mouse messages keep m_closeHot in step with the close box, and a button release on it
 * posts IDCANCEL. Colour requests go to a skinned child first and otherwise get the dialog's
 * brush.
 */
#include "SkinDialog.h"
#include "SkinAttribute.h"
#include "SkinState.h"
#include "SkinUi.h"

#include "WindowsX.h"

CSkinDialog::CSkinDialog(UINT templateId, HWND parent, HINSTANCE module) : CDialog(templateId, parent, module) {}

CSkinDialog::CSkinDialog(const DLGTEMPLATE* memoryTemplate, HWND parent, HINSTANCE module)
    : CDialog(memoryTemplate, parent, module)
{
}

CSkinDialog::~CSkinDialog()
{
    if (m_backgroundBrush != nullptr) DeleteObject(m_backgroundBrush);
}

BOOL CSkinDialog::OnInitDialog()
{
    LONG_PTR style = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, style & ~LONG_PTR(WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME));
    LONG_PTR exStyle = GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE);
    SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE,
                      exStyle & ~LONG_PTR(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE));
    // SWP_FRAMECHANGED makes the system recompute the frame after the style bits were removed.
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    RECT rect = GetWindowRect();
    // The window region is set once here, since the style change by itself does not pass through
    // OnSize.
    OnSize(0, rect.right - rect.left, rect.bottom - rect.top);
    // The brush takes the background colour at this moment and is freed in the destructor.
    m_backgroundBrush = CreateSolidBrush(GetSkinColor(0, 2));
    AddSkinnedWindow(m_hWnd);
    return CDialog::OnInitDialog();
}

void CSkinDialog::OnDestroy()
{
    RemoveSkinnedWindow(m_hWnd);
}

void CSkinDialog::OnSize(UINT type, int cx, int cy)
{
    RECT rect = GetWindowRect();
    // CreateRoundRectRgn leaves out the right and bottom edge, hence the +1 on width and height;
    // the corners use a 7×7 ellipse.
    HRGN region = CreateRoundRectRgn(0, 0, rect.right - rect.left + 1, rect.bottom - rect.top + 1, 7, 7);
    SetWindowRgn(m_hWnd, region, TRUE);  // the window owns the region from now on
}

RECT CSkinDialog::CloseBoxRect() const
{
    RECT client = CWnd::GetClientRect();
    // A 30×22 box 4 pixels from the right edge: with a client width of 400 it is {366, 0, 396,
    // 22}.
    return {client.right - 34, 0, client.right - 4, 22};
}

void CSkinDialog::DrawFrame(CDC* dc, int cx, int cy)
{
    RECT all{0, 0, cx, cy};
    dc->FillSolidRect(all, GetSkinColor(0, 2));
    RECT caption{0, 0, cx, kCaptionHeight};
    // The steps run body, caption, highlight, title, close box, and the outer border last so that
    // nothing covers it.
    DrawGradient(dc->GetSafeHdc(), &caption, GetSkinColor(3, 2), GetSkinColor(2, 0), 0);
    // A thin highlight under the caption keeps it from bleeding into the body.
    RECT line{0, kCaptionHeight, cx, kCaptionHeight + 1};
    dc->FillSolidRect(line, GetSkinColor(2, 1));

    HGDIOBJ oldFont = dc->SelectObject(CSkinAttribute::m_DefaultFont.GetSafeHandle() != nullptr
                                           ? HGDIOBJ(CSkinAttribute::m_DefaultFont.GetSafeHandle())
                                           : GetStockObject(DEFAULT_GUI_FONT));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    // The small icon a dialog gave itself stands before its title, as on a
    // system caption.
    int textLeft = 10;
    if (HICON icon = reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_GETICON, ICON_SMALL, 0))) {
        ::DrawIconEx(dc->GetSafeHdc(), 8, (kCaptionHeight - 16) / 2, icon, 16, 16, 0, nullptr, DI_NORMAL);
        textLeft = 30;
    }
    // The title stops 40 pixels short of the right edge, clear of the close box that begins 34
    // pixels from it.
    dc->DrawText(GetWindowText().c_str(), {textLeft, 0, cx - 40, kCaptionHeight},
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);

    // The close box: a cross, on a lighter plate while the pointer is on it.
    RECT box = CloseBoxRect();
    if (m_closeHot) dc->FillSolidRect(box, RGB(232, 72, 60));
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    HGDIOBJ oldPen = dc->SelectObject(pen);
    int mx = (box.left + box.right) / 2, my = (box.top + box.bottom) / 2;
    MoveToEx(dc->GetSafeHdc(), mx - 4, my - 4, nullptr);
    // LineTo leaves out its end point, so drawing to +5 covers −4 to +4 around the centre,
    // symmetric with the start.
    LineTo(dc->GetSafeHdc(), mx + 5, my + 5);
    MoveToEx(dc->GetSafeHdc(), mx + 4, my - 4, nullptr);
    LineTo(dc->GetSafeHdc(), mx - 5, my + 5);
    dc->SelectObject(oldPen);
    DeleteObject(pen);
    dc->SelectObject(oldFont);

    dc->FrameRect(all, GetSkinColor(1, 1));
}

void CSkinDialog::OnPaint()
{
    PAINTSTRUCT ps;
    HDC target = BeginPaint(m_hWnd, &ps);
    RECT client = CWnd::GetClientRect();
    {
        // The buffer's scope closes before EndPaint releases the target DC.
        CBufferDC buffer(target, client);
        DrawFrame(&buffer, client.right, client.bottom);
    }
    EndPaint(m_hWnd, &ps);
}

LRESULT CSkinDialog::OnNcHitTest(LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(m_hWnd, &point);
    RECT box = CloseBoxRect();
    // The caption strip outside the close box answers HTCAPTION, so the system drags the window; a
    // maximized dialog does not drag, and the close box stays client so its mouse messages arrive.
    if (point.y >= 0 && point.y < kCaptionHeight && !PtInRect(&box, point) && !IsZoomed(m_hWnd)) return HTCAPTION;
    return HTCLIENT;
}

LRESULT CSkinDialog::OnControlColour(UINT msg, HDC dc, HWND control)
{
    // Edits and lists get the stock white brush; other controls draw transparent in the skin's
    // text colour on the dialog's brush.
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSkinColor(7, 0));
    return reinterpret_cast<LRESULT>(m_backgroundBrush);
}

void CSkinDialog::OnMouseMove(POINT point)
{
    RECT box = CloseBoxRect();
    bool hot = PtInRect(&box, point) != FALSE;
    // Only a change of state repaints, and only the box; tracking starts on entering so
    // WM_MOUSELEAVE can clear it.
    if (hot == m_closeHot) return;
    m_closeHot = hot;
    InvalidateRect(m_hWnd, &box, FALSE);
    if (hot) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
    }
}

void CSkinDialog::OnLeftButtonUp(POINT point)
{
    RECT box = CloseBoxRect();
    // The command is posted, so the dialog's cancel handling runs after this message returns, as
    // for a Cancel button.
    if (PtInRect(&box, point)) ::PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

LRESULT CSkinDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (msg) {
    case WM_NCHITTEST:
        return OnNcHitTest(lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        // A skinned control answers for itself first.
        if (msg != WM_CTLCOLORDLG && ReflectToChild(msg, wParam, lParam, &result)) return result;
        return OnControlColour(msg, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MOUSEMOVE:
        OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSELEAVE:
        // The point (−1, −1) lies outside the close box, so leaving the window clears the hot
        // state.
        OnMouseMove({-1, -1});
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}
