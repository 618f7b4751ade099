#pragma once
// An in-memory drive for the uninstaller's portable tests: folders, files,
// read-only files and links. A path through a link reaches what the link
// leads to, as on a real file system, so a walk that enters a link is seen
// deleting the target's entries. Paths are compared without regard to the
// case of ASCII letters.
#include "TreeRemover.h"
#include "UninstallFolderRules.h"
#include "WindowsPath.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class CFakeFileSystem : public IRemovalFileSystem, public IInstallFolderFacts {
public:
    struct tagNode {
        bool folder = false;
        bool readOnly = false;
        bool locked = false;     // in use: cannot be deleted
        std::string linkTarget;  // a link when not empty
    };

    void AddFolder(const std::string& path) { Add(path, tagNode{true, false, false, ""}); }
    void AddFile(const std::string& path, bool readOnly = false) { Add(path, tagNode{false, readOnly, false, ""}); }
    void AddLockedFile(const std::string& path) { Add(path, tagNode{false, false, true, ""}); }
    void AddLink(const std::string& path, const std::string& target, bool toFolder)
    {
        Add(path, tagNode{toFolder, false, false, NormaliseFullPath(target)});
    }
    // Listing a folder also reports these names, as a hostile or broken
    // file system might.
    void AddListedName(const std::string& folder, const tagFolderEntry& entry)
    {
        m_extraNames[Key(folder)].push_back(entry);
    }
    void SetProtected(std::vector<std::string> folders) { m_protected = std::move(folders); }
    // ResolvedPath answers this long form for a short one.
    void AddShortName(const std::string& shortPath, const std::string& longPath)
    {
        m_shortNames[Key(shortPath)] = longPath;
    }

    bool Exists(const std::string& path) const { return m_nodes.count(Key(Resolve(path, false))) != 0; }
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const auto& node : m_nodes) paths.push_back(node.first);
        return paths;
    }
    const std::vector<std::string>& Calls() const { return m_calls; }

    // IRemovalFileSystem
    bool ListFolder(const std::string& folder, std::vector<tagFolderEntry>& entries) override
    {
        m_calls.push_back("list " + folder);
        std::string real = Key(Resolve(folder, true));
        auto node = m_nodes.find(real);
        if (node == m_nodes.end() || !node->second.folder) return false;
        for (const auto& [key, child] : m_nodes) {
            if (key.size() <= real.size() + 1 || key.compare(0, real.size() + 1, real + '\\') != 0) continue;
            if (key.find('\\', real.size() + 1) != std::string::npos) continue;
            entries.push_back(tagFolderEntry{child.name, child.folder, !child.linkTarget.empty(), child.readOnly});
        }
        auto extra = m_extraNames.find(Key(folder));
        if (extra != m_extraNames.end()) entries.insert(entries.end(), extra->second.begin(), extra->second.end());
        return true;
    }
    bool RemoveFile(const std::string& path) override
    {
        m_calls.push_back("delete " + path);
        auto node = m_nodes.find(Key(Resolve(path, false)));
        if (node == m_nodes.end() || (node->second.folder && node->second.linkTarget.empty())) return false;
        if (node->second.readOnly || node->second.locked) return false;
        m_nodes.erase(node);
        return true;
    }
    bool ClearReadOnly(const std::string& path) override
    {
        m_calls.push_back("writable " + path);
        auto node = m_nodes.find(Key(Resolve(path, true)));
        if (node == m_nodes.end()) return false;
        node->second.readOnly = false;
        return true;
    }
    bool RemoveFolder(const std::string& path) override
    {
        m_calls.push_back("rmdir " + path);
        std::string key = Key(Resolve(path, false));
        auto node = m_nodes.find(key);
        if (node == m_nodes.end() || !node->second.folder) return false;
        if (node->second.linkTarget.empty()) {
            for (const auto& other : m_nodes)
                if (other.first.size() > key.size() && other.first.compare(0, key.size() + 1, key + '\\') == 0)
                    return false;
        }
        m_nodes.erase(node);
        return true;
    }

    // IInstallFolderFacts
    std::string ResolvedPath(const std::string& path) override
    {
        std::string normalised = NormaliseFullPath(path);
        auto longName = m_shortNames.find(Key(normalised));
        if (longName != m_shortNames.end()) normalised = longName->second;
        return IsDriveRoot(normalised) || Exists(normalised) ? normalised : "";
    }
    bool IsFolder(const std::string& path) override
    {
        if (IsDriveRoot(NormaliseFullPath(path))) return true;
        auto node = m_nodes.find(Key(Resolve(path, true)));
        return node != m_nodes.end() && node->second.folder;
    }
    bool IsLink(const std::string& path) override
    {
        auto node = m_nodes.find(Key(Resolve(path, false)));
        return node != m_nodes.end() && !node->second.linkTarget.empty();
    }
    bool IsFile(const std::string& path) override
    {
        auto node = m_nodes.find(Key(Resolve(path, true)));
        return node != m_nodes.end() && !node->second.folder;
    }
    std::vector<std::string> ProtectedFolders() override { return m_protected; }

private:
    struct tagStored : tagNode {
        std::string name;
    };

    static std::string Key(const std::string& path)
    {
        std::string key = NormaliseFullPath(path);
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        return key;
    }

    void Add(const std::string& path, const tagNode& node)
    {
        std::string normalised = NormaliseFullPath(path);
        tagStored stored;
        static_cast<tagNode&>(stored) = node;
        stored.name = normalised.substr(normalised.rfind('\\') + 1);
        m_nodes[Key(normalised)] = stored;
    }

    // Follows the links on the way; the last name too when `last` is set.
    std::string Resolve(const std::string& path, bool last) const
    {
        std::string normalised = NormaliseFullPath(path);
        if (normalised.size() <= 3) return normalised;
        std::string done = normalised.substr(0, 2);
        size_t start = 3;
        while (start <= normalised.size()) {
            size_t end = normalised.find('\\', start);
            if (end == std::string::npos) end = normalised.size();
            done += '\\' + normalised.substr(start, end - start);
            bool isLast = end == normalised.size();
            auto node = m_nodes.find(Key(done));
            if (node != m_nodes.end() && !node->second.linkTarget.empty() && (!isLast || last))
                done = node->second.linkTarget;
            start = end + 1;
        }
        return done;
    }

    std::map<std::string, tagStored> m_nodes;
    std::map<std::string, std::vector<tagFolderEntry>> m_extraNames;
    std::map<std::string, std::string> m_shortNames;
    std::vector<std::string> m_protected;
    std::vector<std::string> m_calls;
};
