// The factory exports of the chat components. This file is part of the chat
// object library, so framekit.dll and element.dll both export them under the
// same plain names.
#include "ChatElementContainer.h"
#include "ChatItemManager.h"
#include "ColourPopup.h"
#include "FramekitApi.h"
#include "Expression.h"
#include "MessageProxy.h"

extern "C" FRAMEKIT_API void* CreateChatElementContainer(const IID& iid, DWORD version)
{
    return CreateComponentObject<CChatElementContainer>(iid, version);
}

extern "C" FRAMEKIT_API void* CreateChatItemManager(const IID& iid, DWORD version)
{
    return CreateComponentObject<CChatItemManager>(iid, version);
}

extern "C" FRAMEKIT_API void* CreateMessageProxy(const IID& iid, DWORD version)
{
    return CreateComponentObject<CMessageProxy>(iid, version);
}

extern "C" FRAMEKIT_API void* CreateExpression(const IID& iid, DWORD version)
{
    return CreateComponentObject<CExpression>(iid, version);
}

// A probe for the tests: chat component objects alive in this library (a
// refused factory call must leave none behind).
extern "C" FRAMEKIT_API int FramekitLiveObjects()
{
    return CChatElementContainer::LiveCount() + CMessageProxy::LiveCount() + CExpression::LiveCount() +
           CChatItemManager::LiveCount() + CColourPopup::LiveCount();
}
