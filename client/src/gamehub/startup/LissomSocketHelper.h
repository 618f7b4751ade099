#pragma once
// The UDP socket of network.dll, as the start-up check binds it.

#include "SocketInterface.h"
#include "TempldateHelper.h"

class CLissomSocketHelper : public CTempldateHelper<ILissomSocket> {
public:
    CLissomSocketHelper()
        : CTempldateHelper(ILissomSocket::kId, INTERFACE_VERSION, "network.dll", "CreateLissomSocket") {}
};
