/*
 * Deletes the install folder's contents through held folder objects. Open holds the install folder
 * and lists its top entries; RemoveEntries passes each to RemoveEntry, which deletes files and
 * links and hands folders to RemoveTree, which opens, checks and lists a folder, recurses, then
 * removes it. tagWalk carries the ancestor ids, the relative path and the depth down the
 * recursion, and any entry left unwalked clears m_bFinished.
 */
#include "TreeRemover.h"

#include "WindowsPath.h"

#include <algorithm>

namespace {

// A name that a listing may hold: one entry of the folder, whatever its dots
// and blanks ("..." and " " are entries of their own when reached by name).
bool IsListedName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    // The four-byte string includes the NUL, so a name holding a separator, a colon or a NUL is
    // refused.
    return name.find_first_of(std::string("\\/:\0", 4)) == std::string::npos;
}

}  // namespace

// The folders held on the way down, by id.
struct CTreeRemover::tagWalk {
    std::vector<std::uint64_t> ancestors;
    std::string relative;
    unsigned depth = 0;
    IRemovalObserver* observer = nullptr;
};

CTreeRemover::CTreeRemover(IRemovalFileSystem& fileSystem, const std::string& installFolder)
    : m_fileSystem(fileSystem), m_folder(NormaliseFullPath(installFolder))
{
    // Emptying a drive root is never what an uninstall means.
    if (IsDriveRoot(m_folder)) m_folder.clear();
}

CTreeRemover::~CTreeRemover() = default;

bool CTreeRemover::Open()
{
    // Cleared first so a failed Open leaves no stale top entries.
    m_top.clear();
    if (m_folder.empty()) return false;
    m_pHeld = m_fileSystem.OpenInstallFolder(m_folder);
    if (m_pHeld == nullptr || m_pHeld->IsLink() || !m_pHeld->List(m_top)) {
        m_pHeld.reset();
        m_top.clear();
        return false;
    }
    return true;
}

void CTreeRemover::RemoveEntries(IRemovalObserver& observer)
{
    if (m_pHeld == nullptr) return;
    tagWalk walk;
    walk.observer = &observer;
    // Seeded with the install folder's id so a sub-folder that is the install folder itself is
    // never entered.
    walk.ancestors.push_back(m_pHeld->Id());
    observer.Listed("");
    unsigned count = unsigned(m_top.size());
    for (unsigned i = 0; i < count; ++i) {
        // Only files get the pacing call; folders start at once.
        if (!m_top[i].folder) observer.BeforeFile();
        RemoveEntry(*m_pHeld, m_top[i], walk);
        observer.EntryDone(i + 1, count);
    }
}

bool CTreeRemover::RemoveInstallFolder()
{
    if (m_pHeld == nullptr) return false;
    m_pHeld.reset();
    return m_fileSystem.RemoveInstallFolder(m_folder);
}

void CTreeRemover::RemoveEntry(IRemovalFolder& folder, const tagFolderEntry& entry, tagWalk& walk)
{
    if (!IsListedName(entry.name)) {
        m_bFinished = false;
        return;
    }
    if (entry.link) {
        if (entry.folder) folder.RemoveFolder(entry.name);
        else folder.RemoveFile(entry.name);
        return;
    }
    if (entry.folder) return RemoveTree(folder, entry, walk);
    // A delete that still fails leaves the file and does not touch Finished.
    if (entry.readOnly) folder.ClearReadOnly(entry.name);
    folder.RemoveFile(entry.name);
}

void CTreeRemover::RemoveTree(IRemovalFolder& parent, const tagFolderEntry& entry, tagWalk& walk)
{
    // The top's sub-folders are at depth 1, so nothing deeper than 64 is entered.
    if (walk.depth + 1 > kMaxDepth) {
        m_bFinished = false;
        return;
    }
    std::unique_ptr<IRemovalFolder> folder = parent.Open(entry.name);
    if (folder == nullptr) {
        m_bFinished = false;
        return;
    }
    if (folder->IsLink()) {
        // Made a link since it was listed: removed as one, never entered.
        folder.reset();
        parent.RemoveFolder(entry.name);
        return;
    }
    std::uint64_t id = folder->Id();
    // A changed id counts only when both ids are known; 0 on either side skips the check.
    bool swapped = entry.id != 0 && id != 0 && id != entry.id;
    bool ancestor = id != 0 && std::find(walk.ancestors.begin(), walk.ancestors.end(), id) != walk.ancestors.end();
    std::vector<tagFolderEntry> entries;
    if (swapped || ancestor || !folder->List(entries)) {
        m_bFinished = false;
        return;
    }
    // The relative path grows by name: entering a, then b, gives "a", then "a\b".
    tagWalk inner{walk.ancestors, walk.relative.empty() ? entry.name : walk.relative + "\\" + entry.name,
                  walk.depth + 1, walk.observer};
    inner.ancestors.push_back(id);
    if (inner.observer != nullptr) inner.observer->Listed(inner.relative);
    for (const tagFolderEntry& child : entries) RemoveEntry(*folder, child, inner);
    // Let go first, since a held folder cannot be deleted.
    folder.reset();
    // Its result is ignored; a folder that still holds entries stays.
    parent.RemoveFolder(entry.name);
}
