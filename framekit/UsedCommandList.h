#pragma once
// The commands in use: the short ordered list of command names that the
// room offers in its quick menu, as the common-commands dialog edits it.
// At most ten names; a name is listed once, without regard to case.

#include <string>
#include <vector>

class CUsedCommandList {
public:
    static constexpr int kLimit = 10;
    // The box's texts are 256 bytes with their terminating zero.
    static constexpr std::size_t kMessageSize = 256;

    explicit CUsedCommandList(std::vector<std::string> names) : m_names(std::move(names)) {}

    const std::vector<std::string>& Names() const { return m_names; }
    bool IsFull() const { return int(m_names.size()) >= kLimit; }
    // The listed entry that is the whole name without regard to case, or null.
    const std::string* FindListed(const std::string& name) const;
    void InsertAtTop(const std::string& name) { m_names.insert(m_names.begin(), name); }
    void Remove(int index);
    // The entry's new index, or -1 when it cannot move that way.
    int MoveUp(int index);
    int MoveDown(int index);

    static std::string FullMessage();
    // Names the listed entry, cut on a character boundary so that the whole
    // text fits the message's 256 bytes.
    static std::string PresentMessage(const std::string& listed);

private:
    bool IsIndex(int index) const { return index >= 0 && index < int(m_names.size()); }

    std::vector<std::string> m_names;
};
