#include "TreeRemover.h"

#include "WindowsPath.h"

CTreeRemover::CTreeRemover(IRemovalFileSystem& fileSystem, const std::string& installFolder)
    : m_fileSystem(fileSystem), m_guard(NormaliseFullPath(installFolder))
{
    // Emptying a drive root is never what an uninstall means.
    if (IsDriveRoot(m_guard)) m_guard.clear();
}

bool CTreeRemover::IsGuarded(const std::string& path) const
{
    // The system's narrow file functions take no longer path, which also
    // bounds how deep the walk goes.
    return !m_guard.empty() && path.size() > m_guard.size() && path.size() < kMaxPathLength &&
           IsPathWithin(path, m_guard);
}

std::vector<tagFolderEntry> CTreeRemover::TopEntries()
{
    std::vector<tagFolderEntry> entries;
    if (m_guard.empty() || !m_fileSystem.ListFolder(m_guard, entries)) entries.clear();
    return entries;
}

void CTreeRemover::RemoveEntries(const std::vector<tagFolderEntry>& entries, IRemovalObserver& observer)
{
    unsigned count = unsigned(entries.size());
    for (unsigned i = 0; i < count; ++i) {
        if (!entries[i].folder) observer.BeforeFile();
        RemoveEntry(m_guard, entries[i]);
        observer.EntryDone(i + 1, count);
    }
}

bool CTreeRemover::DeleteTree(const std::string& folder)
{
    std::string path = NormaliseFullPath(folder);
    if (!IsGuarded(path)) return false;
    std::vector<tagFolderEntry> entries;
    bool removed = m_fileSystem.ListFolder(path, entries);
    for (const tagFolderEntry& entry : entries) removed = RemoveEntry(path, entry) && removed;
    return m_fileSystem.RemoveFolder(path) && removed;
}

bool CTreeRemover::RemoveInstallFolder()
{
    return !m_guard.empty() && m_fileSystem.RemoveFolder(m_guard);
}

bool CTreeRemover::RemoveEntry(const std::string& folder, const tagFolderEntry& entry)
{
    // Listed names are checked like any other path: one that climbs out of
    // the folder or names it again is left alone.
    std::string path = NormaliseFullPath(folder + '\\' + entry.name);
    if (!IsGuarded(path)) return false;
    if (entry.link) return entry.folder ? m_fileSystem.RemoveFolder(path) : m_fileSystem.RemoveFile(path);
    if (entry.folder) return DeleteTree(path);
    return DeleteGuardedFile(path, entry.readOnly);
}

bool CTreeRemover::DeleteGuardedFile(const std::string& path, bool readOnly)
{
    if (readOnly) m_fileSystem.ClearReadOnly(path);
    return m_fileSystem.RemoveFile(path);
}
