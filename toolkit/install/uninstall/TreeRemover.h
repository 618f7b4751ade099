#pragma once
// Empties the install folder: every entry below it is deleted, folders as
// whole trees. A junction or symbolic link is removed as a link; what it
// leads to is never entered. Nothing is touched unless its normalised full
// path lies strictly below the install folder (the guard), whatever names
// the file system lists. Read-only files lose that attribute first. What
// cannot be deleted stays, and so does the folder that holds it.

#include <string>
#include <vector>

struct tagFolderEntry {
    std::string name;
    bool folder = false;
    bool link = false;  // a junction or symbolic link (to a folder or a file)
    bool readOnly = false;
};

// The file operations the removal needs.
class IRemovalFileSystem {
public:
    // The entries of a folder, without "." and ".."; false when it cannot be
    // read.
    virtual bool ListFolder(const std::string& folder, std::vector<tagFolderEntry>& entries) = 0;
    // A file, or a link to a file (the link itself).
    virtual bool RemoveFile(const std::string& path) = 0;
    virtual bool ClearReadOnly(const std::string& path) = 0;
    // An empty folder, or a link to a folder (the link itself).
    virtual bool RemoveFolder(const std::string& path) = 0;

protected:
    ~IRemovalFileSystem() = default;
};

// Told about the walk over the install folder's top entries.
class IRemovalObserver {
public:
    // Before each top entry that is a file (the pacing point).
    virtual void BeforeFile() = 0;
    // After each top entry, removed or not.
    virtual void EntryDone(unsigned done, unsigned count) = 0;

protected:
    ~IRemovalObserver() = default;
};

// MAX_PATH: the narrow file functions' limit, terminating zero included.
constexpr size_t kMaxPathLength = 260;

class CTreeRemover {
public:
    // `installFolder`: a normalised full path (with or without its trailing
    // backslash); an unusable one guards everything.
    CTreeRemover(IRemovalFileSystem& fileSystem, const std::string& installFolder);

    std::vector<tagFolderEntry> TopEntries();
    // Removes these top entries of the install folder, in order.
    void RemoveEntries(const std::vector<tagFolderEntry>& entries, IRemovalObserver& observer);
    // A folder and everything below it; false when anything stays.
    bool DeleteTree(const std::string& folder);
    // The install folder itself, when it is empty by now.
    bool RemoveInstallFolder();

private:
    bool IsGuarded(const std::string& path) const;
    bool RemoveEntry(const std::string& folder, const tagFolderEntry& entry);
    bool DeleteGuardedFile(const std::string& path, bool readOnly);

    IRemovalFileSystem& m_fileSystem;
    std::string m_guard;  // the install folder, normalised, "" when unusable
};
