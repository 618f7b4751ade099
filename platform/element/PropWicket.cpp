/*
 * Registers a window class in element.dll's module and creates the room's property panel as a
 * child window of fixed height. Its painting only fills the update area with the skin colour.
 */
#include "PropWicket.h"

#include "SkinUi.h"

#include <cstdio>

namespace {

constexpr const char* kClassName = "ElementPropWicket";

bool RegisterPanelClass(WNDPROC procedure)
{
    WNDCLASSA existing;
    HINSTANCE module = GetModuleHandleA("element.dll");
    // The first panel registers the class; later panels find it and reuse it.
    if (GetClassInfoA(module, kClassName, &existing)) return true;
    WNDCLASSA panel{};
    panel.style = CS_HREDRAW | CS_VREDRAW;
    panel.lpfnWndProc = procedure;
    // The class belongs to element.dll's module, the same instance that CreateWindowExA names
    // below.
    panel.hInstance = module;
    panel.hCursor = LoadCursor(nullptr, IDC_ARROW);
    panel.lpszClassName = kClassName;
    return RegisterClassA(&panel) != 0;
}

void PaintPanel(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH background = CreateSolidBrush(GetSkinColor(0, 0));
    FillRect(dc, &paint.rcPaint, background);
    DeleteObject(background);
    EndPaint(window, &paint);
}

}  // namespace

CPropWicket::~CPropWicket()
{
    DestroyWnd();
}

bool CPropWicket::CreateProp(HWND parent, IUnknownEx* owner, const char* folder)
{
    // An existing window keeps its old owner and folder.
    if (m_hWnd != nullptr && IsWindow(m_hWnd)) return true;
    if (parent == nullptr || !IsWindow(parent) || !RegisterPanelClass(WindowProc)) return false;
    m_pOwner = owner;
    // A folder longer than MAX_PATH - 1 characters is cut.
    std::snprintf(m_szFolder, sizeof(m_szFolder), "%s", folder != nullptr ? folder : "");
    // The width stays 0 until the window is resized.
    m_hWnd = CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, kPanelHeight, parent,
                             nullptr, GetModuleHandleA("element.dll"), nullptr);
    return m_hWnd != nullptr;
}

void CPropWicket::DestroyWnd()
{
    // A window already destroyed, as with its parent, is skipped; the handle is cleared either
    // way.
    if (m_hWnd != nullptr && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

LRESULT CALLBACK CPropWicket::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // WM_PAINT fills the whole update area, so no erase is needed.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintPanel(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
