/*
 * Keeps owned copies of chat elements in insertion order, reached by position or by a case-blind
 * GBK name match, and AddElement asks FindElement first, so two names differing only in case never
 * coexist. The loader makes one container per CreateInstance call, releasing any it held, and
 * hands it out through GetInterface until its destructor releases it. ChatLoaderDoubles gives the
 * profile a maker of loaders whose creation succeeds.
 */
#pragma once
// A chat element container of the tests' own, behaving as framekit's does
// (names unique without regard to case), and the loader that makes it, so
// that the profile is tested without element.dll.

#include "GbkText.h"
#include "IChatContainerLoader.h"
#include "UserProfile.h"

#include <memory>
#include <vector>

class CChatContainerDouble : public CComponentObject<IChatElementContainer> {
public:
    bool AddElement(const tagChatElement* element) override
    {
        if (element == nullptr || FindElement(element->strName.c_str()) != nullptr) return false;
        // The element is copied, so the caller's struct may go away after the call; pointers
        // handed out later point into this copy and stay valid until it is removed or the
        // container cleared.
        m_Elements.push_back(std::make_unique<tagChatElement>(*element));
        return true;
    }
    tagChatElement* GetElementAt(int index) override
    {
        return index >= 0 && index < int(m_Elements.size()) ? m_Elements[size_t(index)].get() : nullptr;
    }
    tagChatElement* FindElement(const char* name) override
    {
        if (name == nullptr) return nullptr;
        for (auto& element : m_Elements)
            if (gbk::EqualNoCase(element->strName, name)) return element.get();
        return nullptr;
    }
    int GetElementCount() override { return int(m_Elements.size()); }
    bool RemoveElement(const char* name) override
    {
        for (auto at = m_Elements.begin(); at != m_Elements.end(); ++at) {
            // Only the first match is erased, which is enough because AddElement keeps names
            // unique; a null name matches nothing, so the call returns false.
            if (name != nullptr && gbk::EqualNoCase((*at)->strName, name)) {
                m_Elements.erase(at);
                return true;
            }
        }
        return false;
    }
    void RemoveAllElements() override { m_Elements.clear(); }

private:
    std::vector<std::unique_ptr<tagChatElement>> m_Elements;
};

class CChatLoaderDouble : public IChatContainerLoader {
public:
    explicit CChatLoaderDouble(bool creates = true) : m_bCreates(creates) {}
    ~CChatLoaderDouble() override
    {
        if (m_pContainer != nullptr) m_pContainer->Release();
    }
    bool CreateInstance() override
    {
        if (m_pContainer != nullptr) m_pContainer->Release();
        // With creation turned off, the previous container is still released and the pointer left
        // null, so GetInterface then yields null.
        m_pContainer = m_bCreates ? new CChatContainerDouble : nullptr;
        return m_pContainer != nullptr;
    }
    IChatElementContainer* GetInterface() override { return m_pContainer; }

private:
    bool m_bCreates;
    IChatElementContainer* m_pContainer = nullptr;
};

inline CUserProfile::LoaderMaker ChatLoaderDoubles()
{
    return [] { return std::make_unique<CChatLoaderDouble>(); };
}
