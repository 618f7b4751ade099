/*
 * Edits an ordered list of command names in place and builds the dialog's two warning texts. The
 * limit and duplicate checks are left for the caller to make before InsertAtTop.
 */
#include "UsedCommandList.h"

#include "GbkText.h"

#include <utility>

const std::string* CUsedCommandList::FindListed(const std::string& name) const
{
    // The pointer stays valid only until the list next changes.
    for (const std::string& listed : m_names)
        if (gbk::EqualNoCase(listed, name)) return &listed;
    return nullptr;
}

void CUsedCommandList::Remove(int index)
{
    if (IsIndex(index)) m_names.erase(m_names.begin() + index);
}

int CUsedCommandList::MoveUp(int index)
{
    // Index 3 swaps with 2 and returns 2; index 0 cannot rise.
    if (!IsIndex(index) || index == 0) return -1;
    std::swap(m_names[size_t(index)], m_names[size_t(index - 1)]);
    return index - 1;
}

int CUsedCommandList::MoveDown(int index)
{
    if (!IsIndex(index) || index + 1 == int(m_names.size())) return -1;
    std::swap(m_names[size_t(index)], m_names[size_t(index + 1)]);
    return index + 1;
}

std::string CUsedCommandList::FullMessage()
{
    return "最多可以添加" + std::to_string(kLimit) + "条聊天命令,当前数目已满!";
}

std::string CUsedCommandList::PresentMessage(const std::string& listed)
{
    const std::string head = "您选择的命令［", tail = "］在列表中已存在,请选择其它的命令!";
    std::size_t room = kMessageSize - 1 - head.size() - tail.size();
    return head + listed.substr(0, gbk::CutLength(listed, room)) + tail;
}
