/*
 * Shows a layered popup grid of faces drawn from one image. CreateExpressionWnd makes the modeless
 * window once, and ShowExpressionWnd sizes it to the image and gives it the focus. Mouse moves
 * track the hovered cell, and a left click sends its index to the owner with WM_EXPRESSION_CHOSEN
 * and then closes the window; losing the focus closes it too. A 100 ms timer repaints, and each
 * paint passes the image, with a black frame on the hovered cell, to UpdateLayeredWindow. A
 * process-wide counter tracks how many picker objects exist.
 */
#include "Expression.h"

#include "FramekitIds.h"
#include "ModuleFolders.h"
#include "SenderWindow.h"
#include "WindowMessages.h"

#include <array>
#include <atomic>
#include <cstdio>

namespace {

constexpr UINT_PTR kRepaintTimer = 100;
// The grid has 27-pixel cells starting 7 pixels in, 10 columns by 6 rows, one cell per entry of
// the sixty-entry table.
constexpr int kCell = 27, kOrigin = 7, kColumns = 10, kRows = 6;

// Counts CExpression objects: the constructor adds one and the destructor takes one away.
std::atomic<int> g_livePickers{0};

// The sixty codes "/:01" to "/:60", built by the compiler.
constexpr std::array<tagExpressionItem, EXPRESSION_COUNT> MakeFaceTable()
{
    std::array<tagExpressionItem, EXPRESSION_COUNT> table{};
    for (int i = 0; i < EXPRESSION_COUNT; ++i) {
        table[size_t(i)].wLength = 4;
        table[size_t(i)].szCode[0] = '/';
        table[size_t(i)].szCode[1] = ':';
        // These are the two digits of i + 1: i = 0 gives "01" and i = 59 gives "60". wLength gives
        // the code's length.
        table[size_t(i)].szCode[2] = char('0' + (i + 1) / 10);
        table[size_t(i)].szCode[3] = char('0' + (i + 1) % 10);
    }
    return table;
}
constexpr std::array<tagExpressionItem, EXPRESSION_COUNT> kFaceTable = MakeFaceTable();

}  // namespace

CExpression::CExpression() : CDialog(IDD_EXPRESSION)
{
    ++g_livePickers;
}

CExpression::~CExpression()
{
    // Setting m_closing first makes any Close reached while DropWindow runs return at once.
    m_closing = true;
    DropWindow();
    --g_livePickers;
}

int CExpression::LiveCount()
{
    return g_livePickers;
}

WORD CExpression::HitTest(int x, int y)
{
    // Truncating division, taken unsigned: left of or above the grid counts
    // as past the last column or row, and both are limited.
    WORD column = WORD((x - kOrigin) / kCell), row = WORD((y - kOrigin) / kCell);
    // For example, x = 100 gives (100 - 7) / 27 = 3, column 3. x = 0 gives -7 / 27 = 0 by
    // truncation, still column 0. x = -30 gives -1, which becomes 65535 as a WORD and is clamped
    // to column 9.
    if (column > kColumns - 1) column = kColumns - 1;
    if (row > kRows - 1) row = kRows - 1;
    // Row 5, column 9 gives 59, the last item, so the result is always below kColumns * kRows.
    return WORD(row * kColumns + column);
}

bool CExpression::CreateExpressionWnd(CWnd* owner)
{
    // If the window already exists, the owner passed in is ignored.
    if (m_hWnd != nullptr) return true;
    m_pOwner = owner;
    m_closing = false;
    // The template is this library's own (the dialog's module).
    if (!Create(owner != nullptr ? owner->m_hWnd : nullptr)) return false;
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void CExpression::ShowExpressionWnd(int x, int y)
{
    if (m_hWnd == nullptr) return;
    // The window takes the face image's size, not the size of the grid.
    SIZE size = GetExpressionSize();
    ::SetWindowPos(m_hWnd, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOCOPYBITS);
    ::SetFocus(m_hWnd);
}

HWND CExpression::GetExpressionHwnd()
{
    return m_hWnd;
}

SIZE CExpression::GetExpressionSize()
{
    if (m_FaceImage.IsNull()) {
        char path[MAX_PATH];
        // The image is loaded on first need, and each call tries again while it is still null.
        if (ProgramFolderPath("res\\Face\\face.png", path, sizeof(path))) m_FaceImage.LoadFromFile(path);
    }
    return {m_FaceImage.GetWidth(), m_FaceImage.GetHeight()};
}

const tagExpressionItem* CExpression::GetExpressionItem(WORD index)
{
    // Indices from 0 to EXPRESSION_COUNT - 1 map to table entries. EXPRESSION_COUNT itself, which
    // the picker uses for "no cell", gives null.
    return index < EXPRESSION_COUNT ? &kFaceTable[index] : nullptr;
}

BOOL CExpression::OnInitDialog()
{
    ProgramFolderPath("res", m_szResDir, sizeof(m_szResDir));
    // The image is loaded before the first paint. Once the layered style is set next, the window
    // shows only what OnPaint hands to UpdateLayeredWindow.
    GetExpressionSize();
    // A new window chooses nothing until the mouse has moved over it.
    m_wHoverItem = EXPRESSION_COUNT;
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, ::GetWindowLongA(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetTimer(kRepaintTimer, 100);
    return TRUE;
}

LRESULT CExpression::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // The coordinates are taken as signed shorts, so points left of or above the client area
    // arrive negative.
    case WM_MOUSEMOVE: OnMouseMove(short(LOWORD(lParam)), short(HIWORD(lParam))); return 0;
    case WM_LBUTTONDOWN: OnLeftButtonDown(); return 0;
    // Any loss of focus closes the picker, including one caused by the owner's handler after a
    // click.
    case WM_KILLFOCUS: Close(); return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

void CExpression::OnTimer(UINT_PTR id)
{
    if (id == kRepaintTimer) Invalidate(false);
    else CDialog::OnTimer(id);
}

void CExpression::OnMouseMove(int x, int y)
{
    WORD hover = HitTest(x, y);
    // The window is repainted only when the hovered cell changes.
    if (hover == m_wHoverItem) return;
    m_wHoverItem = hover;
    Invalidate(false);
}

void CExpression::OnLeftButtonDown()
{
    // Before the first mouse move m_wHoverItem is EXPRESSION_COUNT, so a click does nothing.
    if (m_wHoverItem >= EXPRESSION_COUNT || m_pOwner == nullptr) return;
    WORD chosen = m_wHoverItem;
    // The handle is saved before the send, so the check afterwards reads no member of a picker
    // that may have been released.
    HWND self = m_hWnd;
    // The message is sent synchronously, with the index in both parameters.
    m_pOwner->SendMessage(WM_EXPRESSION_CHOSEN, chosen, chosen);
    // The owner's handler may have moved the focus and closed the window
    // already, or released the picker with it.
    if (IsStillSender(self, this)) Close();
}

void CExpression::Close()
{
    // Entered again from the destruction it starts (the owner takes the
    // focus back while the window goes): the second call does nothing.
    if (m_closing || m_hWnd == nullptr) return;
    m_closing = true;
    KillTimer(kRepaintTimer);
    DestroyWindow();
    // The flag is cleared after DestroyWindow returns; CreateExpressionWnd clears it again as
    // well.
    m_closing = false;
}

void CExpression::OnPaint()
{
    // BeginPaint and EndPaint only validate the update region; the drawing itself goes through
    // UpdateLayeredWindow below.
    PAINTSTRUCT paint;
    ::BeginPaint(m_hWnd, &paint);
    ::EndPaint(m_hWnd, &paint);
    RECT window = GetWindowRect();
    SIZE size{window.right - window.left, window.bottom - window.top};
    if (size.cx <= 0 || size.cy <= 0 || m_FaceImage.IsNull()) return;
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, so row y starts at pixel y * width, as the frame
    // code assumes. At 32 bits per pixel each pixel is one uint32_t that includes alpha.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP image = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = ::SelectObject(memory, image);
    m_FaceImage.Draw(memory, 0, 0);
    if (m_wHoverItem < EXPRESSION_COUNT) {
        // The frame is opaque black: written straight into the pixels, alpha included.
        auto* pixels = static_cast<uint32_t*>(bits);
        // For example, item 23 is row 2, column 3: left = 3 * 27 + 7 = 88 and top = 2 * 27 + 7 =
        // 61. The frame is 25 by 26 pixels, so right is 112 and bottom is 86.
        int left = (m_wHoverItem % kColumns) * kCell + kOrigin, top = (m_wHoverItem / kColumns) * kCell + kOrigin;
        int right = left + 25 - 1, bottom = top + 26 - 1;
        for (int x = left; x <= right; ++x)
            for (int y : {top, bottom})
                if (x < size.cx && y < size.cy) pixels[size_t(y) * size.cx + x] = 0xFF000000u;
        for (int y = top; y <= bottom; ++y)
            for (int x : {left, right})
                if (x < size.cx && y < size.cy) pixels[size_t(y) * size.cx + x] = 0xFF000000u;
    }
    // The bitmap is placed at the window's screen position.
    POINT source{0, 0}, at{window.left, window.top};
    // Constant alpha is full and AC_SRC_ALPHA is set, so each pixel's own alpha decides how
    // transparent it is.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(m_hWnd, screen, &at, &size, memory, &source, 0, &blend, ULW_ALPHA);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(image);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}
