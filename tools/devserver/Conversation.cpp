/*
 * Registers two built-in conversations by name: echo sends each packet back with its main, sub and
 * payload unchanged, and silent ignores every packet. Create returns null for any name not
 * registered.
 */
#include "Conversation.h"

namespace {

class CEchoConversation : public IConversation {
public:
    void OnPacket(IPeerLink& link, tagCommand command, const Bytes& payload) override
    {
        link.SendPacket(command.wMainCmdID, command.wSubCmdID, payload);
    }
};

class CSilentConversation : public IConversation {
public:
    void OnPacket(IPeerLink&, tagCommand, const Bytes&) override {}
};

}  // namespace

CConversationRegistry::CConversationRegistry()
{
    Add("echo", [] { return std::make_unique<CEchoConversation>(); });
    Add("silent", [] { return std::make_unique<CSilentConversation>(); });
}

std::unique_ptr<IConversation> CConversationRegistry::Create(const std::string& name) const
{
    auto found = m_Factories.find(name);
    return found == m_Factories.end() ? nullptr : found->second();
}
