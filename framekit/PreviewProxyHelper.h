#pragma once
// framekit's own binding of the message proxy, which its chat dialogs use for
// their previews: framekit.dll from the program folder. Its name is its own:
// the exported dialogs' headers bring it along, into the lobby's room too,
// whose message proxy helper binds element.dll.

#include "FramekitInterface.h"
#include "TempldateHelper.h"

class CPreviewProxyHelper : public CTempldateHelper<IMessageProxy> {
public:
    CPreviewProxyHelper()
        : CTempldateHelper<IMessageProxy>(IMessageProxy::kId, INTERFACE_VERSION, "framekit.dll", "CreateMessageProxy")
    {
    }
};
