#pragma once
// The options of one room: whether the user's own table is locked, and its
// password. Neither loaded nor saved; the room fills them.

class CListServer;

class CServerOption {
public:
    explicit CServerOption(CListServer* server);
    virtual ~CServerOption();

    int m_nServerID;
    CListServer* m_pListServer;
    bool m_bPassword = false;
    char m_szPassword[33] = {};
};
