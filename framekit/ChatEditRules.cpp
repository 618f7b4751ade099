/*
 * Tests the chat editors' fields for emptiness and returns the first empty field's control id with
 * its message, or control 0 with a null message when every field is filled.
 */
#include "ChatEditRules.h"

#include "FramekitIds.h"

tagEditRefusal CheckCommandEdit(const std::string& name, const std::string& toSelf, const std::string& toOther)
{
    // Fields are tested in dialog order, so when several are empty only the first is reported.
    if (name.empty()) return {IDC_COMMAND_NAME, "聊天命令名称没有填哦，请填写完整"};
    if (toSelf.empty()) return {IDC_COMMAND_TO_SELF, "自言自语内容没有填哦，请填写完整"};
    if (toOther.empty()) return {IDC_COMMAND_TO_OTHER, "对别人说的内容没有填哦，请填写完整"};
    return {0, nullptr};
}

tagEditRefusal CheckPrefixEdit(const std::string& tag, const std::string& content)
{
    if (tag.empty()) return {IDC_PREFIX_TAG, "聊天前缀名称没有填哦，请填写完整"};
    if (content.empty()) return {IDC_PREFIX_CONTENT, "前缀内容没有填哦，请填写完整"};
    return {0, nullptr};
}

tagEditRefusal CheckSearchKeyword(const std::string& keyword)
{
    if (keyword.empty()) return {IDC_FIND_KEYWORD, "查找关键字不能为空，请重新填写！"};
    return {0, nullptr};
}
