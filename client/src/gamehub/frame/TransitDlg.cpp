/*
 * Runs the status window. CTransitStatus decides whether ShowStatus must create the window and
 * restart the cancel timer, and the dialog does the window work. Each update composes background,
 * the current 40-pixel animation frame and the text into one 32-bit picture and hands it to
 * UpdateLayeredWindow. The animation timer advances the frame. The cancel timer, Escape and the
 * cancel button all post IDM_TRANSIT_CANCEL to the kept owner, which closes the window through
 * HideStatus.
 */
#include "TransitDlg.h"

#include "Bitmap.h"
#include "ShellDialogIds.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "WinApp.h"

#include "Font.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr UINT_PTR IDT_ANIMATION = 1;
constexpr UINT_PTR IDT_CANCEL = 2;

constexpr POINT kFrameAt{26, 22};
constexpr RECT kTextBox{100, 35, 300, 50};
constexpr int kTextHeight = 13;  // 10 points

// White text in 10-point 宋体 laid over premultiplied pixels: drawn by GDI
// into a mask (its coverage in the colour channels) and blended in with that
// coverage as alpha, so that the strokes keep their edges on the layered
// window, where GDI's own text would come out transparent.
void DrawWhiteText(uint32_t* pixels, int cx, int cy, const std::string& text)
{
    CBitmap mask;
    void* bits = nullptr;
    if (text.empty() || !mask.CreateSection(cx, cy, &bits)) return;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, mask.GetSafeHandle());
    CFont font;
    font.CreateFont(kTextHeight, "宋体", FW_NORMAL, false);
    HGDIOBJ oldFont = SelectObject(dc, font.GetSafeHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT box = kTextBox;
    DrawTextA(dc, text.c_str(), -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // GDI may batch its drawing; the flush makes sure the text is in the mask's bits before they
    // are read.
    GdiFlush();
    const auto* coverage = static_cast<const uint32_t*>(bits);
    // Only the text box, clipped to the picture, is read back. The strongest channel of the mask
    // gives the coverage a, and every channel, alpha included, becomes a + p*(255-a)/255, which is
    // white at coverage a over what lies below. Example: a = 128 over a channel of 100 gives 128 +
    // 12700/255 = 128 + 49 = 177; a = 255 gives 255.
    for (int y = std::max(0, int(kTextBox.top)); y < std::min(cy, int(kTextBox.bottom)); ++y)
        for (int x = std::max(0, int(kTextBox.left)); x < std::min(cx, int(kTextBox.right)); ++x) {
            uint32_t c = coverage[size_t(y) * cx + x];
            uint32_t a = std::max({c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF});
            // Where the mask has no coverage, the pixel stays as it was.
            if (a == 0) continue;
            uint32_t& p = pixels[size_t(y) * cx + x];
            auto blend = [&](int shift) { return (a + (((p >> shift) & 0xFF) * (255 - a)) / 255) << shift; };
            p = blend(0) | blend(8) | blend(16) | blend(24);
        }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
}

}  // namespace

CTransitDlg::CTransitDlg() : CDialog(IDD_TRANSIT) {}

CTransitDlg::~CTransitDlg()
{
    DropWindow();
}

void CTransitDlg::ShowStatus(HWND owner, const char* text)
{
    tagTransitShow show = m_Status.ShowStatus(owner, text);
    // If Create fails, the state is cleared, so the next ShowStatus tries to create the window
    // again.
    if (show.bCreate && !Create(HubGetMainWindow())) {
        m_Status.Forget();
        return;
    }
    // A new window starts both timers in OnInitDialog. An existing window has its cancel timer set
    // again only for a new owner.
    if (!show.bCreate && show.bStartCancelTimer) SetTimer(IDT_CANCEL, CTransitStatus::kCancelMs);
    // The text is painted; as the window's own text too, it can be read by
    // whoever looks at the window (tests, accessibility tools).
    ::SetWindowTextA(m_hWnd, text != nullptr ? text : "");
    ShowWindow(SW_SHOW);
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    DrawStatus();
}

bool CTransitDlg::HideStatus(HWND owner)
{
    if (!m_Status.HideStatus(owner)) return false;
    // The window may already have gone with its parent; the state is cleared either way.
    if (IsWindow()) {
        KillTimer(IDT_ANIMATION);
        DestroyWindow();
    }
    return true;
}

void CTransitDlg::NotifyCancel()
{
    HWND owner = m_Status.GetOwner();
    // The cancel is posted, not sent, so the owner handles it later from its own queue. An owner
    // that is no longer a window gets nothing.
    if (owner != nullptr && ::IsWindow(owner)) ::PostMessageA(owner, WM_COMMAND, IDM_TRANSIT_CANCEL, 0);
}

BOOL CTransitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The object outlives its windows, so each image is loaded only for the first window.
    if (m_ImageBack.IsNull() && m_ImageBack.LoadFromFile(CSkinAttribute::ResourcePath("\\MainWnd\\Status\\status_dialog.png").c_str()))
        AttachSkinImage(&m_ImageBack, 0, 0);
    if (m_ImageLoading.IsNull() && m_ImageLoading.LoadFromFile(CSkinAttribute::ResourcePath("\\MainWnd\\Status\\loading.png").c_str()))
        AttachSkinImage(&m_ImageLoading, 0, 0);
    LONG_PTR exStyle = GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE);
    SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED | WS_EX_TOPMOST);
    // The window takes the background image's size. Without that image the size is 0, and
    // ComposeImage then draws nothing.
    SetWindowPos(m_hWnd, nullptr, 0, 0, m_ImageBack.GetWidth(), m_ImageBack.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(HubGetMainWindow());
    SetTimer(IDT_ANIMATION, CTransitStatus::kAnimationMs);
    SetTimer(IDT_CANCEL, CTransitStatus::kCancelMs);
    return TRUE;
}

bool CTransitDlg::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_TRANSIT_CANCEL) {
        NotifyCancel();
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

bool CTransitDlg::PreTranslateMessage(MSG* msg)
{
    // Escape asks the owner to cancel and still goes on to the dialog, whose OnCancel does
    // nothing.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) NotifyCancel();
    return CDialog::PreTranslateMessage(msg);
}

void CTransitDlg::OnTimer(UINT_PTR id)
{
    if (id == IDT_ANIMATION) {
        // Every 100 ms the frame offset steps 40 pixels along the strip, and the picture is drawn
        // again.
        m_Status.NextFrame();
        DrawStatus();
    } else if (id == IDT_CANCEL) {
        // The timer is killed first, so the cancel is asked once per start of the timer; a new
        // owner's ShowStatus starts it again.
        KillTimer(IDT_CANCEL);
        NotifyCancel();
    }
}

void CTransitDlg::OnPaint()
{
    // The layered window shows the picture it was given; painting only
    // brings it up to date.
    ValidateRect(m_hWnd, nullptr);
    DrawStatus();
}

void CTransitDlg::OnDestroy()
{
    // Gone with its parent, say: the next ShowStatus makes a new one.
    m_Status.Forget();
}

bool CTransitDlg::ComposeImage(CBitmap& image) const
{
    RECT window = GetWindowRect();
    int cx = window.right - window.left, cy = window.bottom - window.top;
    void* bits = nullptr;
    // A window without size, or a section that cannot be made, gives false, and DrawStatus leaves
    // the window as it was.
    if (cx <= 0 || cy <= 0 || !image.CreateSection(cx, cy, &bits)) return false;
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, image.GetSafeHandle());
    if (!m_ImageBack.IsNull()) m_ImageBack.Draw(memory, 0, 0);
    if (!m_ImageLoading.IsNull())
        m_ImageLoading.Draw(memory, kFrameAt.x, kFrameAt.y, CTransitStatus::kFrameWidth, CTransitStatus::kFrameWidth,
                            m_Status.GetFrameOffset(), 0);
    GdiFlush();
    // The images go through GDI first; the text is then blended straight into the same bits.
    DrawWhiteText(static_cast<uint32_t*>(bits), cx, cy, m_Status.GetText());
    SelectObject(memory, old);
    DeleteDC(memory);
    return true;
}

void CTransitDlg::DrawStatus()
{
    CBitmap image;
    if (!IsWindow() || !ComposeImage(image)) return;
    RECT window = GetWindowRect();
    POINT at{window.left, window.top}, origin{0, 0};
    SIZE size{window.right - window.left, window.bottom - window.top};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, image.GetSafeHandle());
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // Per-pixel alpha at full constant alpha shows the premultiplied picture as it is, at the
    // window's current position.
    UpdateLayeredWindow(m_hWnd, screen, &at, &size, memory, &origin, 0, &blend, ULW_ALPHA);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}
