/*
 * A clickable static text. Its STN_CLICKED, reflected back from the parent, passes the stored
 * address to HubOpenUrl. Its reflected WM_CTLCOLORSTATIC sets a fixed blue text on a transparent
 * background, and WM_SETCURSOR shows the hand. Underlining swaps the control's font for an
 * underlined copy and back again.
 */
#include "SkinHyperLink.h"
#include "SkinUi.h"
#include "WinApp.h"

CSkinHyperLink::~CSkinHyperLink()
{
    if (m_brush != nullptr) DeleteObject(m_brush);
}

bool CSkinHyperLink::Create(const char* text, const RECT& rect, HWND parent, UINT id)
{
    // SS_NOTIFY is what makes a static control report clicks as STN_CLICKED.
    return CreateEx(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, id);
}

bool CSkinHyperLink::Attach(HWND staticControl)
{
    if (!SubclassWindow(staticControl)) return false;
    // A static control made without SS_NOTIFY would never send STN_CLICKED, so the style bit is
    // added after subclassing.
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, GetWindowLongPtrA(m_hWnd, GWL_STYLE) | SS_NOTIFY);
    return true;
}

void CSkinHyperLink::SetUnderline(bool underline)
{
    if (m_hWnd == nullptr || underline == m_underline) return;
    // The control draws with its own font, so the link hands it the
    // underlined twin of that font (and the plain one back).
    if (underline) {
        // The current font is remembered so that turning the underline off restores it; a null
        // answer stays null and is handed back as null.
        m_plainFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        LOGFONTA font{};
        GetObjectA(m_plainFont != nullptr ? HGDIOBJ(m_plainFont) : GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
        font.lfUnderline = TRUE;
        m_underlined.CreateFontIndirect(font);
        SendMessage(WM_SETFONT, WPARAM(m_underlined.GetSafeHandle()), TRUE);
    } else {
        SendMessage(WM_SETFONT, WPARAM(m_plainFont), TRUE);
    }
    m_underline = underline;
}

bool CSkinHyperLink::OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg != WM_CTLCOLORSTATIC) return false;
    HDC dc = reinterpret_cast<HDC>(wParam);
    // The brush is made on the first colour query and kept until the destructor deletes it.
    if (m_brush == nullptr) m_brush = CreateSolidBrush(GetSkinColor(0, 2));
    SetTextColor(dc, RGB(0x16, 0x71, 0xC6));
    SetBkMode(dc, TRANSPARENT);
    *result = reinterpret_cast<LRESULT>(m_brush);
    return true;
}

bool CSkinHyperLink::OnReflectedCommand(UINT code)
{
    if (code == STN_CLICKED && !m_url.empty()) HubOpenUrl(m_url.c_str());
    // Answering false lets the click reach the parent as well.
    return false;
}

LRESULT CSkinHyperLink::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SETCURSOR) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        // Returning TRUE stops the default handling from replacing the hand with its own cursor.
        return TRUE;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
