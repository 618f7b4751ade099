#pragma once
// An in-memory drive for the uninstaller's portable tests: folders, files,
// read-only and locked files, links, and each entry's id. Names are kept as
// they are made ("..." and " " are names of their own); a path through a
// link reaches what the link leads to, as on a real file system, so a walk
// that enters a link is seen deleting the target's entries.
//
// Opened folders are held as handles are: the node stays the one opened,
// whatever is later done to its path, and a held folder (or one that holds a
// held folder) cannot be swapped. Two plays of a file system that misleads a
// walk: an alias, an entry that opens as its own folder (as "C:\a\..." does
// without "\\?\"); and links that a handle does not show (as under Wine),
// which only the id of what was opened gives away.
#include "TreeRemover.h"
#include "UninstallFolderRules.h"
#include "WindowsPath.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CFakeFileSystem : public IRemovalFileSystem, public IInstallFolderFacts {
public:
    CFakeFileSystem()
    {
        for (char drive : {'C', 'D'}) {
            auto root = std::make_shared<tagNode>();
            root->folder = true;
            root->id = m_nextId++;
            root->name = std::string(1, drive) + ":";
            m_roots[Fold(root->name)] = root;
        }
    }

    void AddFolder(const std::string& path) { Make(path, true); }
    void AddFile(const std::string& path, bool readOnly = false) { Make(path, false)->readOnly = readOnly; }
    void AddLockedFile(const std::string& path) { Make(path, false)->locked = true; }
    void AddLink(const std::string& path, const std::string& target, bool toFolder)
    {
        auto link = Make(path, toFolder);
        link->linkTarget = target;
    }
    // An entry of the folder that opens as the folder itself.
    void AddAlias(const std::string& folder, const std::string& name)
    {
        auto parent = Find(folder, true);
        auto alias = std::make_shared<tagNode>();
        alias->name = name;
        alias->folder = true;
        alias->id = parent->id;
        alias->aliasOf = parent.get();
        parent->children[Fold(name)] = alias;
    }
    // Replaces the folder at path by a link to target, as someone racing the
    // walk would; false while it (or something below it) is held.
    bool SwapForLink(const std::string& path, const std::string& target)
    {
        auto node = Find(path, false);
        if (node == nullptr || Held(*node)) return false;
        auto parent = Find(ParentOf(path), true);
        auto link = std::make_shared<tagNode>();
        link->folder = true;
        link->name = node->name;
        link->id = m_nextId++;
        link->linkTarget = target;
        parent->children[Fold(node->name)] = link;
        return true;
    }
    // Listing the folder also reports this entry, as a hostile or broken
    // file system might.
    void AddListedName(const std::string& folder, const tagFolderEntry& entry) { m_extraNames[Fold(folder)].push_back(entry); }
    void SetProtected(std::vector<std::string> folders) { m_protected = std::move(folders); }
    // ResolvedPath answers this long form for a short one.
    void AddShortName(const std::string& shortPath, const std::string& longPath)
    {
        m_shortNames[Fold(NormaliseFullPath(shortPath))] = longPath;
    }
    // A handle opened on a link follows it and does not show it.
    bool m_bHandlesHideLinks = false;

    bool Exists(const std::string& path) const { return Find(path, false) != nullptr; }
    std::uint64_t IdOf(const std::string& path) const { return Find(path, true)->id; }
    // Every path, links not followed.
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const auto& [key, root] : m_roots) Collect(*root, root->name, paths);
        return paths;
    }
    const std::vector<std::string>& Calls() const { return m_calls; }

    // IRemovalFileSystem
    std::unique_ptr<IRemovalFolder> OpenInstallFolder(const std::string& path) override
    {
        m_calls.push_back("hold " + path);
        std::vector<std::shared_ptr<tagNode>> chain;
        std::shared_ptr<tagNode> node = Root(path);
        for (const std::string& name : Split(path)) {
            if (node == nullptr || !node->folder || !node->linkTarget.empty()) return nullptr;
            chain.push_back(node);
            node = Child(*node, name);
        }
        if (node == nullptr || !node->folder || !node->linkTarget.empty()) return nullptr;
        return std::make_unique<CFolder>(*this, node, path, std::move(chain));
    }
    bool RemoveInstallFolder(const std::string& path) override
    {
        m_calls.push_back("rmdir " + path);
        auto parent = Find(ParentOf(path), true);
        auto node = Find(path, false);
        if (parent == nullptr || node == nullptr || !node->children.empty() || Held(*node)) return false;
        parent->children.erase(Fold(node->name));
        return true;
    }

    // IInstallFolderFacts
    std::string ResolvedPath(const std::string& path) override
    {
        std::string normalised = NormaliseFullPath(path);
        auto longName = m_shortNames.find(Fold(normalised));
        if (longName != m_shortNames.end()) normalised = longName->second;
        return IsDriveRoot(normalised) || Exists(normalised) ? normalised : "";
    }
    bool IsFolder(const std::string& path) override
    {
        auto node = Find(path, true);
        return node != nullptr && node->folder;
    }
    bool IsLink(const std::string& path) override
    {
        auto node = Find(path, false);
        return node != nullptr && !node->linkTarget.empty();
    }
    bool IsFile(const std::string& path) override
    {
        auto node = Find(path, true);
        return node != nullptr && !node->folder;
    }
    std::vector<std::string> ProtectedFolders() override { return m_protected; }

private:
    struct tagNode {
        std::string name;
        bool folder = false;
        bool readOnly = false;
        bool locked = false;     // in use: cannot be deleted
        std::string linkTarget;  // a link when not empty
        std::uint64_t id = 0;
        int holds = 0;
        tagNode* aliasOf = nullptr;  // the folder it opens as (it holds the alias)
        std::map<std::string, std::shared_ptr<tagNode>> children;  // by folded name
    };

    class CFolder : public IRemovalFolder {
    public:
        CFolder(CFakeFileSystem& fs, std::shared_ptr<tagNode> node, std::string path,
                std::vector<std::shared_ptr<tagNode>> held = {}, bool shownAsLink = false)
            : m_fs(fs), m_node(std::move(node)), m_path(std::move(path)), m_held(std::move(held)), m_link(shownAsLink)
        {
            m_held.push_back(m_node);
            for (auto& node : m_held) ++node->holds;
        }
        ~CFolder() override
        {
            for (auto& node : m_held) --node->holds;
        }
        std::uint64_t Id() const override { return m_node->id; }
        bool IsLink() const override { return m_link || !m_node->folder; }
        bool List(std::vector<tagFolderEntry>& entries) override
        {
            m_fs.m_calls.push_back("list " + m_path);
            for (const auto& [key, child] : Target()->children)
                entries.push_back({child->name, child->folder, !child->linkTarget.empty(), child->readOnly, child->id});
            auto extra = m_fs.m_extraNames.find(Fold(m_path));
            if (extra != m_fs.m_extraNames.end()) entries.insert(entries.end(), extra->second.begin(), extra->second.end());
            return true;
        }
        std::unique_ptr<IRemovalFolder> Open(const std::string& name) override
        {
            m_fs.m_calls.push_back("open " + m_path + "\\" + name);
            auto child = m_fs.Child(*Target(), name);
            if (child == nullptr) return nullptr;
            bool link = !child->linkTarget.empty();
            if (link && m_fs.m_bHandlesHideLinks) {
                auto target = m_fs.Find(child->linkTarget, true);
                return target == nullptr ? nullptr
                                         : std::make_unique<CFolder>(m_fs, target, m_path + "\\" + name);
            }
            return std::make_unique<CFolder>(m_fs, child, m_path + "\\" + name, std::vector<std::shared_ptr<tagNode>>{},
                                             link);
        }
        bool RemoveFile(const std::string& name) override
        {
            m_fs.m_calls.push_back("delete " + m_path + "\\" + name);
            auto it = Target()->children.find(Fold(name));
            if (it == Target()->children.end()) return false;
            const tagNode& child = *it->second;
            if ((child.folder && child.linkTarget.empty()) || child.readOnly || child.locked) return false;
            Target()->children.erase(it);
            return true;
        }
        bool ClearReadOnly(const std::string& name) override
        {
            m_fs.m_calls.push_back("writable " + m_path + "\\" + name);
            auto it = Target()->children.find(Fold(name));
            if (it == Target()->children.end()) return false;
            it->second->readOnly = false;
            return true;
        }
        bool RemoveFolder(const std::string& name) override
        {
            m_fs.m_calls.push_back("rmdir " + m_path + "\\" + name);
            auto it = Target()->children.find(Fold(name));
            if (it == Target()->children.end() || !it->second->folder || it->second->aliasOf) return false;
            const tagNode& child = *it->second;
            if (child.linkTarget.empty() && (!child.children.empty() || child.holds > 0)) return false;
            Target()->children.erase(it);
            return true;
        }

    private:
        tagNode* Target() const { return m_node->aliasOf != nullptr ? m_node->aliasOf : m_node.get(); }

        CFakeFileSystem& m_fs;
        std::shared_ptr<tagNode> m_node;
        std::string m_path;
        std::vector<std::shared_ptr<tagNode>> m_held;
        bool m_link;
    };

    static std::string Fold(const std::string& name)
    {
        std::string key = name;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        return key;
    }
    // The names after the drive, as written ("C:\a\...\b" gives a, ..., b).
    static std::vector<std::string> Split(const std::string& path)
    {
        std::vector<std::string> names;
        std::size_t start = 3;
        while (start < path.size()) {
            std::size_t end = path.find('\\', start);
            if (end == std::string::npos) end = path.size();
            if (end > start) names.push_back(path.substr(start, end - start));
            start = end + 1;
        }
        return names;
    }
    static std::string ParentOf(const std::string& path)
    {
        std::string trimmed = path;
        while (trimmed.size() > 3 && trimmed.back() == '\\') trimmed.pop_back();
        std::size_t slash = trimmed.rfind('\\');
        return slash == std::string::npos ? "" : trimmed.substr(0, std::max<std::size_t>(slash, 3));
    }
    std::shared_ptr<tagNode> Root(const std::string& path) const
    {
        if (path.size() < 2) return nullptr;
        auto it = m_roots.find(Fold(path.substr(0, 2)));
        return it == m_roots.end() ? nullptr : it->second;
    }
    std::shared_ptr<tagNode> Child(const tagNode& folder, const std::string& name) const
    {
        const tagNode& real = folder.aliasOf != nullptr ? *folder.aliasOf : folder;
        auto it = real.children.find(Fold(name));
        return it == real.children.end() ? nullptr : it->second;
    }
    // The node at path, links on the way followed, the last one too when asked.
    std::shared_ptr<tagNode> Find(const std::string& path, bool followLast, int depth = 0) const
    {
        std::string written = path.find('/') == std::string::npos ? path : NormaliseFullPath(path);
        std::shared_ptr<tagNode> node = Root(written);
        std::vector<std::string> names = Split(written);
        for (std::size_t i = 0; i < names.size() && node != nullptr; ++i) {
            node = Child(*node, names[i]);
            bool last = i + 1 == names.size();
            if (node != nullptr && !node->linkTarget.empty() && (!last || followLast) && depth < 8)
                node = Find(node->linkTarget, true, depth + 1);
        }
        return node;
    }
    std::shared_ptr<tagNode> Make(const std::string& path, bool folder)
    {
        std::shared_ptr<tagNode> node = Root(path);
        std::vector<std::string> names = Split(path);
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto child = Child(*node, names[i]);
            if (child == nullptr) {
                child = std::make_shared<tagNode>();
                child->name = names[i];
                child->folder = i + 1 < names.size() || folder;
                child->id = m_nextId++;
                node->children[Fold(names[i])] = child;
            }
            node = child;
        }
        return node;
    }
    static bool Held(const tagNode& node)
    {
        if (node.holds > 0) return true;
        for (const auto& [key, child] : node.children)
            if (!child->aliasOf && Held(*child)) return true;
        return false;
    }
    static void Collect(const tagNode& node, const std::string& path, std::vector<std::string>& paths)
    {
        for (const auto& [key, child] : node.children) {
            if (child->aliasOf) continue;
            paths.push_back(path + "\\" + child->name);
            if (child->linkTarget.empty()) Collect(*child, path + "\\" + child->name, paths);
        }
    }

    std::map<std::string, std::shared_ptr<tagNode>> m_roots;
    std::map<std::string, std::string> m_shortNames;
    std::map<std::string, std::vector<tagFolderEntry>> m_extraNames;
    std::vector<std::string> m_protected;
    std::vector<std::string> m_calls;
    std::uint64_t m_nextId = 100;
};
