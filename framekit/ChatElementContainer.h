#pragma once
// The chat element container: the chat commands or the chat prefixes of the
// per-account profile, in the order they were added, each name once.

#include "FramekitInterface.h"

#include <memory>
#include <string_view>
#include <vector>

class CChatElementContainer : public CComponentObject<IChatElementContainer> {
public:
    CChatElementContainer();
    ~CChatElementContainer() override;

    bool AddElement(const tagChatElement* element) override;
    tagChatElement* GetElementAt(int index) override;
    tagChatElement* FindElement(const char* name) override;
    int GetElementCount() override;
    bool RemoveElement(const char* name) override;
    void RemoveAllElements() override;

    // Objects alive in this process; tests see that a refused factory call
    // leaves none behind.
    static int LiveCount();

private:
    std::vector<std::unique_ptr<tagChatElement>>::iterator Find(std::string_view name);

    std::vector<std::unique_ptr<tagChatElement>> m_Elements;
};
