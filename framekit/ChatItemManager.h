#pragma once
// The chat item manager: opens the command, prefix, font and user display
// dialogs modally without a parent for a host that holds only interfaces.

#include "FramekitInterface.h"

class CChatItemManager : public CComponentObject<IChatItemManager> {
public:
    CChatItemManager();
    ~CChatItemManager() override;

    int ShowChatCommand(IChatElementContainer* commands, std::string& chosen) override;
    int ShowChatPrefix(IChatElementContainer* prefixes) override;
    int ShowChatFont(CHARFORMAT2A* format) override;
    int ShowUserDisplay(tagListDisplay* const* records, int count) override;

    static int LiveCount();
};
