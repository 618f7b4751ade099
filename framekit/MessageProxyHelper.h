#pragma once
// framekit's own binding of the message proxy, which its chat dialogs use for
// their previews: framekit.dll from the program folder.

#include "FramekitInterface.h"
#include "TempldateHelper.h"

class CMessageProxyHelper : public CTempldateHelper<IMessageProxy> {
public:
    CMessageProxyHelper()
        : CTempldateHelper<IMessageProxy>(IMessageProxy::kId, INTERFACE_VERSION, "framekit.dll", "CreateMessageProxy")
    {
    }
};
