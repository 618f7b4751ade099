/*
 * Holds the pieces the login dialogs share. Attach must run first: it stores the dialog handle and
 * loads the background, and SizeAndCentre, CutCorners and Paint all read both. Paint draws through
 * PaintBuffered, and OnMessage gives the control host the first look at every message.
 */
#include "DialogLook.h"

#include "ModuleFolders.h"

#include <cstdio>

std::string LogonSkinFile(const char* name)
{
    return WorkingFolder() + "\\res\\logon\\" + name;
}

void PaintBuffered(HWND window, const std::function<void(CDC& dc, const RECT& client)>& draw)
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    {
        // The buffer DC lives in this inner scope so that it is finished before EndPaint releases
        // the target.
        CBufferDC dc(target, client);
        dc.FillSolidRect(client, RGB(255, 255, 255));
        draw(dc, client);
    }
    EndPaint(window, &paint);
}

void SetCornerRegion(HWND window, int cx, int cy, const CSkinImage& picture, std::initializer_list<POINT> corners,
                     int size)
{
    // Starts from the whole rectangle and subtracts each corner's magenta pixels; a corner whose
    // region cannot be made stays square.
    HRGN region = CreateRectRgn(0, 0, cx, cy);
    for (POINT at : corners) {
        if (HRGN cut = picture.CreateImageRegion(at.x, at.y, size, size, RGB(255, 0, 255))) {
            CombineRgn(region, region, cut, RGN_DIFF);
            DeleteObject(cut);
        }
    }
    SetWindowRgn(window, region, TRUE);  // the window owns the region now
}

bool CDialogLook::Attach(HWND dialog, const char* background)
{
    m_hDialog = dialog;
    m_Controls.SetWindowHandle(dialog);
    return m_Background.LoadFromFile(LogonSkinFile(background).c_str());
}

void CDialogLook::SizeAndCentre(HWND owner)
{
    int cx = m_Background.GetWidth(), cy = m_Background.GetHeight();
    RECT over{};
    // With no owner, an unreadable rectangle or an empty one, the dialog centres on the work area
    // instead.
    if (owner == nullptr || !GetWindowRect(owner, &over) || IsRectEmpty(&over))
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);
    // For example, an owner from x 100 to 500 and a 300-wide background give a left edge of 100 +
    // (400 - 300) / 2 = 150.
    SetWindowPos(m_hDialog, nullptr, over.left + (over.right - over.left - cx) / 2,
                 over.top + (over.bottom - over.top - cy) / 2, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialogLook::CutCorners(int corner)
{
    int cx = m_Background.GetWidth(), cy = m_Background.GetHeight();
    // Without a loaded background there is nothing to cut, and the window's region stays as it
    // was.
    if (cx == 0 || cy == 0) return;
    // With corner 2 and a 400 by 200 background, the squares lie at 0,0; 398,0; 0,198 and 398,198.
    SetCornerRegion(m_hDialog, cx, cy, m_Background,
                    {{0, 0}, {cx - corner, 0}, {0, cy - corner}, {cx - corner, cy - corner}}, corner);
}

bool CDialogLook::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (m_Controls.OnWndMsg(msg, wParam, lParam, result)) return true;
    if (msg == WM_LBUTTONDOWN && !IsZoomed(m_hDialog)) {
        // The capture from the click is dropped before the caption message, so the system's move
        // loop can take over.
        ReleaseCapture();
        SendMessageA(m_hDialog, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        *result = 0;
        return true;
    }
    return false;
}

void CDialogLook::Paint(const CSkinImage& icon, HFONT font, const std::function<void(CDC& dc)>& drawTexts)
{
    PaintBuffered(m_hDialog, [&](CDC& dc, const RECT&) {
        m_Background.Draw(dc.m_hDC, 0, 0);
        icon.Draw(dc.m_hDC, 14, 10);
        // A null font falls back to the stock GUI font. The old font is restored before the
        // controls draw over the texts.
        HGDIOBJ oldFont = dc.SelectObject(font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(0x141414);
        drawTexts(dc);
        dc.SelectObject(oldFont);
        m_Controls.OnDraw(dc.m_hDC, nullptr);
    });
}
