/*
 * Skins a window's standard scroll bars by subclassing it: a per-window block, found through a
 * window property, holds the old procedure and a CSkinScrollBarModel with both bars' state. Frame
 * messages go first to the old procedure with the scroll style bits hidden; then the client area
 * is trimmed and the bars are painted from the picture. A press on a bar part sets the model's
 * pressed and hot parts, captures the mouse and sends WM_VSCROLL/WM_HSCROLL, repeated by two
 * timers or driven by pointer moves. The release or a lost capture ends the press. The exported
 * functions attach, detach, and read or write the state in place of the system's calls.
 */
#include "SkinScrollBar.h"

#include "PictureBits.h"
#include "SkinScrollBarModel.h"

#include "WindowsX.h"

#include <initializer_list>
#include <new>

namespace {

using namespace skinsb;

// Source layout in the picture: arrows come from columns 0 and kPitch, the thumb from
// kThumbColumn, the grip from kGripColumn and the track from kTrackColumn. The vertical set starts
// at row 0 and the horizontal set at row kAcrossRow. Each state (0 resting, 1 hot, 2 pressed)
// moves kPitch further down, so a pressed horizontal cell starts at 57 + 2 × 19 = 95.
constexpr int kPitch = 19, kCell = 16, kAcrossRow = 57, kTrackColumn = 76, kThumbColumn = 38, kGripColumn = 57;
// A thumb is drawn as two kCap-long caps copied unscaled and a kMiddle-long middle slice stretched
// between them. The grip is added only when the thumb is longer than kGripAbove.
constexpr int kCap = 4, kMiddle = 8, kGripAbove = 24;
// Delay before a held arrow or page area starts repeating, then the interval between repeats.
constexpr UINT kFirstRepeatMs = 400, kRepeatMs = 50;

// The state block of one skinned window.
struct tagSkinScrollBlock {
    // The skinned window; every handler works on it.
    HWND hWnd = nullptr;
    // Both bars' scroll state plus the press and hover state that painting and hit testing read.
    CSkinScrollBarModel model;
    // The procedure replaced at attach; every message not taken here is passed to it, and detach
    // puts it back.
    WNDPROC pfnOldProc = nullptr;
    // Follows WS_EX_LEFTSCROLLBAR; it puts the vertical bar and the size box on the client's left
    // instead of its right.
    bool bLeftBar = false;
    // Set while SetBarStyle rewrites the style, so OnStyleChanged can tell those changes apart
    // from outside ones.
    bool bStyleGuard = false;
    // True while a non-client leave notification is pending, so TrackMouseEvent is asked once per
    // stay.
    bool bLeaveTracking = false;
    // Rich edit classes get SB_THUMBPOSITION instead of SB_THUMBTRACK while the thumb is dragged.
    bool bRichEdit = false;
    bool bEnding = false;  // the button's release gives up the capture itself
    POINT ptLast{};        // the pointer's last place while a part is held (screen)
    // The skin picture; detach does not delete it.
    HBITMAP hPicture = nullptr;
};

// Yields null for a null window or one without the property that attach stores.
tagSkinScrollBlock* BlockOf(HWND window)
{
    return window != nullptr ? static_cast<tagSkinScrollBlock*>(GetPropA(window, kSkinScrollBarProperty)) : nullptr;
}

// Part codes carry their bar in the kVertical bit and their kind in the low four bits, which is
// why callers mask them with 0x0F.
int BarOf(int part) { return (part & kVertical) != 0 ? kBarVertical : kBarHorizontal; }
int FlagOf(int bar) { return bar == kBarVertical ? kVertical : 0; }
DWORD StyleOf(int bar) { return bar == kBarVertical ? WS_VSCROLL : WS_HSCROLL; }
tagRect ToModel(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Every pass-through goes here, so the old procedure sees the real window handle.
LRESULT CallOld(tagSkinScrollBlock* block, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(block->pfnOldProc, block->hWnd, msg, wParam, lParam);
}

// The window's style with or without the bars' bits, changed under the
// guard so that the window's own handling of the change knows it.
void SetBarStyle(tagSkinScrollBlock* block, bool withBars)
{
    // Both scroll bits are cleared first; only the bars the model shows get theirs back, so a
    // hidden bar also loses its bit.
    DWORD style = DWORD(GetWindowLongA(block->hWnd, GWL_STYLE)) & ~(WS_HSCROLL | WS_VSCROLL);
    if (withBars) {
        if (block->model.IsShown(kBarHorizontal)) style |= WS_HSCROLL;
        if (block->model.IsShown(kBarVertical)) style |= WS_VSCROLL;
    }
    // The previous guard value is restored rather than cleared, so a nested call does not end an
    // outer guard early.
    bool guard = block->bStyleGuard;
    block->bStyleGuard = true;
    SetWindowLongA(block->hWnd, GWL_STYLE, LONG(style));
    block->bStyleGuard = guard;
}

// The window's own handling of a message with the bars' style bits out of
// its sight.
LRESULT CallOldWithoutBars(tagSkinScrollBlock* block, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Without the bits, the old procedure's default frame handling neither reserves room for nor
    // paints the system's bars. The bits go back afterwards so that style reads made by the owner
    // still see them.
    SetBarStyle(block, false);
    LRESULT result = CallOld(block, msg, wParam, lParam);
    SetBarStyle(block, true);
    return result;
}

void RecalcFrame(HWND window)
{
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE, so OnNcCalcSize re-reserves the bars'
    // room; position, size, z-order and activation stay unchanged.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

struct tagBarPlaces {
    RECT vertical{}, horizontal{}, sizeBox{};
};

// Where the bars lie, in screen coordinates.
tagBarPlaces BarPlaces(const tagSkinScrollBlock* block)
{
    RECT client;
    GetClientRect(block->hWnd, &client);
    // Client corners are mapped to the screen because hit-test and mouse-down points arrive in
    // screen coordinates.
    MapWindowPoints(block->hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    tagBarPlaces places;
    // OnNcCalcSize trimmed the client by kThickness, so each bar sits just outside the client
    // edge. The horizontal bar spans only the client width; the size box fills the corner under
    // the vertical bar.
    places.vertical = block->bLeftBar ? RECT{client.left - kThickness, client.top, client.left, client.bottom}
                                      : RECT{client.right, client.top, client.right + kThickness, client.bottom};
    places.horizontal = {client.left, client.bottom, client.right, client.bottom + kThickness};
    places.sizeBox = {places.vertical.left, client.bottom, places.vertical.right, client.bottom + kThickness};
    return places;
}

RECT BarPlace(const tagSkinScrollBlock* block, int bar)
{
    tagBarPlaces places = BarPlaces(block);
    return bar == kBarVertical ? places.vertical : places.horizontal;
}

// ---------------------------------------------------------------------------
// Painting

class CPictureSource {
public:
    // A 32-bit picture is blended through its alpha channel; any other depth, or a failed
    // GetObjectA, is copied.
    explicit CPictureSource(HBITMAP picture) : m_Source(picture)
    {
        BITMAP info{};
        m_bAlpha = GetObjectA(picture, sizeof(info), &info) != 0 && info.bmBitsPixel == 32;
    }
    // The source part stretched over the target.
    void Draw(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy) const
    {
        // An empty target is skipped, e.g. a thumb's middle when the thumb is no longer than two
        // caps, or an arrow squeezed to nothing.
        if (cx <= 0 || cy <= 0) return;
        if (m_bAlpha) {
            // AC_SRC_ALPHA makes AlphaBlend use each pixel's alpha, which it expects premultiplied
            // into the colours.
            BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            AlphaBlend(dc, x, y, cx, cy, m_Source, sx, sy, scx, scy, blend);
        } else {
            // COLORONCOLOR stretches by dropping or repeating pixels, without blending neighbours.
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, x, y, cx, cy, m_Source, sx, sy, scx, scy, SRCCOPY);
        }
    }

private:
    CBitmapSourceDC m_Source;
    bool m_bAlpha = false;
};

int ArrowState(const tagSkinScrollBlock* block, int part)
{
    const CSkinScrollBarModel& m = block->model;
    // Bit 1 marks the first arrow disabled and bit 2 the second; a disabled arrow gets state 0
    // whatever the pointer does.
    if ((m.GetArrowFlags(BarOf(part)) & ((part & 0x0F) == PART_FIRST_ARROW ? 1u : 2u)) != 0) return 0;
    // A pressed arrow looks pressed only while the pointer is still over it; OnTrackingMouseMove
    // keeps the hot part at the pressed part or none.
    if (m.m_bTracking && m.m_nPressedPart == part) return m.m_nHotPart == part ? 2 : 0;
    return m.m_nHotPart == part ? 1 : 0;
}

int ThumbState(const tagSkinScrollBlock* block, int bar)
{
    const CSkinScrollBarModel& m = block->model;
    int thumb = PART_THUMB | FlagOf(bar);
    // A pressed thumb stays in state 2 even when the pointer leaves it during a drag.
    if (m.m_bTracking && m.m_nPressedPart == thumb) return 2;
    return m.m_nHotPart == thumb ? 1 : 0;
}

void DrawThumb(const CPictureSource& picture, HDC dc, int bar, const RECT& place, const tagBarGeometry& g, int state)
{
    bool vertical = bar == kBarVertical;
    // Example: a pressed vertical thumb 40 long at 100 has sy 2 × 19 = 38. Its caps cover 100–104
    // and 136–140, the middle 104–136 is stretched from 8 source rows, and since 40 > 24 the grip
    // goes at 100 + (40 − 16) / 2 = 112.
    int sy = (vertical ? 0 : kAcrossRow) + state * kPitch;
    int start = g.nThumbStart, length = g.nThumbLength;
    if (vertical) {
        picture.Draw(dc, place.left, start, kCell, kCap, kThumbColumn, sy, kCell, kCap);
        picture.Draw(dc, place.left, start + kCap, kCell, length - 2 * kCap, kThumbColumn, sy + kCap, kCell, kMiddle);
        picture.Draw(dc, place.left, start + length - kCap, kCell, kCap, kThumbColumn, sy + kCell - kCap, kCell, kCap);
        if (length > kGripAbove)
            picture.Draw(dc, place.left, start + (length - kCell) / 2, kCell, kCell, kGripColumn, sy, kCell, kCell);
    } else {
        picture.Draw(dc, start, place.top, kCap, kCell, kThumbColumn, sy, kCap, kCell);
        picture.Draw(dc, start + kCap, place.top, length - 2 * kCap, kCell, kThumbColumn + kCap, sy, kMiddle, kCell);
        picture.Draw(dc, start + length - kCap, place.top, kCap, kCell, kThumbColumn + kCap + kMiddle, sy, kCap, kCell);
        if (length > kGripAbove)
            picture.Draw(dc, start + (length - kCell) / 2, place.top, kCell, kCell, kGripColumn, sy, kCell, kCell);
    }
}

// One bar at `place` (coordinates of dc): the track with the thumb cut out
// of it, the thumb, both arrows.
void DrawBar(const tagSkinScrollBlock* block, HDC dc, int bar, const RECT& place)
{
    const CSkinScrollBarModel& m = block->model;
    CPictureSource picture(block->hPicture);
    bool vertical = bar == kBarVertical;
    // The geometry comes in the same coordinates as place, so all the drawing below uses the
    // model's positions directly.
    tagBarGeometry g = m.Geometry(bar, ToModel(place));
    // Both arrows disabled hides the thumb even when the geometry has one, leaving only track and
    // arrows.
    bool thumb = g.HasThumb() && m.GetArrowFlags(bar) != kArrowsDisabled;

    RECT track = vertical ? RECT{place.left, g.nTrackStart, place.right, g.nTrackEnd}
                          : RECT{g.nTrackStart, place.top, g.nTrackEnd, place.bottom};
    // The thumb is cut out only for the track fill. Restoring the DC right after lets the thumb
    // and arrows draw over that area.
    int saved = SaveDC(dc);
    if (thumb) {
        if (vertical) ExcludeClipRect(dc, place.left, g.nThumbStart, place.right, g.nThumbStart + g.nThumbLength);
        else ExcludeClipRect(dc, g.nThumbStart, place.top, g.nThumbStart + g.nThumbLength, place.bottom);
    }
    // One kCell square of track is stretched over the whole track length.
    picture.Draw(dc, track.left, track.top, track.right - track.left, track.bottom - track.top, kTrackColumn,
                 vertical ? 0 : kAcrossRow, kCell, kCell);
    RestoreDC(dc, saved);
    if (thumb) DrawThumb(picture, dc, bar, place, g, ThumbState(block, bar));

    int flag = FlagOf(bar), row = vertical ? 0 : kAcrossRow;
    int first = ArrowState(block, PART_FIRST_ARROW | flag), second = ArrowState(block, PART_SECOND_ARROW | flag);
    if (vertical) {
        // Each arrow cell is stretched from the bar's end to the track's end, so when Geometry
        // collapses a short track to its midpoint each arrow takes half the bar.
        picture.Draw(dc, place.left, place.top, kCell, g.nTrackStart - place.top, 0, row + first * kPitch, kCell, kCell);
        picture.Draw(dc, place.left, g.nTrackEnd, kCell, place.bottom - g.nTrackEnd, kPitch, row + second * kPitch, kCell, kCell);
    } else {
        picture.Draw(dc, place.left, place.top, g.nTrackStart - place.left, kCell, 0, row + first * kPitch, kCell, kCell);
        picture.Draw(dc, g.nTrackEnd, place.top, place.right - g.nTrackEnd, kCell, kPitch, row + second * kPitch, kCell, kCell);
    }
}

// The shown bars (and the size box between two) on the window's frame,
// each through an off-screen bitmap.
void PaintBars(tagSkinScrollBlock* block)
{
    // Without a picture or on a hidden window nothing is drawn.
    if (block->hPicture == nullptr || !IsWindowVisible(block->hWnd)) return;
    RECT window;
    GetWindowRect(block->hWnd, &window);
    tagBarPlaces places = BarPlaces(block);
    HDC dc = GetWindowDC(block->hWnd);
    // Each area is drawn into its own bitmap and copied in one blit, so the window DC never shows
    // half-drawn parts.
    auto paint = [&](RECT place, auto&& draw) {
        int cx = place.right - place.left, cy = place.bottom - place.top;
        if (cx <= 0 || cy <= 0) return;
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, cx, cy);
        HGDIOBJ old = SelectObject(memory, bitmap);
        // The viewport shift lets DrawBar draw in screen coordinates, which land at the bitmap's
        // origin.
        SetViewportOrgEx(memory, -place.left, -place.top, nullptr);
        draw(memory, place);
        SetViewportOrgEx(memory, 0, 0, nullptr);
        // The window DC's origin is the window rectangle's top-left, hence the subtraction.
        BitBlt(dc, place.left - window.left, place.top - window.top, cx, cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    };
    for (int bar : {kBarVertical, kBarHorizontal}) {
        if (!block->model.IsShown(bar)) continue;
        paint(bar == kBarVertical ? places.vertical : places.horizontal,
              [&](HDC memory, const RECT& place) { DrawBar(block, memory, bar, place); });
    }
    // The size box is only shown, and painted white, when both bars are shown.
    if (block->model.IsShown(kBarVertical) && block->model.IsShown(kBarHorizontal))
        paint(places.sizeBox, [](HDC memory, const RECT& place) {
            FillRect(memory, &place, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        });
    ReleaseDC(block->hWnd, dc);
}

// ---------------------------------------------------------------------------
// Messages

void SendScroll(tagSkinScrollBlock* block, int bar, int code, int position = 0)
{
    // WM_VSCROLL/WM_HSCROLL carry the position in a 16-bit word, so larger positions are cut.
    // lParam 0 is what the window gets from its own standard bars.
    SendMessageA(block->hWnd, bar == kBarVertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, WORD(position)), 0);
}

LRESULT OnNcCalcSize(tagSkinScrollBlock* block, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CallOldWithoutBars(block, WM_NCCALCSIZE, wParam, lParam);
    // For a nonzero wParam the first rectangle of NCCALCSIZE_PARAMS holds the new client area
    // after the old procedure has run; otherwise lParam is that rectangle itself.
    RECT& client = wParam != 0 ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
    // A side is trimmed only when the client is wider than one thickness along it, so a tiny
    // window keeps a nonempty client.
    if (block->model.IsShown(kBarHorizontal) && client.bottom - client.top > kThickness) client.bottom -= kThickness;
    if (block->model.IsShown(kBarVertical) && client.right - client.left > kThickness) {
        if (block->bLeftBar) client.left += kThickness;
        else client.right -= kThickness;
    }
    return result;
}

LRESULT OnNcHitTest(tagSkinScrollBlock* block, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    tagBarPlaces places = BarPlaces(block);
    bool vertical = block->model.IsShown(kBarVertical), horizontal = block->model.IsShown(kBarHorizontal);
    // The vertical bar is tested before the horizontal one and the size box last; any other point
    // gets the old procedure's answer.
    if (vertical && PtInRect(&places.vertical, point)) return HTVSCROLL;
    if (horizontal && PtInRect(&places.horizontal, point)) return HTHSCROLL;
    if (vertical && horizontal && PtInRect(&places.sizeBox, point)) return HTSIZE;
    return CallOld(block, WM_NCHITTEST, 0, lParam);
}

LRESULT OnNcPaint(tagSkinScrollBlock* block, WPARAM wParam, LPARAM lParam)
{
    // A hidden window keeps its own painting, bits included; PaintBars would draw nothing anyway.
    if (!IsWindowVisible(block->hWnd)) return CallOld(block, WM_NCPAINT, wParam, lParam);
    LRESULT result = CallOldWithoutBars(block, WM_NCPAINT, wParam, lParam);
    PaintBars(block);
    return result;
}

// The part of the bar under a screen point, with the vertical flag.
int PartAt(const tagSkinScrollBlock* block, int bar, POINT point)
{
    // The model answers in bar kind only; the bar's flag is added so pressed and hot parts are
    // unique across both bars.
    int part = block->model.HitTest(bar, ToModel(BarPlace(block, bar)), point.x, point.y);
    return part == PART_NONE ? PART_NONE : part | FlagOf(bar);
}

void SetHotPart(tagSkinScrollBlock* block, int part)
{
    // Repainting only on change keeps ordinary mouse moves from redrawing the bars.
    if (block->model.m_nHotPart == part) return;
    block->model.m_nHotPart = part;
    PaintBars(block);
}

LRESULT OnNcMouseMove(tagSkinScrollBlock* block, WPARAM wParam, LPARAM lParam)
{
    // While a part is held the mouse is captured, so no leave notification is requested.
    if (!block->bLeaveTracking && !block->model.m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, block->hWnd, 0};
        block->bLeaveTracking = TrackMouseEvent(&track) != FALSE;
    }
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Entering the size box clears any hot part. Other non-client areas leave it to the leave
    // notification.
    if (wParam == HTSIZE) SetHotPart(block, PART_NONE);
    int bar = wParam == HTVSCROLL ? kBarVertical : (wParam == HTHSCROLL ? kBarHorizontal : -1);
    // A bar that cannot scroll keeps its current hot part, so it never lights up.
    if (bar >= 0 && block->model.IsScrollable(bar)) SetHotPart(block, PartAt(block, bar, point));
    return CallOld(block, WM_NCMOUSEMOVE, wParam, lParam);
}

LRESULT OnNcMouseLeave(tagSkinScrollBlock* block)
{
    block->bLeaveTracking = false;
    if (!block->model.m_bTracking) SetHotPart(block, PART_NONE);
    return CallOld(block, WM_NCMOUSELEAVE, 0, 0);
}

LRESULT OnNcLButtonDown(tagSkinScrollBlock* block, WPARAM wParam, LPARAM lParam)
{
    int bar = wParam == HTVSCROLL ? kBarVertical : (wParam == HTHSCROLL ? kBarHorizontal : -1);
    // Only presses on the bars themselves are handled; the size box and other frame parts go to
    // the old procedure.
    if (bar < 0) return CallOld(block, WM_NCLBUTTONDOWN, wParam, lParam);
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CSkinScrollBarModel& m = block->model;
    int part = m.IsScrollable(bar) ? PartAt(block, bar, point) : PART_NONE;
    // A press on a bar that cannot scroll, or on a dead part, is swallowed so the old procedure
    // does not start its own bar tracking.
    if (part == PART_NONE) return 0;
    switch (part & 0x0F) {
    case PART_FIRST_ARROW: m.m_nRepeatCommand = SB_LINEUP; break;
    case PART_SECOND_ARROW: m.m_nRepeatCommand = SB_LINEDOWN; break;
    case PART_PAGE_BEFORE: m.m_nRepeatCommand = SB_PAGEUP; break;
    case PART_PAGE_AFTER: m.m_nRepeatCommand = SB_PAGEDOWN; break;
    // The thumb: the drag starts from the current position, and the offset keeps the grabbed point
    // under the pointer. Example: thumb at 112, press at 120, offset 8.
    default: {
        tagBarGeometry g = m.Geometry(bar, ToModel(BarPlace(block, bar)));
        m.m_nTrackPos = m.GetInfo(bar).nPos;
        m.m_nDragOffset = (bar == kBarVertical ? point.y : point.x) - g.nThumbStart;
        m.m_nRepeatCommand = -1;
        break;
    }
    }
    if (m.m_nRepeatCommand >= 0) {
        // Arrows and page areas scroll once at the press, then repeat through the timers.
        SendScroll(block, bar, m.m_nRepeatCommand);
        SetTimer(block->hWnd, kSkinScrollBarFirstRepeat, kFirstRepeatMs, nullptr);
    }
    m.m_nPressedPart = m.m_nHotPart = part;
    m.m_bTracking = true;
    block->ptLast = point;
    PaintBars(block);
    // After capture the button's moves and release arrive as client WM_MOUSEMOVE and WM_LBUTTONUP,
    // which the procedure routes to the tracking handlers.
    SetCapture(block->hWnd);
    return 0;
}

LRESULT OnTrackingMouseMove(tagSkinScrollBlock* block, WPARAM wParam, LPARAM lParam)
{
    CSkinScrollBarModel& m = block->model;
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Captured messages carry client coordinates; the model and ptLast use screen ones.
    ClientToScreen(block->hWnd, &point);
    block->ptLast = point;
    int bar = BarOf(m.m_nPressedPart);
    if ((m.m_nPressedPart & 0x0F) != PART_THUMB) {
        // The hot part equals the pressed part only while the pointer is over it; OnTimer repeats
        // only in that case.
        SetHotPart(block, PartAt(block, bar, point) == m.m_nPressedPart ? m.m_nPressedPart : PART_NONE);
        return 0;
    }
    // Moves without the left button do not drag the thumb.
    if ((wParam & MK_LBUTTON) == 0) return 0;
    tagRect place = ToModel(BarPlace(block, bar));
    bool vertical = bar == kBarVertical;
    // Beyond kDragReach across the bar the move is ignored, leaving the last drag position in
    // place.
    if (!CSkinScrollBarModel::WithinDragReach(bar, place, vertical ? point.x : point.y)) return 0;
    int position = m.DragPosition(bar, place, vertical ? point.y : point.x, m.m_nDragOffset);
    if (position == m.GetInfo(bar).nPos) return 0;
    m.m_nTrackPos = position;
    // A rich edit control is sent SB_THUMBPOSITION while dragging; any other window gets
    // SB_THUMBTRACK.
    SendScroll(block, bar, block->bRichEdit ? SB_THUMBPOSITION : SB_THUMBTRACK, position);
    return 0;
}

void StopRepeating(tagSkinScrollBlock* block)
{
    KillTimer(block->hWnd, kSkinScrollBarFirstRepeat);
    KillTimer(block->hWnd, kSkinScrollBarRepeat);
}

LRESULT OnTrackingButtonUp(tagSkinScrollBlock* block, LPARAM lParam)
{
    CSkinScrollBarModel& m = block->model;
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(block->hWnd, &point);
    // ReleaseCapture sends WM_CAPTURECHANGED at once; bEnding keeps OnCaptureLost from ending the
    // press before the final messages below.
    block->bEnding = true;
    ReleaseCapture();
    block->bEnding = false;
    int bar = BarOf(m.m_nPressedPart);
    if ((m.m_nPressedPart & 0x0F) == PART_THUMB) {
        // The drag's last position is committed before SB_ENDSCROLL, and the hot part is
        // recomputed at the release point.
        SendScroll(block, bar, SB_THUMBPOSITION, m.m_nTrackPos);
        SendScroll(block, bar, SB_ENDSCROLL);
        m.m_nHotPart = PartAt(block, bar, point);
    } else {
        StopRepeating(block);
        SendScroll(block, bar, SB_ENDSCROLL);
    }
    m.m_bTracking = false;
    m.m_nPressedPart = PART_NONE;
    PaintBars(block);
    return 0;
}

// The capture went elsewhere (a dialog, another window) while a part was
// held: the press ends without another scroll.
void OnCaptureLost(tagSkinScrollBlock* block)
{
    // A release in progress sets bEnding and finishes the press itself; without a press there is
    // nothing to end.
    if (!block->model.m_bTracking || block->bEnding) return;
    StopRepeating(block);
    block->model.m_bTracking = false;
    block->model.m_nPressedPart = block->model.m_nHotPart = PART_NONE;
    PaintBars(block);
}

LRESULT OnTimer(tagSkinScrollBlock* block, WPARAM id, LPARAM callback)
{
    CSkinScrollBarModel& m = block->model;
    if (id == kSkinScrollBarFirstRepeat) {
        // The one-shot first-repeat timer hands over to the faster repeat timer.
        KillTimer(block->hWnd, kSkinScrollBarFirstRepeat);
        SetTimer(block->hWnd, kSkinScrollBarRepeat, kRepeatMs, nullptr);
        return 0;
    }
    // Timer ids that are not the bars' own reach the window unchanged.
    if (id != kSkinScrollBarRepeat) return CallOld(block, WM_TIMER, id, callback);
    int bar = BarOf(m.m_nPressedPart), part = m.m_nPressedPart & 0x0F;
    bool vertical = bar == kBarVertical;
    // The repeat timer scrolls only while an arrow or page part is held with the pointer over it.
    // A page area also stops once the thumb has reached the pointer. Otherwise the timer is killed
    // and does not resume when the pointer comes back.
    bool repeat = m.m_bTracking && m.m_nRepeatCommand >= 0 && m.m_nPressedPart == m.m_nHotPart &&
                  m.PageRepeats(bar, ToModel(BarPlace(block, bar)), part, vertical ? block->ptLast.y : block->ptLast.x);
    if (repeat) SendScroll(block, bar, m.m_nRepeatCommand);
    else KillTimer(block->hWnd, kSkinScrollBarRepeat);
    return 0;
}

LRESULT OnStyleChanged(tagSkinScrollBlock* block, WPARAM wParam, LPARAM lParam)
{
    // Only an outside change of the extended style is checked, and only a flip of the
    // left-scroll-bar flag moves the bars.
    if (!block->bStyleGuard && wParam == WPARAM(GWL_EXSTYLE)) {
        bool left = (reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew & WS_EX_LEFTSCROLLBAR) != 0;
        if (left != block->bLeftBar) {
            block->bLeftBar = left;
            RecalcFrame(block->hWnd);
        }
    }
    return CallOld(block, WM_STYLECHANGED, wParam, lParam);
}

// The double-click cases use this to swallow double-clicks on the bars and the size box.
bool IsBarHit(WPARAM hit) { return hit == HTVSCROLL || hit == HTHSCROLL || hit == HTSIZE; }

void ApplySetInfo(tagSkinScrollBlock* block, const tagSetInfoResult& result)
{
    // Frame recalculation sends WM_NCCALCSIZE anew; a plain repaint is enough only when the frame
    // is unchanged.
    if (result.bStyleChanged) SetBarStyle(block, true);
    if (result.bRecalcFrame) RecalcFrame(block->hWnd);
    else if (result.bRedraw) PaintBars(block);
}

}  // namespace

extern "C" {

SKINUI_API BOOL SkinScrollBarAttach(HWND window, HBITMAP picture)
{
    // A window already carrying the property is refused, so one window never gets two blocks.
    if (!IsWindow(window) || BlockOf(window) != nullptr) return FALSE;
    if (picture == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto* block = new (std::nothrow) tagSkinScrollBlock;
    if (block == nullptr) return FALSE;
    block->hWnd = window;
    block->hPicture = picture;
    DWORD style = DWORD(GetWindowLongA(window, GWL_STYLE));
    // Only bars whose style bits are set are taken over, with the system's current range, page and
    // position, and start out shown.
    for (int bar : {kBarHorizontal, kBarVertical}) {
        if ((style & StyleOf(bar)) == 0) continue;
        SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(window, bar == kBarVertical ? SB_VERT : SB_HORZ, &info);
        block->model.Attach(bar, {sizeof(tagScrollInfo), 0, info.nMin, info.nMax, info.nPage, info.nPos, info.nTrackPos},
                            true);
    }
    block->bLeftBar = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
    char className[32] = {};
    GetClassNameA(window, className, sizeof(className));
    // The class name buffer holds 31 characters, enough for the two rich edit names compared.
    block->bRichEdit = lstrcmpiA(className, "RichEdit20A") == 0 || lstrcmpiA(className, "RichEdit20W") == 0;
    // The property is set before the procedure is swapped, so the new procedure finds the block
    // from its first message. On failure nothing has been changed yet.
    if (!SetPropA(window, kSkinScrollBarProperty, block)) {
        delete block;
        return FALSE;
    }
    block->pfnOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinScrollBarWndProc)));
    // Recalculating the frame now lets the new procedure reserve the bars' room and paint them.
    RecalcFrame(window);
    return TRUE;
}

SKINUI_API BOOL SkinScrollBarDetach(HWND window)
{
    tagSkinScrollBlock* block = BlockOf(window);
    if (block == nullptr) return FALSE;
    // The old procedure goes back first and the property goes next; after that any late call to
    // SkinScrollBarWndProc falls to DefWindowProcA.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(block->pfnOldProc));
    RemovePropA(window, kSkinScrollBarProperty);
    StopRepeating(block);
    // The system's bars take over the state.
    for (int bar : {kBarVertical, kBarHorizontal}) {
        // Only shown bars are handed back, their disabled arrows included; the window's style
        // still carries their bits.
        if (!block->model.IsShown(bar)) continue;
        const tagScrollInfo& state = block->model.GetInfo(bar);
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, state.nMin, state.nMax, state.nPage, state.nPos, 0};
        int which = bar == kBarVertical ? SB_VERT : SB_HORZ;
        SetScrollInfo(window, which, &info, TRUE);
        EnableScrollBar(window, which, block->model.GetArrowFlags(bar));
    }
    // The window no longer refers to the block, so freeing it is the last step.
    delete block;
    return TRUE;
}

SKINUI_API int SkinScrollBarSetInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw)
{
    tagSkinScrollBlock* block = BlockOf(window);
    if (block == nullptr || info == nullptr || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    int which = bar == SB_VERT ? kBarVertical : kBarHorizontal;
    tagScrollInfo given{info->cbSize, info->fMask, info->nMin, info->nMax, info->nPage, info->nPos, info->nTrackPos};
    // Visibility is passed so the model asks for a repaint only when it would be seen.
    tagSetInfoResult result = block->model.SetInfo(which, given, redraw != FALSE, IsWindowVisible(window) != FALSE);
    ApplySetInfo(block, result);
    return result.nPosition;
}

SKINUI_API int SkinScrollBarSetPos(HWND window, int bar, int position, BOOL redraw)
{
    tagSkinScrollBlock* block = BlockOf(window);
    if (block == nullptr || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    // No clamping, no show or hide and no arrow update happen here, unlike SkinScrollBarSetInfo.
    int previous = block->model.SetPos(bar == SB_VERT ? kBarVertical : kBarHorizontal, position);
    if (redraw) PaintBars(block);
    return previous;
}

SKINUI_API int SkinScrollBarGetTrackPos(HWND window, int bar)
{
    tagSkinScrollBlock* block = BlockOf(window);
    if (block == nullptr || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    int which = bar == SB_VERT ? kBarVertical : kBarHorizontal;
    const CSkinScrollBarModel& m = block->model;
    // The drag position is returned only while this bar's own thumb is held.
    bool dragging = m.m_bTracking && m.m_nPressedPart == (PART_THUMB | FlagOf(which));
    return dragging ? m.m_nTrackPos : m.GetInfo(which).nPos;
}

SKINUI_API BOOL SkinScrollBarGetInfo(HWND window, int bar, SCROLLINFO* info)
{
    tagSkinScrollBlock* block = BlockOf(window);
    if (block == nullptr || info == nullptr || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    const tagScrollInfo& state = block->model.GetInfo(bar == SB_VERT ? kBarVertical : kBarHorizontal);
    *info = {sizeof(SCROLLINFO), SIF_ALL, state.nMin, state.nMax, state.nPage, state.nPos, SkinScrollBarGetTrackPos(window, bar)};
    return TRUE;
}

SKINUI_API LRESULT CALLBACK SkinScrollBarWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    tagSkinScrollBlock* block = BlockOf(window);
    // After detach removes the property, stray messages go to the default procedure.
    if (block == nullptr) return DefWindowProcA(window, msg, wParam, lParam);
    // The press state is read once, before any handler can change it.
    bool tracking = block->model.m_bTracking;
    switch (msg) {
    case WM_NCCALCSIZE: return OnNcCalcSize(block, wParam, lParam);
    case WM_NCHITTEST: return OnNcHitTest(block, lParam);
    case WM_NCPAINT: return OnNcPaint(block, wParam, lParam);
    case WM_NCMOUSEMOVE: return OnNcMouseMove(block, wParam, lParam);
    case WM_NCMOUSELEAVE: return OnNcMouseLeave(block);
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(block, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
    // Double-clicks on the bars or the size box are swallowed so the old procedure does not handle
    // them as clicks on its own bars.
    case WM_NCRBUTTONDBLCLK: return IsBarHit(wParam) ? 0 : CallOld(block, msg, wParam, lParam);
    case WM_MOUSEMOVE: return tracking ? OnTrackingMouseMove(block, wParam, lParam) : CallOld(block, msg, wParam, lParam);
    case WM_LBUTTONUP: return tracking ? OnTrackingButtonUp(block, lParam) : CallOld(block, msg, wParam, lParam);
    // The press ends first, then the window sees the capture change as usual.
    case WM_CAPTURECHANGED: OnCaptureLost(block); return CallOld(block, msg, wParam, lParam);
    case WM_TIMER: return OnTimer(block, wParam, lParam);
    case WM_STYLECHANGED: return OnStyleChanged(block, wParam, lParam);
    case WM_NCDESTROY: {
        // The old procedure handles destruction first; detach then hands the state back and frees
        // the block.
        LRESULT result = CallOld(block, msg, wParam, lParam);
        SkinScrollBarDetach(window);
        return result;
    }
    default: return CallOld(block, msg, wParam, lParam);
    }
}

}  // extern "C"
