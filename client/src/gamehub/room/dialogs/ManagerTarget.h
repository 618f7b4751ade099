#pragma once
// The user a manager dialog acts on, kept by id: a user item may go back to
// the pool when its user leaves and serve another arrival, so before every
// request the item is checked against the kept id and looked up again by
// that id when it no longer matches. A user who left and came back under
// the same id is found again; one who is gone is null.

#include "IUserManager.h"

class CManagerTarget {
public:
    // The user (also his id); false and nothing kept for a null object or
    // one that is no user item.
    bool SetUserItem(IUnknownEx* user);
    bool SetUserManager(IUnknownEx* manager);

    DWORD GetUserID() const { return m_dwUserID; }
    IUserItem* GetUserItem() const { return m_pIUserItem; }
    // The kept user as he is now in the room, or null when he has left.
    IUserItem* Current();
    // The kept id (1028) and the user's name (1007) on a manager dialog.
    void ShowOn(HWND dialog) const;

private:
    DWORD m_dwUserID = 0;
    IUserItem* m_pIUserItem = nullptr;
    IClientUserManager* m_pIUserManager = nullptr;
};
