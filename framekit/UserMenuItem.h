#pragma once
// One entry of the user menu and, when it heads a level (the root or a
// sub-level), the level window that shows its children. Entries own their
// children and their level object; the level's window exists only while
// shown. The tree, ids, measuring and placing are portable; drawing an
// entry needs the system.

#include "FramekitInterface.h"
#include "UserMenuScreen.h"

#include <string>
#include <vector>

#ifdef _WIN32
class CDC;
#endif

struct tagUserMenuItem {
    UINT uID = 0;               // the command id; a sub-level's is its text's HashKey
    DWORD dwFlags = 0;          // USERMENU_*
    MenuRect rcItem{};          // in the level window's client area, set by the level's layout
    std::string strText;
    char szShowUrl[256] = "";   // the root's only
};

class CUserMenuItem : public CComponentObject<IUserMenuItem> {
public:
    // Hover timer states of an entry that heads a sub-level.
    enum : int { TIMER_NONE = 0, TIMER_OPEN = 1, TIMER_CLOSE = 2 };

    explicit CUserMenuItem(IUserMenuScreen* screen);
    ~CUserMenuItem() override;
    CUserMenuItem(const CUserMenuItem&) = delete;
    CUserMenuItem& operator=(const CUserMenuItem&) = delete;

    bool AppendItem(DWORD flags, UINT id, const char* text) override;
    IUserMenuItem* AppendPopup(const char* text) override;
    bool RemoveItem(UINT id) override;
    void RemoveAllItems() override;
    void CloseMenu() override;
    int GetItemCount() override;
    bool TrackPopupMenu(DWORD flags, int x, int y, CWnd* owner) override;

#ifdef _WIN32
    // state: ITEM_HOT or ITEM_NORMAL. The level has chosen the font and a
    // transparent background.
    enum : UINT { ITEM_HOT = 1, ITEM_NORMAL = 32 };
    virtual void DrawItem(CDC* dc, UINT state);
#endif
    // Called by the level window for mouse moves, presses, releases and
    // leaving; returns the message.
    virtual UINT OnMouseMessage(UINT message, int x, int y);
    // Opens this entry's sub-level beside its rectangle, owned by `levelWindow`.
    virtual void OpenSubMenu(int x, int y, CWnd* levelWindow);
    // Closes this entry's sub-level window unless the pointer is inside it.
    virtual void CloseIfMouseOutside();
    virtual void CloseRoot();

    bool IsSeparator() const { return (m_ItemData.dwFlags & USERMENU_SEPARATOR) != 0; }
    bool HasChildren() const { return !m_Children.empty(); }
    // Chosen, it sends its command: not a separator, sub-level head or disabled.
    bool IsCommand() const;
    // The entry at the top of the parent links: the menu itself for any
    // entry that heads a level.
    CUserMenuItem* TopItem();

    // Entry objects alive in this module (the menus themselves included).
    static int LiveCount();

    tagUserMenuItem m_ItemData;
    std::vector<CUserMenuItem*> m_Children;  // owned, in display order
    IUserMenuLevel* m_pLevelWnd = nullptr;   // owned
    CUserMenuItem* m_pParent = nullptr;      // sub-levels only
    CWnd* m_pOwner = nullptr;                // the root's: receives the commands
    int m_nTimerState = TIMER_NONE;
    bool m_bClosing = false;                 // while the root's window is being destroyed

protected:
    void DeleteLevelWnd();
    int RootLevelWidth();

    IUserMenuScreen* m_pScreen;
};
