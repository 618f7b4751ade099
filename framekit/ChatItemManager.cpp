/*
 * Each Show method builds one dialog with no parent window, runs it modally and returns DoModal's
 * result as an int. A shared atomic counter, raised in the constructor and lowered in the
 * destructor, tells how many managers exist. Only the command dialog hands data back through a
 * parameter.
 */
#include "ChatItemManager.h"

#include "DlgChatCommand.h"
#include "DlgChatFont.h"
#include "DlgChatPrefix.h"
#include "DlgUserDisplay.h"

#include <atomic>

namespace {

std::atomic<int> g_liveManagers{0};

}  // namespace

CChatItemManager::CChatItemManager()
{
    ++g_liveManagers;
}

CChatItemManager::~CChatItemManager()
{
    --g_liveManagers;
}

int CChatItemManager::LiveCount()
{
    return g_liveManagers;
}

int CChatItemManager::ShowChatCommand(IChatElementContainer* commands, std::string& chosen)
{
    // Cleared first, so a result other than IDOK leaves the chosen command empty.
    chosen.clear();
    CDlgChatCommand dialog(commands, nullptr);
    INT_PTR result = dialog.DoModal();
    if (result == IDOK) chosen = dialog.m_strCommand;
    return int(result);
}

int CChatItemManager::ShowChatPrefix(IChatElementContainer* prefixes)
{
    CDlgChatPrefix dialog(prefixes, -1, nullptr);
    return int(dialog.DoModal());
}

int CChatItemManager::ShowChatFont(CHARFORMAT2A* format)
{
    CDlgChatFont dialog(format, nullptr);
    return int(dialog.DoModal());
}

int CChatItemManager::ShowUserDisplay(tagListDisplay* const* records, int count)
{
    CDlgUserDisplay dialog(records, count, nullptr);
    return int(dialog.DoModal());
}
