/*
 * Stands in for the table's resource files. A layout comes from text a test sets for that exact
 * path, or else from the fixture folder under the work directory. A picture is made up with a size
 * chosen by its file name and a handle that owns a copy of its full path. Every request is
 * appended to m_Opened, and m_nHeld counts the handles given out by LoadPicture and not yet
 * released by FreePicture.
 */
#pragma once
// The table files of a test: layout files read from the fixtures (or given
// as text), pictures made up with sizes by file name, every path noted, and
// the pictures still held counted.

#include "Markup.h"
#include "TableResource.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

class CFakeTableFiles : public ITableResourceFiles {
public:
    static constexpr const char* kWork = "W:\\game";
    static constexpr const char* kRes = "W:\\game\\res";

    std::string GetWorkDirectory() override { return kWork; }
    std::string GetResourceDirectory() override { return kRes; }

    bool LoadDocument(const std::string& path, CMarkup& document) override
    {
        // Noted before any check, so failed loads are listed too.
        m_Opened.push_back(path);
        auto given = m_Documents.find(path);
        if (given != m_Documents.end()) return document.SetDoc(given->second);
        std::string prefix = std::string(kWork) + "\\";
        if (path.compare(0, prefix.size(), prefix) != 0) return false;
        std::string relative = path.substr(prefix.size());
        for (char& c : relative)
            if (c == '\\') c = '/';
        std::ifstream file(std::string(ROOM_FIXTURES) + "/tables/" + relative, std::ios::binary);
        if (!file) return false;
        std::stringstream text;
        text << file.rdbuf();
        return document.SetDoc(text.str());
    }

    bool LoadPicture(const std::string& path, tagTablePicture& picture) override
    {
        m_Opened.push_back(path);
        // With no backslash, npos plus one wraps to zero and the whole path becomes the name.
        std::string name = path.substr(path.find_last_of('\\') + 1);
        // A picture marked missing gets no handle and is not counted.
        if (m_Missing.count(name) != 0) return false;
        auto size = m_Sizes.find(name);
        // Names not in m_Sizes get 100 by 80.
        picture.nWidth = size != m_Sizes.end() ? size->second.first : 100;
        picture.nHeight = size != m_Sizes.end() ? size->second.second : 80;
        // The handle owns the full path, which PathOf reads back and FreePicture deletes.
        picture.pHandle = new std::string(path);
        ++m_nHeld;
        return true;
    }

    void FreePicture(tagTablePicture& picture) override
    {
        delete static_cast<std::string*>(picture.pHandle);
        picture.pHandle = nullptr;
        --m_nHeld;
    }

    static std::string PathOf(const tagTablePicture& picture)
    {
        return picture.pHandle != nullptr ? *static_cast<std::string*>(picture.pHandle) : std::string();
    }

    std::vector<std::string> m_Opened;
    std::set<std::string> m_Missing;
    std::map<std::string, std::pair<int, int>> m_Sizes{{"Chair.png", {160, 40}}, {"ChairEx.png", {200, 40}},
                                                       {"1.png", {320, 40}}, {"7.png", {64, 20}}};
    std::map<std::string, std::string> m_Documents;
    int m_nHeld = 0;
};
