#pragma once
// The login window's socket: network.dll's relay-capable socket, loaded from
// the program folder on first use and released with the loader.

#include "SocketInterface.h"
#include "TempldateHelper.h"

#include <string>

class CSocketLoader : public CTempldateHelper<IClientSocket> {
public:
    CSocketLoader() : CTempldateHelper(IClientSocket::kId, INTERFACE_VERSION, "network.dll", "CreateSeniorSocket") {}

    // The socket, created on first use; null with the loader's failure text.
    IClientSocket* Get(std::string& failure)
    {
        if (GetInterface() == nullptr && !CreateInstance()) {
            failure = GetErrorDescribe();
            return nullptr;
        }
        return GetInterface();
    }
};
