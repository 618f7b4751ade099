/*
 * Shows a layered tool-window popup over the owner's main window: a stretched veil image, a panel
 * image and two windowless image buttons. It then reports which button was pressed.
 * CreateCityDrift registers the class and creates the popup hidden. ShowCityDrift then sizes it,
 * places the buttons relative to the panel corner and draws it. Each draw composes a new bitmap in
 * ComposeImage and hands it to UpdateLayeredWindow, since a layered window keeps only the picture
 * it was last given. A click hides the popup and posts the answer to the owner.
 */
#include "CityDrift.h"

#include "Bitmap.h"
#include "ShellGeometry.h"
#include "SkinAttribute.h"
#include "WindowMessages.h"

namespace {

constexpr const char* kDriftClass = "TaloriaCityDrift";
// Button offsets from the panel's top-left corner, in window coordinates.
constexpr POINT kShowAt{185, 44}, kHideAt{257, 44};

}  // namespace

CCityDrift::CCityDrift() = default;

CCityDrift::~CCityDrift()
{
    DropWindow();
}

bool CCityDrift::CreateCityDrift(HWND owner)
{
    // A second call with the window already created succeeds without touching the owner or the
    // class.
    if (IsWindow()) return true;
    if (owner == nullptr || !::IsWindow(owner)) return false;
    if (!RegisterWndClass(kDriftClass, CS_CLASSDC, nullptr, LoadCursor(nullptr, IDC_ARROW))) return false;
    m_hOwner = owner;
    // The zero size is only a placeholder; ShowCityDrift gives the window the main window's
    // rectangle.
    return CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, kDriftClass, "", WS_POPUP, 0, 0, 0, 0, owner);
}

int CCityDrift::OnCreate(CREATESTRUCTA*)
{
    m_GUIControl.SetWindowHandle(m_hWnd);
    m_btEnable.Create(&m_GUIControl, "", RECT{0, 0, 0, 0}, true, kShowButton);
    m_btConvet.Create(&m_GUIControl, "", RECT{0, 0, 0, 0}, true, kHideButton);
    DWORD folder = GetFileAttributesA(CSkinAttribute::GetResourceDirectory());
    // Returning -1 from creation makes the window creation fail, so CreateCityDrift returns false
    // when the skin folder is missing.
    if (folder == INVALID_FILE_ATTRIBUTES || (folder & FILE_ATTRIBUTE_DIRECTORY) == 0) return -1;
    m_ImageFeeble.LoadFromFile(CSkinAttribute::ResourcePath("\\MainWnd\\city\\feeble.png").c_str());
    m_ImageGround.LoadFromFile(CSkinAttribute::ResourcePath("\\MainWnd\\city\\ground.png").c_str());
    m_btEnable.SetButtonImage(CSkinAttribute::ResourcePath("\\MainWnd\\city\\enable.png").c_str());
    m_btConvet.SetButtonImage(CSkinAttribute::ResourcePath("\\MainWnd\\city\\convet.png").c_str());
    return 0;
}

void CCityDrift::ShowCityDrift(const RECT& panel, const RECT& window)
{
    if (!IsWindow()) return;
    m_ptPanel = {panel.left, panel.top};
    SetWindowPos(m_hWnd, nullptr, window.left, window.top, RectWidth(window), RectHeight(window),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A size that did not change sends no WM_SIZE: the buttons follow the panel either way.
    RECT client = GetClientRect();
    // Called directly because SetWindowPos sends no WM_SIZE when the size is unchanged.
    OnSize(SIZE_RESTORED, client.right, client.bottom);
    ShowWindow(SW_SHOWNOACTIVATE);
    DrawDrift();
}

LRESULT CCityDrift::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_GUIControl.GetWindowHandle() != nullptr && m_GUIControl.OnWndMsg(msg, wParam, lParam, &result)) {
        // The buttons' faces changed: the layered picture is drawn again.
        if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) DrawDrift();
        return result;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

bool CCityDrift::OnCommand(UINT id, UINT, HWND)
{
    if (id == kShowButton || id == kHideButton) {
        Answer(id == kShowButton);
        return true;
    }
    return false;
}

void CCityDrift::Answer(bool show)
{
    ShowWindow(SW_HIDE);
    // The answer is posted rather than sent, so the owner handles it after this click handler has
    // returned. Show gives 1 and hide gives 0.
    if (m_hOwner != nullptr && ::IsWindow(m_hOwner)) ::PostMessageA(m_hOwner, WM_CITY_DISPLAY_CHOSEN, show ? 1 : 0, 0);
}

void CCityDrift::OnSize(UINT, int, int)
{
    // Example: with the panel at (85, 78) the show button goes to (270, 122) and the hide button
    // to (342, 122).
    m_btEnable.MoveControl(m_ptPanel.x + kShowAt.x, m_ptPanel.y + kShowAt.y);
    m_btConvet.MoveControl(m_ptPanel.x + kHideAt.x, m_ptPanel.y + kHideAt.y);
    DrawDrift();
}

void CCityDrift::OnPaint()
{
    // The layered window shows the picture it was given; painting only
    // brings it up to date.
    ValidateRect(m_hWnd, nullptr);
    DrawDrift();
}

bool CCityDrift::ComposeImage(CBitmap& image)
{
    RECT window = GetWindowRect();
    int cx = RectWidth(window), cy = RectHeight(window);
    // The section matches the window's current size. A zero-sized window, or a failed allocation,
    // leaves nothing to draw.
    if (cx <= 0 || cy <= 0 || !image.CreateSection(cx, cy)) return false;
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, image.GetSafeHandle());
    // Drawing order matters: the veil fills the whole window, the panel lies on it, and the
    // buttons are drawn last on top.
    if (!m_ImageFeeble.IsNull()) m_ImageFeeble.StretchDraw(memory, RECT{0, 0, cx, cy});
    if (!m_ImageGround.IsNull()) m_ImageGround.Draw(memory, m_ptPanel.x, m_ptPanel.y);
    m_GUIControl.OnDraw(memory, nullptr);
    // Pending GDI drawing must finish before the bitmap is deselected and used by
    // UpdateLayeredWindow.
    GdiFlush();
    SelectObject(memory, old);
    DeleteDC(memory);
    return true;
}

void CCityDrift::DrawDrift()
{
    CBitmap image;
    // Nothing is pushed while the window is hidden; ShowCityDrift shows it before drawing.
    if (!IsWindow() || !IsWindowVisible(m_hWnd) || !ComposeImage(image)) return;
    RECT window = GetWindowRect();
    POINT at{window.left, window.top}, origin{0, 0};
    SIZE size{RectWidth(window), RectHeight(window)};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, image.GetSafeHandle());
    // With AC_SRC_ALPHA and a constant alpha of 255, each pixel's own alpha in the composed bitmap
    // decides how much of the main window shows through.
    UpdateLayeredWindow(m_hWnd, screen, &at, &size, memory, &origin, 0, &m_Blend, ULW_ALPHA);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}
