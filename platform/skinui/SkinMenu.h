#pragma once
// An owner-drawn popup menu in the skin's colours: entries with text, an
// optional picture from an image list, check marks and accelerator texts
// after a tab; separators; sub-menus that are skinned menus too. The menu is
// a system menu underneath (GetSafeHmenu), so the system's menu calls
// (CheckMenuItem, EnableMenuItem, ...) keep working on it.
//
// Tracking returns the chosen entry's id, or 0 when the menu closes without
// a choice; no WM_COMMAND is sent. While the menu is tracked its owner-drawn
// messages (WM_MEASUREITEM, WM_DRAWITEM, WM_MENUCHAR for the underlined
// letters) go to a hidden window of the library, so the caller's window needs
// no handling of them.

#include "SkinImage.h"
#include "SkinUiApi.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

// The pictures of the hot (selected) entry: the left end at the entry's
// left edge, the right end at its right edge, the middle stretched between
// them, each at the entry's top with its own height (the shipped skin's are
// 22 pixels: an entry less its bottom pixel). They come with the skin
// record (CSkinAttribute::LoadSkinAttribute); in the built-in skin they are
// empty and the hot entry is filled with the selection colour.
struct tagSkinMenuAttribute {
    CSkinImage m_ImageItemLeft, m_ImageItemMiddle, m_ImageItemRight;
};

class SKINUI_API CSkinMenu {
public:
    static constexpr int kItemHeight = 23;
    static constexpr int kSeparatorHeight = 7;

    // No menu yet: CreatePopupMenu, or the first append, makes one, which
    // this object destroys at its end.
    CSkinMenu();
    // Skins an existing popup menu and its sub-menus: their entries become
    // owner-drawn. The handle stays the caller's; when this object ends the
    // entries are plain again.
    explicit CSkinMenu(HMENU menu);
    virtual ~CSkinMenu();
    CSkinMenu(const CSkinMenu&) = delete;
    CSkinMenu& operator=(const CSkinMenu&) = delete;

    bool CreatePopupMenu();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    int GetMenuItemCount() const;
    // Pictures for the entries' `image` indexes; the list stays the caller's.
    void SetImageList(HIMAGELIST images) { m_images = images; }

    // An entry: MF_STRING (with MF_GRAYED, MF_DISABLED, MF_CHECKED) or
    // MF_SEPARATOR; `image` indexes the image list, −1 for none. MF_POPUP,
    // MF_BITMAP and MF_OWNERDRAW are refused (false): a sub-menu comes from
    // AppendODPopupMenu.
    bool AppendMenuA(UINT flags, UINT_PTR id, const char* text, int image = -1);
    // An entry that opens a new skinned sub-menu, which this menu owns; null
    // when it cannot be made.
    CSkinMenu* AppendODPopupMenu(const char* text);

    // Shows the menu with its top-left (or as TPM_* alignment says) at the
    // screen point and returns the chosen id, or 0. `owner` is the window the
    // menu belongs to, may be null.
    UINT TrackPopupMenu(UINT flags, int x, int y, HWND owner);

    // This menu or the sub-menu that holds an entry of that id, null when
    // none does. A window that tracks the menu with the system's own call
    // passes its WM_MEASUREITEM and WM_DRAWITEM for menu entries on to it.
    CSkinMenu* FindPopupMenuFromID(UINT id);
    static tagSkinMenuAttribute* GetSkinAttribute();

    // Entries are kItemHeight high (separators kSeparatorHeight) and as wide
    // as their text in the skin's default font with room for the mark, the
    // accelerator and the sub-menu arrow.
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    // The answer to WM_MENUCHAR: the entry whose text underlines the letter.
    LRESULT OnMenuChar(UINT letter);

    // The entry behind an owner-drawn item's data (null for a foreign item).
    struct tagMenuEntry {
        CSkinMenu* menu;
        UINT id;
        std::string text;
        int image;
        bool separator;
        CSkinMenu* popup;
    };

protected:
    void DrawEntryBackground(HDC dc, const RECT& rect, bool hot);

private:
    tagMenuEntry* NewEntry(UINT id, const char* text, int image, bool separator, CSkinMenu* popup);
    void Adopt();
    void Unadopt();

    HMENU m_hMenu = nullptr;
    bool m_owned = false;    // the handle is destroyed with this object
    bool m_adopted = false;  // the caller's menu, plain again at the end
    HIMAGELIST m_images = nullptr;
    std::vector<std::unique_ptr<tagMenuEntry>> m_entries;
    std::vector<std::unique_ptr<CSkinMenu>> m_popups;
};
