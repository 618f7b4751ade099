#pragma once
// The chat word filter. The word list is a plain GBK text file, one word a
// line (CR LF or LF; blank lines are skipped); ASCII letters match in either
// case. Every character of a listed word is masked with '*' per byte, so the
// text keeps its length and a double-byte character is masked whole.

#include "CommonExport.h"

#include <string>
#include <vector>

class COMMON_CLASS CDelicate {
public:
    static constexpr char kMask = '*';

    CDelicate();
    ~CDelicate();

    // Replaces the word list with the file's; false when it cannot be read.
    bool FetchWord(const char* path);
    // The same from text held in memory.
    void SetWords(const std::string& list);
    std::size_t GetWordCount() const { return m_Words.size(); }

    // Writes text with every listed word masked into output, at most size - 1
    // bytes and a NUL; a text that does not fit is cut before the character
    // that would not fit whole. False without output or text.
    bool ParseWord(const char* text, char* output, int size) const;

private:
    std::vector<std::string> m_Words;  // lower-case, longest first within each first byte
    std::vector<int> m_First[256];     // indexes into m_Words by first byte
};
