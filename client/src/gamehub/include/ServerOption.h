#pragma once
// The options of one room, found by the room's (kind id, server id):
// whether the user's own table is locked, and its password. The room server
// compares the password as written, so it cannot be kept hashed; it lives in
// memory only (never loaded, saved, logged or shown; the room fills it) and
// its bytes are zeroed when the object goes (the options' save, the end).

class CListServer;

class CServerOption {
public:
    explicit CServerOption(CListServer* server);
    virtual ~CServerOption();

    int m_nServerID;
    int m_nKindID;
    CListServer* m_pListServer;
    bool m_bPassword = false;
    char m_szPassword[33] = {};
};
