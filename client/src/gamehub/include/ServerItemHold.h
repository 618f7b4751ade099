#pragma once
// Keeps a room item of the lobby's list readable for as long as it lives:
// taken before a modal loop by code that uses the item after it, since a
// room server may remove the room while the loop runs. Any other item, or
// null, is not held (only the list's clearing removes kinds and types). It
// must end before the list does.

#include "ListServer.h"
#include "ServerListManager.h"

class CServerItemHold {
public:
    CServerItemHold(CServerListManager& list, CListItem* item)
        : m_List(list), m_pServer(item != nullptr && item->GetItemGenre() == ItemGenre_Server
                                      ? static_cast<CListServer*>(item)
                                      : nullptr)
    {
        if (m_pServer != nullptr) m_List.HoldServerItem(m_pServer);
    }
    ~CServerItemHold()
    {
        if (m_pServer != nullptr) m_List.LetGoServerItem(m_pServer);
    }
    CServerItemHold(const CServerItemHold&) = delete;
    CServerItemHold& operator=(const CServerItemHold&) = delete;

private:
    CServerListManager& m_List;
    CListServer* m_pServer;
};
