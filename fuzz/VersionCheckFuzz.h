#pragma once
// What the start-up check's fuzz targets share: a check over a program
// folder whose installed-file questions are themselves checked, and the
// update-list lines read back as the updater reads them.

#include "FuzzTarget.h"
#include "UpdateList.h"
#include "UpdateNames.h"
#include "VersionListCheck.h"

#include <sstream>

inline const std::string kFuzzFolder = "C:\\game";

// The host joins with '/', Windows with '\\': either separator is taken.
inline void CheckAskedPath(std::string path)
{
    for (char& c : path) c = c == '/' ? '\\' : c;
    FUZZ_CHECK(path.rfind(kFuzzFolder + "\\", 0) == 0);
    std::string rest = path.substr(kFuzzFolder.size() + 1);
    if (rest.rfind("script\\", 0) == 0) rest = rest.substr(7);
    FUZZ_CHECK(IsPlainUpdateName(rest));
}

// The check's lines, each read back as the updater reads them.
inline void CheckLines(const CVersionListCheck& check)
{
    std::istringstream lines(check.UpdateList());
    for (std::string line; std::getline(lines, line);) {
        FUZZ_CHECK(!line.empty() && line.back() == '\r');
        line.pop_back();
        FUZZ_CHECK(CUpdateList::ReadLine(line) != nullptr);
    }
}

inline CVersionListCheck MakeFuzzCheck()
{
    return CVersionListCheck(
        kFuzzFolder,
        [](const std::string& path, std::string& digest) {
            CheckAskedPath(path);
            if (path.size() % 3 == 0) return DigestRead::Missing;
            digest = "0123456789abcdef0123456789abcdef";
            return path.size() % 3 == 1 ? DigestRead::Read : DigestRead::Unreadable;
        },
        [](const std::string& package, std::string& digest) {
            FUZZ_CHECK(IsPlainUpdateName(package + ".zip"));
            digest = "0123456789ABCDEF0123456789ABCDEF";
            return true;
        });
}

