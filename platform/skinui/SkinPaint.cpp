/*
 * Small drawing helpers shared by the skinned controls: a single-colour triangle, a
 * double-buffered WM_PAINT, and the custom-draw answer that swaps the system highlight for the
 * skin's selection colours.
 */
#include "SkinPaint.h"
#include "DC.h"
#include "SkinUi.h"

void FillSkinTriangle(HDC dc, const POINT (&points)[3], COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    // The pen has the brush's colour, so the edge looks the same as the fill.
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    Polygon(dc, points, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void PaintThroughBuffer(HWND hwnd, const std::function<void(HDC)>& paint)
{
    PAINTSTRUCT ps;
    HDC target = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    {
        CBufferDC buffer(target, client);
        paint(buffer.m_hDC);
    }
    EndPaint(hwnd, &ps);
}

COLORREF SkinSelectionText()
{
    return RGB(0, 0, 0);
}

COLORREF SkinSelectionBack()
{
    return GetSkinColor(5, 2);
}

bool AnswerSkinCustomDraw(NMCUSTOMDRAW& draw, bool selected, COLORREF& text, COLORREF& back, LRESULT* result)
{
    if (draw.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return true;
    }
    if (draw.dwDrawStage != CDDS_ITEMPREPAINT) return false;
    if (selected) {
        // Clearing these states stops the control from drawing its own highlight, so the colours
        // set here show instead.
        draw.uItemState &= ~UINT(CDIS_SELECTED | CDIS_FOCUS);
        text = SkinSelectionText();
        back = SkinSelectionBack();
    }
    *result = CDRF_DODEFAULT;
    return true;
}
