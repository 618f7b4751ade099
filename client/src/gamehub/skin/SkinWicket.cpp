/*
 * Runs the skin colour pop-up. CreateWicket opens a top-most window without activating it and
 * takes the mouse. OnCreate loads the images, the presets and the current skin colour into the
 * swatches, sliders and tool tips. The mouse handlers pass presses and releases through the
 * model's hit test and ClickWicketItem, and ApplyClick carries out the result. Slider moves and
 * preset picks go straight to the global skin colour, and a texture pick also notifies the owner
 * window. The capture is retaken after each button event, and m_bInMouse marks stretches where
 * this code changes the capture itself, so WM_CAPTURECHANGED closes the window only for changes
 * made elsewhere. Close releases the capture and destroys the window, and OnDestroy clears the
 * tips so the same object can open a new window.
 */
#include "SkinWicket.h"

#include "IniFile.h"
#include "MemDC.h"
#include "ShellFiles.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "WindowMessages.h"

#include "WindowsX.h"

namespace {

constexpr const char* kWicketClass = "TaloriaSkinWicket";
// Tool ids are 100 plus the swatch index on either tab, and 200 plus the slider index for the
// three slider tips; the swatch ids repeat across tabs because SetToolTips removes the old set
// before adding the new one.
constexpr UINT kColourToolBase = 100, kSliderToolBase = 200;
constexpr COLORREF kSwatchKey = RGB(255, 0, 255);
// Slider tip texts, in slider order: hue, saturation, lightness, as OnCreate positions them.
const char* const kSliderTips[] = {"调色", "饱和度", "亮度"};

// Signed extraction, so points left of or above the window, reported while the capture is held,
// come out negative instead of wrapping.
POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

CSkinWicket::CSkinWicket() = default;

CSkinWicket::~CSkinWicket()
{
    DropWindow();
}

bool CSkinWicket::CreateWicket(HWND parent, int x, int y)
{
    // One window per object at a time; the object can open another window once the previous one is
    // destroyed.
    if (IsWindow()) return false;
    if (!RegisterWndClass(kWicketClass, CS_DROPSHADOW | CS_SAVEBITS | CS_CLASSDC, nullptr,
                          LoadCursor(nullptr, IDC_ARROW)))
        return false;
    m_hOwner = parent;
    // WS_EX_NOACTIVATE together with MA_NOACTIVATE in WindowProc keeps the lobby active while the
    // user clicks here; the size comes from WICKET_WIDTH and WICKET_HEIGHT.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kWicketClass, "", WS_POPUP, x, y, WICKET_WIDTH,
                  WICKET_HEIGHT, parent))
        return false;
    // Shown without taking the activation (created visible, it would).
    ShowWindow(SW_SHOWNOACTIVATE);
    // The capture is taken right after showing, so the first click anywhere on the screen arrives
    // here.
    HoldMouse();
    return true;
}

int CSkinWicket::OnCreate(CREATESTRUCTA*)
{
    // State is reset on every create because the same object may host several windows in turn; in
    // particular, Close leaves m_bInMouse raised.
    m_bColourTab = true;
    m_nPressedItem = m_nHoverItem = WICKET_HIT_NONE;
    m_bCapture = m_bInMouse = false;
    m_ToolTip.Create(this);
    m_ToolTip.SendMessage(TTM_ACTIVATE, TRUE);

    // Images are loaded only while still empty, so a reopened window reuses those loaded before; a
    // failed load stays empty and is tried again on the next create.
    auto load = [](CSkinImage& image, const char* relative) {
        if (image.IsNull()) image.LoadFromFile(CSkinAttribute::ResourcePath(relative).c_str());
    };
    load(m_ImageSlide, "\\color\\slide.png");
    // The tab bitmap is attached only on the call that actually loads it, not again on a reopen.
    if (m_ImageTab.IsNull() && m_ImageTab.LoadFromFile(CSkinAttribute::ResourcePath("\\color\\tab.bmp").c_str()))
        AttachSkinImage(&m_ImageTab, RGB(255, 255, 255), 0);
    load(m_ImageColours, "\\color\\colors.bmp");
    load(m_ImageTextures, "\\color\\textures.bmp");
    load(m_ImageThumb, "\\color\\thumb.png");

    CIniFile skin;
    skin.Load(JoinPath(g_GlobalUnits.GetWorkDirectory(), "config\\skin.ini").c_str());
    m_Presets = ReadSkinPresets(skin);
    int hue = 0, saturation = 0, lightness = 0;
    GetSkinColorHSL(&hue, &saturation, &lightness);
    int range[6] = {};
    // range holds a min and max pair for each slider, in the order hue, saturation, lightness.
    GetSkinColorRange(&range[0], &range[1], &range[2], &range[3], &range[4], &range[5]);
    // This is -1 when the current colour matches no preset, so no colour swatch is drawn as
    // selected.
    m_nSelectedColour = FindColourPreset(m_Presets, hue, saturation, lightness);
    m_nSelectedTexture = ReadSelectedTexture(skin);

    const tagWicketLayout& layout = WicketLayout();
    const int positions[3] = {hue, saturation, lightness};
    for (int i = 0; i < 3; ++i) {
        m_Sliders[i].SetSliderInfo(m_hWnd, layout.rcSliders[i], i);
        // Each slider gets its own min and max pair from range before its position is set.
        m_Sliders[i].SetRange(range[2 * i], range[2 * i + 1]);
        m_Sliders[i].SetPos(positions[i]);
    }
    // Builds the tips for the colour tab, which was just made current above.
    SetToolTips();
    return 0;
}

void CSkinWicket::AddTool(UINT id, const RECT& rect, const char* text)
{
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWnd;
    tool.uId = id;
    tool.rect = rect;
    tool.lpszText = const_cast<char*>(text);
    m_ToolTip.AddTool(&tool);
    // The id is remembered so that SetToolTips can later delete exactly the tools added here.
    m_ToolIds.push_back(id);
}

void CSkinWicket::SetToolTips()
{
    // Deletes every tool added for the previous tab before adding the current tab's, so the ids
    // that both tabs share (100 and up) are not added twice.
    for (UINT id : m_ToolIds) {
        TOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hWnd;
        tool.uId = id;
        m_ToolTip.SendMessage(TTM_DELTOOLA, 0, LPARAM(&tool));
    }
    m_ToolIds.clear();
    const tagWicketLayout& layout = WicketLayout();
    if (m_bColourTab) {
        for (int i = 0; i < WICKET_COLOURS; ++i)
            AddTool(kColourToolBase + i, layout.rcColours[i], m_Presets.colours[i].strName.c_str());
        for (int i = 0; i < 3; ++i) AddTool(kSliderToolBase + i, layout.rcSliders[i], kSliderTips[i]);
    } else {
        // On the texture tab only the swatches carry tips, since the sliders are not shown there.
        for (int i = 0; i < WICKET_TEXTURES; ++i)
            AddTool(kColourToolBase + i, layout.rcTextures[i], m_Presets.textures[i].strName.c_str());
    }
}

std::vector<UINT> CSkinWicket::GetToolIds() const { return m_ToolIds; }

void CSkinWicket::HoldMouse()
{
    // There is nothing to capture before the window exists or after it is destroyed.
    if (!IsWindow()) return;
    // m_bInMouse is raised around SetCapture so that any WM_CAPTURECHANGED it causes is not taken
    // for a foreign capture.
    m_bInMouse = true;
    // The capture is taken only when it is missing, e.g. after a slider released it on a button
    // release.
    if (GetCapture() != m_hWnd) SetCapture(m_hWnd);
    m_bInMouse = false;
}

void CSkinWicket::Close()
{
    if (!IsWindow()) return;
    // m_bInMouse stays raised, so the WM_CAPTURECHANGED caused by ReleaseCapture does not call
    // Close again; OnCreate lowers it for the next window.
    m_bInMouse = true;
    if (GetCapture() == m_hWnd) ReleaseCapture();
    m_bCapture = false;
    DestroyWindow();
}

LRESULT CSkinWicket::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Each mouse message is relayed to the tool tip first, because the tips are tied to rectangles
    // of this window; the message is then handled below as usual.
    if (m_ToolTip.IsWindow() && msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
        MSG relay{m_hWnd, msg, wParam, lParam, 0, {}};
        m_ToolTip.SendMessage(TTM_RELAYEVENT, 0, LPARAM(&relay));
    }
    switch (msg) {
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp(PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // With the capture held, right and middle presses anywhere on the screen arrive here;
        // outside the client area they close the window, and inside it they are ignored.
        RECT client = GetClientRect();
        if (!RectContains(client, PointOf(lParam))) Close();
        return 0;
    }
    case WM_SKIN_SLIDER_MOVED:
        OnSliderMoved();
        return 0;
    // Losing the focus, or the application losing activation (wParam FALSE), closes the window
    // just as a click outside does.
    case WM_KILLFOCUS:
        Close();
        return 0;
    case WM_ACTIVATEAPP:
        if (wParam == FALSE) Close();
        return 0;
    // lParam names the window that gains the capture.
    case WM_CAPTURECHANGED:
        // Taken by another window (the lobby lost the mouse to another
        // program, a drag began elsewhere): the window goes.
        if (!m_bInMouse && HWND(lParam) != m_hWnd) Close();
        return 0;
    case WM_MOUSEACTIVATE:
        // Clicks never activate the window, so the lobby stays the active application.
        return MA_NOACTIVATE;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

CSkinSlider* CSkinWicket::SliderForMouse(POINT point)
{
    // The sliders exist only on the colour tab.
    if (!m_bColourTab) return nullptr;
    // A dragging slider gets the mouse first, even when the pointer has left its rectangle;
    // otherwise the slider under the pointer gets it.
    for (CSkinSlider& slider : m_Sliders)
        if (slider.HoldsCapture()) return &slider;
    for (CSkinSlider& slider : m_Sliders)
        if (RectContains(slider.GetSliderRect(), point)) return &slider;
    return nullptr;
}

void CSkinWicket::OnLeftButtonDown(POINT point)
{
    RECT client = GetClientRect();
    // Points outside the client area come from the held capture and mean a click elsewhere.
    if (!RectContains(client, point)) {
        Close();
        return;
    }
    m_bInMouse = true;
    // Tabs and swatches are only marked as pressed here; the action waits for a release on the
    // same item.
    int hit = HitWicketItem(point, m_bColourTab);
    if (hit != WICKET_HIT_NONE) {
        m_nPressedItem = hit;
        // m_bCapture marks a press in progress and suppresses hover highlights until the release.
        m_bCapture = true;
        Invalidate();
    } else if (m_bColourTab) {
        // A press on neither an item nor a slider does nothing.
        for (CSkinSlider& slider : m_Sliders)
            if (RectContains(slider.GetSliderRect(), point)) {
                slider.OnMouseEvent(WM_LBUTTONDOWN, point);
                break;
            }
    }
    m_bInMouse = false;
    // Takes the capture back if the slider's handling left it elsewhere.
    HoldMouse();
}

void CSkinWicket::OnLeftButtonUp(POINT point)
{
    m_bInMouse = true;
    m_bCapture = false;
    // This is the item under the release point; ClickWicketItem acts only when it equals the
    // pressed item, so pressing swatch 2 and releasing over swatch 3 does nothing.
    int hit = HitWicketItem(point, m_bColourTab);
    if (m_nPressedItem != WICKET_HIT_NONE) {
        // The state is read from the sliders at release time, so a texture pick can compare it
        // with the texture's preset colour.
        tagWicketState state{m_bColourTab,          m_nSelectedColour,     m_nSelectedTexture,
                             m_Sliders[0].GetPos(), m_Sliders[1].GetPos(), m_Sliders[2].GetPos()};
        ApplyClick(ClickWicketItem(state, m_Presets, m_nPressedItem, hit));
        m_nPressedItem = WICKET_HIT_NONE;
        Invalidate();
    }
    // The release also reaches a dragging slider, wherever the pointer is, so the slider can end
    // its drag.
    if (CSkinSlider* slider = SliderForMouse(point)) slider->OnMouseEvent(WM_LBUTTONUP, point);
    m_bInMouse = false;
    HoldMouse();
}

void CSkinWicket::OnMouseMove(POINT point)
{
    m_bInMouse = true;
    // Only the slider call is bracketed by m_bInMouse.
    if (CSkinSlider* slider = SliderForMouse(point)) slider->OnMouseEvent(WM_MOUSEMOVE, point);
    m_bInMouse = false;
    int hit = HitWicketItem(point, m_bColourTab);
    // Repaints only when the hovered item changes, so moving within one swatch causes no repaint.
    if (hit != m_nHoverItem) {
        m_nHoverItem = hit;
        Invalidate();
    }
}

void CSkinWicket::ApplyClick(const tagWicketClick& click)
{
    switch (click.action) {
    case tagWicketClick::Nothing:
        break;
    case tagWicketClick::ShowColourTab:
    case tagWicketClick::ShowTextureTab:
        // Switching tabs rebuilds the tips because the two tabs share tool ids.
        m_bColourTab = click.action == tagWicketClick::ShowColourTab;
        SetToolTips();
        break;
    case tagWicketClick::ApplyColour:
        m_nSelectedColour = click.nItem;
        // The preset's hue, saturation and lightness go into the sliders, and then the same values
        // go out to the global skin colour.
        SetSliders(m_Presets.colours[click.nItem]);
        OnSliderMoved();
        break;
    case tagWicketClick::ApplyTexture:
        m_nSelectedTexture = click.nItem;
        // A texture brings its own colour only when the sliders do not already hold it.
        if (click.bApplyColour) {
            SetSliders(m_Presets.textures[click.nItem]);
            OnSliderMoved();
        }
        // The owner is notified synchronously, with the texture index in wParam and, in lParam, 1
        // when the colour stayed as it was or 0 when it was just changed; without an owner only
        // the colour changes.
        if (m_hOwner != nullptr) ::SendMessageA(m_hOwner, WM_SHADING_CHANGED, WPARAM(click.nItem), click.nRepaint);
        break;
    }
}

void CSkinWicket::SetSliders(const tagSkinPreset& preset)
{
    m_Sliders[0].SetPos(preset.nHue);
    m_Sliders[1].SetPos(preset.nSaturation);
    m_Sliders[2].SetPos(preset.nLightness);
}

void CSkinWicket::OnSliderMoved()
{
    // Slider 0 is hue, 1 is saturation and 2 is lightness, the same order in which OnCreate read
    // them.
    g_GlobalOption.SetSkinColor(m_Sliders[0].GetPos(), m_Sliders[1].GetPos(), m_Sliders[2].GetPos());
}

void CSkinWicket::DrawTab(HDC dc, int tab, bool selected, const char* text) const
{
    const RECT& rect = WicketLayout().rcTabs[tab];
    if (!m_ImageTab.IsNull()) {
        // The tab image holds two faces side by side, unselected on the left and selected on the
        // right; a 136-pixel-wide image gives faces 68 wide, and a selected tab is drawn from x
        // 68.
        int face = m_ImageTab.GetWidth() / 2;
        m_ImageTab.Draw(dc, rect.left, rect.top, face, m_ImageTab.GetHeight(), selected ? face : 0, 0);
    }
    RECT box = rect;
    // The label is centred on the tab's rectangle over the face, and & is shown literally.
    DrawTextA(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CSkinWicket::DrawSwatch(HDC dc, const CSkinImage& image, const RECT& rect, int index, int columns, int cell,
                             int selected) const
{
    if (image.IsNull()) return;
    // Selected wins over hover, and hover is not shown while a press is held, giving state 2, 1 or
    // 0.
    int state = index == selected ? 2 : (index == m_nHoverItem && !m_bCapture) ? 1 : 0;
    // Each swatch takes three cells in a row of the strip, one per state; e.g. with 4 columns and
    // a cell of 24, a hovered index 5 reads from sx = 1·72 + 24 = 96 and sy = 24.
    int sx = (index % columns) * cell * 3 + state * cell, sy = (index / columns) * cell;
    image.AlphaDrawImage(dc, rect.left, rect.top, cell, cell, sx, sy, kSwatchKey);
}

void CSkinWicket::OnPaint()
{
    PAINTSTRUCT ps;
    HDC target = BeginPaint(m_hWnd, &ps);
    RECT client = GetClientRect();
    {
        CDC screen(target);
        // Everything is drawn into a memory DC and copied to the screen in a single BitBlt, while
        // OnEraseBkgnd erases nothing, so the window is not visibly cleared between frames.
        CMemDC dc(&screen, &client);
        dc.FrameRect(client, GetSkinColor(1, 2));
        // The skin's default face: what the system's GUI font is on a Chinese
        // system (elsewhere that font draws these texts from pieces).
        HFONT font = CSkinAttribute::m_DefaultFont.GetSafeHandle();
        HGDIOBJ oldFont = dc.SelectObject(font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        DrawTab(dc.m_hDC, 0, m_bColourTab, "调色");
        DrawTab(dc.m_hDC, 1, !m_bColourTab, "底纹");
        const tagWicketLayout& layout = WicketLayout();
        if (m_bColourTab) {
            for (int i = 0; i < WICKET_COLOURS; ++i)
                DrawSwatch(dc.m_hDC, m_ImageColours, layout.rcColours[i], i, WICKET_COLOUR_COLUMNS, WICKET_COLOUR_CELL,
                           m_nSelectedColour);
            for (const CSkinSlider& slider : m_Sliders) slider.DrawSlider(dc.m_hDC, m_ImageSlide, m_ImageThumb);
        } else {
            for (int i = 0; i < WICKET_TEXTURES; ++i)
                DrawSwatch(dc.m_hDC, m_ImageTextures, layout.rcTextures[i], i, WICKET_TEXTURE_COLUMNS,
                           WICKET_TEXTURE_CELL, m_nSelectedTexture);
        }
        // The old font is put back before the copy.
        dc.SelectObject(oldFont);
        ::BitBlt(target, 0, 0, client.right, client.bottom, dc.m_hDC, 0, 0, SRCCOPY);
    }
    // The inner block has already ended the memory DC and screen DC wrappers, so they are gone
    // before EndPaint releases the target.
    EndPaint(m_hWnd, &ps);
}

void CSkinWicket::OnDestroy()
{
    if (m_ToolTip.IsWindow()) m_ToolTip.DestroyWindow();
    // Clearing the ids means the next window's first SetToolTips has no tools to delete.
    m_ToolIds.clear();
    m_bCapture = false;
    m_nPressedItem = m_nHoverItem = WICKET_HIT_NONE;
}
