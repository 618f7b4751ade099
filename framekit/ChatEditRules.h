#pragma once
// What the chat editors refuse on OK, in the order they test it: the first
// empty field names its control (which gets the focus) and the message the
// skinned box shows. A control of 0 means nothing is refused. No length is
// limited: profile texts of any length pass.

#include <string>

struct tagEditRefusal {
    int nControl;
    const char* pszMessage;
};

tagEditRefusal CheckCommandEdit(const std::string& name, const std::string& toSelf, const std::string& toOther);
tagEditRefusal CheckPrefixEdit(const std::string& tag, const std::string& content);
tagEditRefusal CheckSearchKeyword(const std::string& keyword);
