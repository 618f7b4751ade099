#include "ServerOption.h"

#include "ListServer.h"

CServerOption::CServerOption(CListServer* server)
    : m_nServerID(server->GetItemRecord()->wServerID), m_pListServer(server)
{
}

CServerOption::~CServerOption() = default;
