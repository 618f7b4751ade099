/*
 * Popup menus drawn by the library. Every item is owner-drawn and carries a pointer to a
 * tagMenuEntry, owned by the CSkinMenu that made it, which holds the item's text, id, image index
 * and popup. A menu is filled either by AppendMenuA and AppendODPopupMenu, or by adopting an
 * existing HMENU; adopting rewrites each item as owner-drawn and wraps each sub-menu in a child
 * CSkinMenu, and the destructor gives adopted items their text back. TrackPopupMenu shows the menu
 * from a hidden owner window. That window's procedure sends WM_MEASUREITEM and WM_DRAWITEM to the
 * entry's own menu, and WM_MENUCHAR to the object found through the handle's menu data.
 */
#include "SkinMenu.h"
#include "DC.h"
#include "SkinAttribute.h"
#include "SkinState.h"
#include "SkinUi.h"

#include <cctype>

namespace {

constexpr const char* kOwnerClass = "SkinMenuOwner";
constexpr int kGutter = 26;       // the column of the check mark and the picture
constexpr int kTextLeft = kGutter + 8;
constexpr int kArrowRoom = 22;    // right of the text: the sub-menu arrow, which the system draws

// The one attribute set shared by every menu; GetSkinAttribute hands it out, and
// DrawEntryBackground and DrawItem read its pictures.
tagSkinMenuAttribute g_attribute;
// Set once the owner class is registered; UnregisterSkinMenuOwner clears it so the next tracked
// menu registers the class again.
bool g_ownerRegistered = false;

MENUINFO MenuInfo()
{
    MENUINFO info{};
    info.cbSize = sizeof(info);
    // Only the menu data field is read or written through this; setting an info whose dwMenuData
    // is 0 clears a menu's link to its object.
    info.fMask = MIM_MENUDATA;
    return info;
}

MENUITEMINFOA ItemInfo(UINT mask)
{
    MENUITEMINFOA item{};
    item.cbSize = sizeof(item);
    item.fMask = mask;
    return item;
}

CSkinMenu* MenuOfHandle(HMENU menu)
{
    MENUINFO info = MenuInfo();
    // Answers the object stored by CreatePopupMenu or Adopt; a null handle, or info that can't be
    // read, gives null.
    if (menu == nullptr || !GetMenuInfo(menu, &info)) return nullptr;
    return reinterpret_cast<CSkinMenu*>(info.dwMenuData);
}

// The hidden owner of a tracked menu: it answers the owner-drawn messages of
// the library's menus and nothing else.
LRESULT CALLBACK MenuOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        auto* entry = reinterpret_cast<CSkinMenu::tagMenuEntry*>(item->itemData);
        // Items that are not menu items, or that carry no entry, fall through to DefWindowProcA.
        if (item->CtlType != ODT_MENU || entry == nullptr) break;
        // The entry names its own menu, so an item of a sub-menu is measured by the sub-menu's
        // object.
        entry->menu->MeasureItem(item);
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        auto* entry = reinterpret_cast<CSkinMenu::tagMenuEntry*>(item->itemData);
        if (item->CtlType != ODT_MENU || entry == nullptr) break;
        entry->menu->DrawItem(item);
        return TRUE;
    }
    case WM_MENUCHAR:
        // For WM_MENUCHAR, lParam is the active menu's handle, which may be a sub-menu's.
        if (CSkinMenu* menu = MenuOfHandle(reinterpret_cast<HMENU>(lParam))) return menu->OnMenuChar(LOWORD(wParam));
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND CreateMenuOwner(HWND owner)
{
    // The class is registered on the first tracked menu only; a failed registration leaves the
    // flag false, so the next call tries again.
    if (!g_ownerRegistered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = MenuOwnerProc;
        wc.hInstance = HUB_THIS_MODULE;
        wc.lpszClassName = kOwnerClass;
        g_ownerRegistered = RegisterClassA(&wc) != 0;
        if (!g_ownerRegistered) return nullptr;
    }
    // The hidden window is owned by the owner's top-level window; without an owner it has no owner
    // at all.
    HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    return CreateWindowExA(WS_EX_TOOLWINDOW, kOwnerClass, "", WS_POPUP, 0, 0, 0, 0, root, nullptr, HUB_THIS_MODULE,
                           nullptr);
}

HFONT MenuFont()
{
    HFONT font = CSkinAttribute::m_DefaultFont.GetSafeHandle();
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The text before the tab, and the accelerator after it.
void SplitText(const std::string& text, std::string& label, std::string& accelerator)
{
    size_t tab = text.find('\t');
    // For "Open\tCtrl+O" the label is "Open" and the accelerator "Ctrl+O"; without a tab,
    // substr(0, npos) keeps the whole text and the accelerator is empty.
    label = text.substr(0, tab);
    accelerator = tab == std::string::npos ? "" : text.substr(tab + 1);
}

void DrawCheckMark(HDC dc, const RECT& rect, COLORREF colour)
{
    // The mark is centred in the gutter: with rect.left 0, cx is 13, and the strokes run from (8,
    // cy) down to (11, cy + 3) and up to (17, cy - 4).
    int cx = rect.left + kGutter / 2, cy = (rect.top + rect.bottom) / 2;
    HPEN pen = CreatePen(PS_SOLID, 2, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, cx - 5, cy, nullptr);
    LineTo(dc, cx - 2, cy + 3);
    LineTo(dc, cx + 4, cy - 4);
    SelectObject(dc, old);
    DeleteObject(pen);
}

}  // namespace

void UnregisterSkinMenuOwner()
{
    if (g_ownerRegistered) UnregisterClassA(kOwnerClass, HUB_THIS_MODULE);
    g_ownerRegistered = false;
}

CSkinMenu::CSkinMenu() = default;

// Only a valid handle is adopted; an invalid one leaves an empty menu that owns nothing.
CSkinMenu::CSkinMenu(HMENU menu) : m_hMenu(IsMenu(menu) ? menu : nullptr), m_adopted(m_hMenu != nullptr)
{
    if (m_adopted) Adopt();
}

CSkinMenu::~CSkinMenu()
{
    // Adopted items get their plain text back before the child menus are destroyed, and each child
    // then does the same for its own sub-menu.
    if (m_adopted) Unadopt();
    m_popups.clear();
    // Only a handle made by CreatePopupMenu is destroyed here; adopted handles, and sub-menus
    // appended to a parent, are left alone.
    if (m_owned && m_hMenu != nullptr) DestroyMenu(m_hMenu);
}

tagSkinMenuAttribute* CSkinMenu::GetSkinAttribute()
{
    return &g_attribute;
}

bool CSkinMenu::CreatePopupMenu()
{
    // A menu that already has a handle, made or adopted, is not replaced.
    if (m_hMenu != nullptr) return false;
    m_hMenu = ::CreatePopupMenu();
    if (m_hMenu == nullptr) return false;
    m_owned = true;
    MENUINFO info = MenuInfo();
    // Links the handle to this object, so WM_MENUCHAR can find it through MenuOfHandle.
    info.dwMenuData = reinterpret_cast<ULONG_PTR>(this);
    SetMenuInfo(m_hMenu, &info);
    return true;
}

int CSkinMenu::GetMenuItemCount() const
{
    return m_hMenu != nullptr ? ::GetMenuItemCount(m_hMenu) : 0;
}

CSkinMenu::tagMenuEntry* CSkinMenu::NewEntry(UINT id, const char* text, int image, bool separator, CSkinMenu* popup)
{
    // Entries are held by unique_ptr, so their addresses, which are stored in the menu items, stay
    // put when the vector grows.
    m_entries.push_back(std::make_unique<tagMenuEntry>(
        tagMenuEntry{this, id, text != nullptr ? text : "", image, separator, popup}));
    return m_entries.back().get();
}

bool CSkinMenu::AppendMenuA(UINT flags, UINT_PTR id, const char* text, int image)
{
    // Pop-ups have their own path in AppendODPopupMenu, and bitmaps and the caller's own
    // owner-draw items are refused, since the item data is taken by the entry pointer.
    if ((flags & (MF_POPUP | MF_BITMAP | MF_OWNERDRAW)) != 0) return false;
    // Appending to an empty object creates its popup menu first.
    if (m_hMenu == nullptr && !CreatePopupMenu()) return false;
    bool separator = (flags & MF_SEPARATOR) != 0;
    tagMenuEntry* entry = NewEntry(separator ? 0 : UINT(id), text, image, separator, nullptr);
    // With MF_OWNERDRAW the last argument is stored as the item data, here the entry pointer that
    // the owner procedure reads back.
    if (::AppendMenuA(m_hMenu, flags | MF_OWNERDRAW, separator ? 0 : id, reinterpret_cast<const char*>(entry)))
        return true;
    // The entry made for the failed item is dropped, so m_entries keeps matching the menu's items.
    m_entries.pop_back();
    return false;
}

CSkinMenu* CSkinMenu::AppendODPopupMenu(const char* text)
{
    if (m_hMenu == nullptr && !CreatePopupMenu()) return nullptr;
    auto popup = std::make_unique<CSkinMenu>();
    if (!popup->CreatePopupMenu()) return nullptr;
    tagMenuEntry* entry = NewEntry(0, text, -1, false, popup.get());
    // For MF_POPUP, the id argument is the sub-menu's handle.
    if (!::AppendMenuA(m_hMenu, MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(popup->m_hMenu),
                       reinterpret_cast<const char*>(entry))) {
        // On failure the entry is dropped, and popup still owns its handle, so it destroys that
        // handle when the unique_ptr goes out of scope.
        m_entries.pop_back();
        return nullptr;
    }
    popup->m_owned = false;  // destroyed with this menu's handle
    m_popups.push_back(std::move(popup));
    return m_popups.back().get();
}

void CSkinMenu::Adopt()
{
    MENUINFO info = MenuInfo();
    info.dwMenuData = reinterpret_cast<ULONG_PTR>(this);
    SetMenuInfo(m_hMenu, &info);
    int count = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        // Up to 255 characters of each item's text are kept; longer texts are cut.
        MENUITEMINFOA item = ItemInfo(MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU);
        item.dwTypeData = text;
        item.cch = sizeof(text);
        if (!GetMenuItemInfoA(m_hMenu, UINT(i), TRUE, &item)) continue;
        CSkinMenu* popup = nullptr;
        if (item.hSubMenu != nullptr) {
            // The sub-menu is adopted in turn by the CSkinMenu(HMENU) constructor.
            m_popups.push_back(std::make_unique<CSkinMenu>(item.hSubMenu));
            popup = m_popups.back().get();
        }
        bool separator = (item.fType & MFT_SEPARATOR) != 0;
        tagMenuEntry* entry = NewEntry(popup != nullptr ? 0 : item.wID, text, -1, separator, popup);
        MENUITEMINFOA owned = ItemInfo(MIIM_FTYPE | MIIM_DATA);
        // The item's other type flags, such as separator or radio check, stay alongside
        // MFT_OWNERDRAW.
        owned.fType = item.fType | MFT_OWNERDRAW;
        owned.dwItemData = reinterpret_cast<ULONG_PTR>(entry);
        SetMenuItemInfoA(m_hMenu, UINT(i), TRUE, &owned);
    }
}

void CSkinMenu::Unadopt()
{
    // The handle may already be gone, for example destroyed with a parent menu, and then nothing
    // is restored.
    if (!IsMenu(m_hMenu)) return;
    int count = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA item = ItemInfo(MIIM_FTYPE | MIIM_DATA);
        if (!GetMenuItemInfoA(m_hMenu, UINT(i), TRUE, &item)) continue;
        auto* entry = reinterpret_cast<tagMenuEntry*>(item.dwItemData);
        // Items that are not owner-drawn, or that belong to another CSkinMenu, are left as they
        // are.
        if ((item.fType & MFT_OWNERDRAW) == 0 || entry == nullptr || entry->menu != this) continue;
        MENUITEMINFOA plain = ItemInfo(MIIM_FTYPE | MIIM_DATA);
        plain.fType = item.fType & ~UINT(MFT_OWNERDRAW);
        if (!entry->separator) {
            plain.fMask |= MIIM_STRING;
            plain.dwTypeData = entry->text.data();
        }
        SetMenuItemInfoA(m_hMenu, UINT(i), TRUE, &plain);
    }
    MENUINFO info = MenuInfo();
    // The info carries dwMenuData 0, so the handle no longer points to this object.
    SetMenuInfo(m_hMenu, &info);
}

UINT CSkinMenu::TrackPopupMenu(UINT flags, int x, int y, HWND owner)
{
    if (m_hMenu == nullptr) return 0;
    HWND window = CreateMenuOwner(owner);
    if (window == nullptr) return 0;
    // A menu shown from a window of this thread closes when the user clicks
    // elsewhere only while the thread is in front.
    if (owner != nullptr) SetForegroundWindow(GetAncestor(owner, GA_ROOT));
    // TPM_RETURNCMD makes the chosen id the result instead of a WM_COMMAND, with 0 when the menu
    // is dismissed; TPM_NONOTIFY is cleared so the hidden owner receives the menu's messages.
    UINT chosen = UINT(::TrackPopupMenu(m_hMenu, (flags & ~UINT(TPM_NONOTIFY)) | TPM_RETURNCMD, x, y, 0, window, nullptr));
    // The hidden owner lives for this one call only.
    DestroyWindow(window);
    return chosen;
}

CSkinMenu* CSkinMenu::FindPopupMenuFromID(UINT id)
{
    // A depth-first search for the menu that holds the command id; separators and pop-up items
    // carry id 0 and are skipped.
    for (const auto& entry : m_entries)
        if (!entry->separator && entry->popup == nullptr && entry->id == id) return this;
    for (const auto& popup : m_popups)
        if (CSkinMenu* found = popup->FindPopupMenuFromID(id)) return found;
    return nullptr;
}

LRESULT CSkinMenu::OnMenuChar(UINT letter)
{
    int count = GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA item = ItemInfo(MIIM_DATA);
        if (!GetMenuItemInfoA(m_hMenu, UINT(i), TRUE, &item) || item.dwItemData == 0) continue;
        const std::string& text = reinterpret_cast<tagMenuEntry*>(item.dwItemData)->text;
        size_t mark = text.find('&');
        while (mark != std::string::npos && mark + 1 < text.size() && text[mark + 1] == '&') mark = text.find('&', mark + 2);
        if (mark == std::string::npos || mark + 1 >= text.size()) continue;
        // Letters are compared without case; a match asks the system to run item i (MNC_EXECUTE),
        // and no match answers MNC_IGNORE.
        if (std::tolower(static_cast<unsigned char>(text[mark + 1])) == std::tolower(int(letter & 0xFF)))
            return MAKELRESULT(i, MNC_EXECUTE);
    }
    return MAKELRESULT(0, MNC_IGNORE);
}

void CSkinMenu::MeasureItem(MEASUREITEMSTRUCT* item)
{
    auto* entry = reinterpret_cast<tagMenuEntry*>(item->itemData);
    // Separators, and items without an entry, get a fixed width of 40 pixels and kSeparatorHeight.
    if (entry == nullptr || entry->separator) {
        item->itemWidth = 40;
        item->itemHeight = kSeparatorHeight;
        return;
    }
    std::string label, accelerator;
    SplitText(entry->text, label, accelerator);
    // A screen DC holding the menu's font measures the same text that DrawItem will draw.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    RECT text{0, 0, 0, 0}, keys{0, 0, 0, 0};
    DrawTextA(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
    if (!accelerator.empty()) DrawTextA(dc, accelerator.c_str(), -1, &keys, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // An accelerator adds its own width plus a 24-pixel gap: a label 60 wide with a 40-wide
    // accelerator gives 34 + 60 + 64 + 22 = 180.
    int gap = accelerator.empty() ? 0 : 24 + keys.right;
    item->itemWidth = UINT(kTextLeft + text.right + gap + kArrowRoom);
    item->itemHeight = kItemHeight;
}

void CSkinMenu::DrawEntryBackground(HDC dc, const RECT& rect, bool hot)
{
    CDC target(dc);
    // The whole item is painted white and the gutter in the skin colour, whether the item is hot
    // or not.
    target.FillSolidRect(rect, RGB(255, 255, 255));
    target.FillSolidRect({rect.left, rect.top, rect.left + kGutter, rect.bottom}, GetSkinColor(0, 2));
    if (!hot) return;
    const tagSkinMenuAttribute& art = g_attribute;
    // The hot pictures are used only when all three are loaded; otherwise a flat fill stands in.
    if (art.m_ImageItemLeft.IsNull() || art.m_ImageItemMiddle.IsNull() || art.m_ImageItemRight.IsNull()) {
        RECT inner{rect.left + 1, rect.top, rect.right - 1, rect.bottom - 1};  // the bottom pixel parts entries
        target.FillSolidRect(inner, GetSkinColor(5, 0));
        return;
    }
    int left = art.m_ImageItemLeft.GetWidth(), right = art.m_ImageItemRight.GetWidth();
    art.m_ImageItemLeft.Draw(dc, rect.left, rect.top);
    art.m_ImageItemRight.Draw(dc, rect.right - right, rect.top);
    // The middle picture is stretched only across, between the left and right pictures, and keeps
    // its own height.
    RECT middle{rect.left + left, rect.top, rect.right - right, rect.top + art.m_ImageItemMiddle.GetHeight()};
    if (middle.right > middle.left) art.m_ImageItemMiddle.StretchDraw(dc, middle);
}

void CSkinMenu::DrawItem(DRAWITEMSTRUCT* item)
{
    auto* entry = reinterpret_cast<tagMenuEntry*>(item->itemData);
    if (entry == nullptr) return;
    HDC dc = item->hDC;
    const RECT& rect = item->rcItem;
    bool grayed = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    // Grayed items and separators never show as hot.
    bool hot = (item->itemState & ODS_SELECTED) != 0 && !grayed && !entry->separator;
    DrawEntryBackground(dc, rect, hot);
    if (entry->separator) {
        int y = (rect.top + rect.bottom) / 2;
        CDC(dc).FillSolidRect({rect.left + kTextLeft - 4, y, rect.right - 4, y + 1}, GetSkinColor(1, 2));
        return;
    }
    bool pictures = !g_attribute.m_ImageItemMiddle.IsNull();
    // Text turns white on a hot item only over the pictured highlight; the flat highlight keeps
    // black text.
    COLORREF ink = grayed ? GetSysColor(COLOR_GRAYTEXT) : hot && pictures ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // An image takes the gutter, so the check mark is drawn only for items without an image.
    if (entry->image >= 0 && m_images != nullptr) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(m_images, &cx, &cy);
        ImageList_Draw(m_images, entry->image, dc, rect.left + (kGutter - cx) / 2, (rect.top + rect.bottom - cy) / 2,
                       ILD_TRANSPARENT);
    } else if ((item->itemState & ODS_CHECKED) != 0) {
        DrawCheckMark(dc, rect, hot && pictures ? RGB(255, 255, 255) : GetSkinColor(2, 1));
    }
    std::string label, accelerator;
    SplitText(entry->text, label, accelerator);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldInk = SetTextColor(dc, ink);
    // DT_HIDEPREFIX hides the mnemonic's underline when the system reports accelerators as hidden.
    UINT hidePrefix = (item->itemState & ODS_NOACCEL) != 0 ? DT_HIDEPREFIX : 0;
    RECT text{rect.left + kTextLeft, rect.top, rect.right - kArrowRoom, rect.bottom};
    DrawTextA(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | hidePrefix);
    // The accelerator is drawn right-aligned in the same rectangle, ending where the arrow room
    // begins.
    if (!accelerator.empty()) DrawTextA(dc, accelerator.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    // The DC's text colour, background mode and font are put back after drawing.
    SetTextColor(dc, oldInk);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}
