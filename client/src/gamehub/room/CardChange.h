#pragma once
// The match card exchange of a match room: made once the room is a match
// room, told the room's connection and the local user at the end of the
// logon, and shown with what the server offers. It keeps what it is given;
// its window and its request come with the room's commands.

#include "PlatformTypes.h"

#include <cstdint>

struct IClientSocket;

class CCardChange {
public:
    void Create() { m_bCreated = true; }
    bool IsCreated() const { return m_bCreated; }
    void SetConnection(IClientSocket* socket, DWORD userId)
    {
        m_pSocket = socket;
        m_dwUserID = userId;
    }
    void SetCardInfo(WORD cards, std::int64_t beansPerCard)
    {
        m_wCards = cards;
        m_lBeansPerCard = beansPerCard;
    }
    void Show() { m_bShown = true; }
    void Hide() { m_bShown = false; }

    IClientSocket* GetConnection() const { return m_pSocket; }
    DWORD GetUserID() const { return m_dwUserID; }
    WORD GetCards() const { return m_wCards; }
    std::int64_t GetBeansPerCard() const { return m_lBeansPerCard; }
    bool IsShown() const { return m_bShown; }

private:
    bool m_bCreated = false;
    bool m_bShown = false;
    IClientSocket* m_pSocket = nullptr;
    DWORD m_dwUserID = 0;
    WORD m_wCards = 0;
    std::int64_t m_lBeansPerCard = 0;
};
