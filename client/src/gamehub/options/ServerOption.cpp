#include "ServerOption.h"

#include "ListServer.h"

#include <cstddef>

CServerOption::CServerOption(CListServer* server)
    : m_nServerID(server->GetItemRecord()->wServerID),
      m_nKindID(server->GetItemRecord()->wKindID),
      m_pListServer(server)
{
}

CServerOption::~CServerOption()
{
    // Through a volatile view: the compiler may drop plain stores to memory
    // that is not read again.
    volatile char* password = m_szPassword;
    for (std::size_t i = 0; i < sizeof(m_szPassword); ++i) password[i] = 0;
    m_bPassword = false;
}
