/*
 * Keeps owned copies of chat elements in insertion order. Names are matched case-insensitively
 * through the GBK comparison, so each name appears once. A process-wide count tracks how many
 * containers are alive.
 */
#include "ChatElementContainer.h"

#include "GbkText.h"

#include <atomic>

namespace {

// Shared by every container in the process; LiveCount reads it without a lock.
std::atomic<int> g_liveContainers{0};

}  // namespace

CChatElementContainer::CChatElementContainer()
{
    ++g_liveContainers;
}

CChatElementContainer::~CChatElementContainer()
{
    RemoveAllElements();
    --g_liveContainers;
}

int CChatElementContainer::LiveCount()
{
    return g_liveContainers;
}

std::vector<std::unique_ptr<tagChatElement>>::iterator CChatElementContainer::Find(std::string_view name)
{
    // Linear search that returns the first case-insensitive match; AddElement keeps names unique.
    for (auto it = m_Elements.begin(); it != m_Elements.end(); ++it)
        if (gbk::EqualNoCase((*it)->strName, name)) return it;
    return m_Elements.end();
}

bool CChatElementContainer::AddElement(const tagChatElement* element)
{
    // A null element, or a name already present in any letter case, is refused. The container
    // stores its own copy, so the caller keeps its argument.
    if (element == nullptr || Find(element->strName) != m_Elements.end()) return false;
    m_Elements.push_back(std::make_unique<tagChatElement>(*element));
    return true;
}

tagChatElement* CChatElementContainer::GetElementAt(int index)
{
    if (index < 0 || size_t(index) >= m_Elements.size()) return nullptr;
    return m_Elements[size_t(index)].get();
}

tagChatElement* CChatElementContainer::FindElement(const char* name)
{
    if (name == nullptr) return nullptr;
    auto it = Find(name);
    return it != m_Elements.end() ? it->get() : nullptr;
}

int CChatElementContainer::GetElementCount()
{
    return int(m_Elements.size());
}

bool CChatElementContainer::RemoveElement(const char* name)
{
    if (name == nullptr) return false;
    auto it = Find(name);
    if (it == m_Elements.end()) return false;
    // Erasing frees the element, so a pointer to it from GetElementAt or FindElement no longer
    // holds; each later element moves down one index.
    m_Elements.erase(it);
    return true;
}

void CChatElementContainer::RemoveAllElements()
{
    m_Elements.clear();
}
