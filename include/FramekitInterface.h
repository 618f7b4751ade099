#pragma once
// The chat element container of framekit, as far as the lobby's per-account
// profile binds it through element.dll's factory "CreateChatElementContainer",
// served at INTERFACE_VERSION (1.1.1.0).

#include "IUnknownEx.h"

#include <string>

// One chat command or chat prefix. The texts are GBK bytes; the record
// crosses modules that share one C++ runtime.
struct tagChatElement {
    DWORD dwDefault = 0;     // non-zero: came with the default set
    std::string strName;     // the key, unique without regard to case
    std::string strToOther;  // a command's text to another player, a prefix's text
    std::string strToSelf;   // a command's text to oneself; empty for a prefix
};

// An ordered list of named chat elements, owned by the container.
struct IChatElementContainer : public IUnknownEx {
    static constexpr GUID kId{0xB17AB444, 0xF6F2, 0x42C8, {0x91, 0xD2, 0x53, 0x8A, 0x34, 0x43, 0xE7, 0x2C}};

    // Copies the record; false for null or a name already present (any case).
    virtual bool AddElement(const tagChatElement* element) = 0;
    // The container's own record (changeable in place) or null.
    virtual tagChatElement* GetElementAt(int index) = 0;
    virtual tagChatElement* FindElement(const char* name) = 0;
    virtual int GetElementCount() = 0;
    virtual bool RemoveElement(const char* name) = 0;
    virtual void RemoveAllElements() = 0;
};
