/*
 * Implements a skinned tool bar window whose buttons live in m_Items, a container that owns
 * layout, hit testing, press state and each item's tooltip number, while this class handles the
 * window side. Mouse messages are relayed to a tooltip control, then turned into container calls
 * that report which items need repainting; a completed press sends WM_COMMAND to the parent.
 * Painting draws a stretched back image, then each item, either whole into an off-screen DC or
 * only the items in the clip box. Tooltip text is supplied on request by hit testing the cursor.
 */
#include "SkinToolBar.h"

#include "MemDC.h"
#include "SkinToolPicture.h"
#include "SkinUi.h"

#include "WindowsX.h"

#include <cstring>

namespace {

constexpr const char* kToolBarClass = "HubSkinToolBar";
constexpr size_t kToolTipChars = 80;

// A tooltip tool is identified by the bar's window and the item's tool number.
TOOLINFOA ToolOf(HWND bar, int number)
{
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = bar;
    tool.uId = UINT_PTR(number);
    return tool;
}

}  // namespace

// Each item gets a CSkinToolPicture from the container's factory.
CSkinToolBar::CSkinToolBar() : m_Items([] { return std::make_unique<CSkinToolPicture>(); }) {}

CSkinToolBar::~CSkinToolBar()
{
    DropWindow();
}

bool CSkinToolBar::Create(DWORD style, const RECT& rect, HWND parent)
{
    // The class is registered first; WS_CHILD is always added to the style.
    if (!RegisterWndClass(kToolBarClass)) return false;
    return CreateEx(0, kToolBarClass, "", style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, 0);
}

int CSkinToolBar::OnCreate(CREATESTRUCTA* create)
{
    // A null background brush keeps default erasing from painting over the bar; OnEraseBkgnd draws
    // the back image instead.
    SetClassLongPtrA(m_hWnd, GCLP_HBRBACKGROUND, LONG_PTR(GetStockObject(NULL_BRUSH)));
    // TTS_ALWAYSTIP shows tips even while the bar's window is inactive.
    if (m_ToolTip.Create(this, TTS_ALWAYSTIP)) m_ToolTip.SendMessage(TTM_ACTIVATE, TRUE);
    return 0;
}

LRESULT CSkinToolBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Relayed before any handling, so the tooltip sees every mouse message, including the ones
    // handled below.
    RelayToToolTip(msg, wParam, lParam);
    // Decoded for every message but used only by the mouse cases.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(point);
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp(point);
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_PRINTCLIENT:
        // Draws the whole bar into the caller's DC.
        DrawBar(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CSkinToolBar::RelayToToolTip(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The control looks only at mouse messages.
    if (!m_ToolTip.IsWindow() || msg < WM_MOUSEFIRST || msg > WM_MOUSELAST) return;
    // The time and the cursor's screen position are filled in to mirror a queued message.
    MSG relayed{m_hWnd, msg, wParam, lParam, DWORD(GetMessageTime()), {}};
    GetCursorPos(&relayed.pt);
    m_ToolTip.SendMessage(TTM_RELAYEVENT, 0, LPARAM(&relayed));
}

// ---------------------------------------------------------------------------
// Buttons.

int CSkinToolBar::AddToolItem(int id, int frameCount, const char* imagePath, const char* toolTip, int style)
{
    // A failed add returns 0.
    int index = m_Items.AddItem(id, frameCount, imagePath, toolTip, style);
    if (index < 0) return 0;
    const CToolItem* item = m_Items.GetItem(index);
    if (item->HasToolTip() && m_ToolTip.IsWindow()) {
        TOOLINFOA tool = ToolOf(m_hWnd, item->GetToolNumber());
        // The text is requested on demand and supplied through OnNotify.
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        tool.rect = item->GetItemRect();
        m_ToolTip.AddTool(&tool);
    }
    // Layout may move other items; LayoutItems also moves their tooltip rects to match.
    LayoutItems();
    InvalidateItem(index);
    return index;
}

bool CSkinToolBar::RemoveToolItem(int id)
{
    int toolNumber = 0;
    // A tool number of 0 means the item never had a tooltip tool.
    if (!m_Items.RemoveItem(id, &toolNumber)) return false;
    if (toolNumber != 0 && m_ToolTip.IsWindow()) {
        TOOLINFOA tool = ToolOf(m_hWnd, toolNumber);
        m_ToolTip.SendMessage(TTM_DELTOOLA, 0, LPARAM(&tool));
    }
    LayoutItems();
    // The whole bar is redrawn because the remaining items may have moved.
    Invalidate(true);
    return true;
}

void CSkinToolBar::RemoveAllItems()
{
    // Stops as soon as the tooltip control is gone; the items are removed either way.
    for (int i = 0; i < m_Items.GetItemCount() && m_ToolTip.IsWindow(); ++i) {
        int number = m_Items.GetItem(i)->GetToolNumber();
        if (number == 0) continue;
        TOOLINFOA tool = ToolOf(m_hWnd, number);
        m_ToolTip.SendMessage(TTM_DELTOOLA, 0, LPARAM(&tool));
    }
    m_Items.RemoveAllItems();
}

CToolItem* CSkinToolBar::GetToolItem(int indexOrId, bool byId) const
{
    // With byId the id is first mapped to an index.
    return m_Items.GetItem(byId ? m_Items.FindItemIndex(indexOrId) : indexOrId);
}

bool CSkinToolBar::GetItemRect(int index, RECT& rect) const
{
    const CToolItem* item = m_Items.GetItem(index);
    if (item == nullptr) return false;
    rect = item->GetItemRect();
    return true;
}

bool CSkinToolBar::SetItemData(int index, int data)
{
    CToolItem* item = m_Items.GetItem(index);
    if (item == nullptr) return false;
    item->SetItemData(data);
    return true;
}

int CSkinToolBar::GetItemData(int index) const
{
    const CToolItem* item = m_Items.GetItem(index);
    return item != nullptr ? item->GetItemData() : 0;
}

bool CSkinToolBar::EnableToolItem(int id, bool enable)
{
    int index = -1;
    // Disabled is the inverse of enable; the container reports the changed index, so only that
    // item is repainted.
    if (!m_Items.SetItemStyleBit(id, TOOL_STYLE_DISABLED, !enable, &index)) return false;
    InvalidateItem(index);
    return true;
}

bool CSkinToolBar::ShowToolItem(int id, bool show)
{
    int index = -1;
    // Hidden is the inverse of show.
    if (!m_Items.SetItemStyleBit(id, TOOL_STYLE_HIDDEN, !show, &index)) return false;
    InvalidateItem(index);
    return true;
}

void CSkinToolBar::GetMargins(int& left, int& top, int& right, int& bottom) const
{
    const RECT& margins = m_Items.GetMargins();
    left = margins.left, top = margins.top, right = margins.right, bottom = margins.bottom;
}

bool CSkinToolBar::LoadBackImage(const char* path, bool followSkin)
{
    if (!m_BackImage.LoadFromFile(path)) return false;
    // followSkin ties the image to the skin through AttachSkinImage.
    if (followSkin) AttachSkinImage(&m_BackImage, 0, 0);
    if (IsWindow()) Invalidate(true);
    return true;
}

void CSkinToolBar::InvalidateItem(int index)
{
    const CToolItem* item = m_Items.GetItem(index);
    // Nothing happens before the window exists or for an index with no item.
    if (item == nullptr || !IsWindow()) return;
    RECT rect = item->GetItemRect();
    // Erased first: the background shows where a button draws nothing.
    InvalidateRect(m_hWnd, &rect, TRUE);
}

// ---------------------------------------------------------------------------
// Layout and tips.

void CSkinToolBar::OnSize(UINT type, int cx, int cy)
{
    // Laid out for the new client size; tooltip rects move only when the layout changed.
    if (m_Items.Layout(cx, cy)) MoveToolRects();
}

void CSkinToolBar::LayoutItems()
{
    // Before creation there is no client size to lay out.
    if (!IsWindow()) return;
    RECT client = GetClientRect();
    if (m_Items.Layout(client.right, client.bottom)) MoveToolRects();
}

void CSkinToolBar::MoveToolRects()
{
    if (!m_ToolTip.IsWindow()) return;
    for (int i = 0; i < m_Items.GetItemCount(); ++i) {
        const CToolItem* item = m_Items.GetItem(i);
        if (item->GetToolNumber() == 0) continue;
        TOOLINFOA tool = ToolOf(m_hWnd, item->GetToolNumber());
        tool.rect = item->GetItemRect();
        m_ToolTip.SendMessage(TTM_NEWTOOLRECTA, 0, LPARAM(&tool));
    }
}

bool CSkinToolBar::OnNotify(NMHDR* header, LRESULT* result)
{
    // Only text requests from this bar's tooltip are handled; both ANSI and wide requests arrive
    // here, and other notifications are left unhandled.
    if (header->hwndFrom != m_ToolTip.m_hWnd || (header->code != TTN_GETDISPINFOA && header->code != TTN_GETDISPINFOW))
        return false;
    FillToolTipText(header);
    *result = 0;
    return true;
}

void CSkinToolBar::FillToolTipText(NMHDR* header)
{
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(m_hWnd, &cursor);
    // The item is found by hit testing the cursor, not from the tool number in the request.
    const CToolItem* item = m_Items.GetItem(m_Items.HitTest(cursor));
    // Tips are cut to 80 bytes.
    std::string text = item != nullptr ? item->GetToolTip().substr(0, kToolTipChars) : std::string();
    if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        info->lpszText = info->szText;
        // lstrcpyn truncates to szText and always terminates.
        lstrcpynA(info->szText, text.c_str(), int(sizeof(info->szText)));
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        info->lpszText = info->szText;
        // One character is left for the terminator; a failed conversion returns 0 and leaves an
        // empty tip.
        int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), int(text.size()), info->szText,
                                         int(std::size(info->szText)) - 1);
        info->szText[length > 0 ? length : 0] = L'\0';
    }
    // Raised so the tip stays above other windows.
    SetWindowPos(m_ToolTip.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------
// Mouse.

void CSkinToolBar::RepaintItems(const std::vector<int>& indexes)
{
    for (int index : indexes) InvalidateItem(index);
}

void CSkinToolBar::OnMouseMove(POINT point)
{
    if (!m_bTracking) {
        // Requested once per entry so that a WM_MOUSELEAVE arrives; if tracking fails the flag
        // stays false and the next move tries again.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_bTracking = TrackMouseEvent(&track) != FALSE;
    }
    std::vector<int> repaint;
    m_Items.MouseMove(point, &repaint);
    RepaintItems(repaint);
}

void CSkinToolBar::OnMouseLeave()
{
    // Leave ends tracking, so the next move must request it again.
    m_bTracking = false;
    std::vector<int> repaint;
    m_Items.MouseLeave(&repaint);
    RepaintItems(repaint);
}

void CSkinToolBar::OnLeftButtonDown(POINT point)
{
    std::vector<int> repaint;
    // A press that starts on no usable item takes no capture.
    if (!m_Items.BeginPress(point, &repaint)) return;
    // The press lasts as long as the bar holds the mouse; the ordinary loop
    // brings its release (or the loss of the mouse) here.
    ::SetCapture(m_hWnd);
    RepaintItems(repaint);
}

void CSkinToolBar::OnLeftButtonUp(POINT point)
{
    std::vector<int> repaint;
    int command = m_Items.EndPress(point, &repaint);
    // Capture is released before the parent gets WM_COMMAND.
    if (GetCapture() == m_hWnd) ReleaseCapture();
    RepaintItems(repaint);
    // The command id goes in wParam and the bar's window in lParam, as a child control's
    // notification would carry them.
    if (command != 0) ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, WPARAM(command), LPARAM(m_hWnd));
}

void CSkinToolBar::OnCaptureChanged(HWND gainer)
{
    // Losing the capture to another window mid-press cancels the press; a capture this bar gains,
    // or a loss with no press, is ignored.
    if (gainer == m_hWnd || !m_Items.IsPressed()) return;
    std::vector<int> repaint;
    m_Items.CancelPress(&repaint);
    RepaintItems(repaint);
}

// ---------------------------------------------------------------------------
// Painting.

void CSkinToolBar::DrawBackground(HDC dc, int left, int right, int height)
{
    // No image or an empty span draws nothing.
    if (m_BackImage.IsNull() || right <= left) return;
    // The image is stretched over the span for the given height.
    m_BackImage.StretchDraw(dc, {left, 0, right, height});
}

void CSkinToolBar::DrawItem(HDC dc, int index)
{
    CToolItem* item = m_Items.GetItem(index);
    int state = m_Items.GetItemState(index);
    // Hidden items draw nothing, not even the background.
    if (state == TOOL_STATE_HIDDEN) return;
    // Background-style items first repaint the back image over their own column, across the bar's
    // full height.
    if (item->GetItemStyle() & TOOL_STYLE_BACKGROUND) {
        const RECT& rect = item->GetItemRect();
        DrawBackground(dc, rect.left, rect.right, GetClientRect().bottom);
    }
    item->DrawItem(dc, state);
}

void CSkinToolBar::DrawBar(HDC dc)
{
    RECT client = GetClientRect();
    DrawBackground(dc, 0, client.right, client.bottom);
    for (int i = 0; i < m_Items.GetItemCount(); ++i) DrawItem(dc, i);
}

bool CSkinToolBar::OnEraseBkgnd(HDC dc)
{
    RECT clip{};
    GetClipBox(dc, &clip);
    // Only the clip box's columns are drawn, across the full height; returning true means the
    // background is done.
    DrawBackground(dc, clip.left, clip.right, GetClientRect().bottom);
    return true;
}

void CSkinToolBar::OnPaint()
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(m_hWnd, &paint);
    RECT client = GetClientRect(), clip{};
    GetClipBox(target, &clip);
    // A fully invalid client is composed off screen, whitened first by CMemDC, and copied to the
    // screen once.
    if (EqualRect(&clip, &client)) {
        CDC targetDC(target);
        CMemDC memory(&targetDC, &client);
        DrawBar(memory.m_hDC);
        ::BitBlt(target, clip.left, clip.top, RectWidth(clip), RectHeight(clip), memory.m_hDC, clip.left, clip.top,
                 SRCCOPY);
    } else {
        // For a partial update the erase has already drawn the background, so only items that meet
        // the clip box are drawn directly.
        for (int i = 0; i < m_Items.GetItemCount(); ++i)
            if (RectsMeet(m_Items.GetItem(i)->GetItemRect(), clip)) DrawItem(target, i);
    }
    EndPaint(m_hWnd, &paint);
}
