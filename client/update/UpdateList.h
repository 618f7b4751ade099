#pragma once
// The update list ("update.dat", written by the lobby's start-up check): one
// file a line, "server name,MD5,size" ended by CR LF. A line is taken only
// with a plain name (IsPlainUpdateName), an MD5 of 32 hexadecimal digits and
// a positive decimal size; any other line is skipped and reported, an empty
// one silently. A line longer than 127 characters is skipped whole.

#include "UpdateTypes.h"

#include <memory>
#include <string>
#include <vector>

class CUpdateList {
public:
    static constexpr std::size_t kMaxLine = 127;

    // The items of the list text, in order; refused lines in rejected.
    static std::vector<std::unique_ptr<FileItem>> Read(const std::string& text, std::vector<std::string>& rejected);
    // One line without its end; null when it is refused.
    static std::unique_ptr<FileItem> ReadLine(const std::string& line);
};
