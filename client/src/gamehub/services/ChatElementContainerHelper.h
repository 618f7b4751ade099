#pragma once
// A chat element container from element.dll's factory: the loader the
// per-account profile makes its command and prefix containers with.

#include "IChatContainerLoader.h"
#include "TempldateHelper.h"

#include <memory>

class CChatElementContainerHelper : public CTempldateHelper<IChatElementContainer>, public IChatContainerLoader {
public:
    CChatElementContainerHelper()
        : CTempldateHelper(IChatElementContainer::kId, INTERFACE_VERSION, "element.dll", "CreateChatElementContainer")
    {
    }

    bool CreateInstance() override { return CTempldateHelper::CreateInstance(); }
    IChatElementContainer* GetInterface() override { return CTempldateHelper::GetInterface(); }

    static std::unique_ptr<IChatContainerLoader> Make() { return std::make_unique<CChatElementContainerHelper>(); }
};
