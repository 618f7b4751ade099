#pragma once
// Empties the install folder: every entry below it is deleted, folders as
// whole trees, by the names the file system lists, never by a path made
// again from text (a folder named "..." or " " is itself, not its parent).
//
// The walk holds each folder open while it works inside (IRemovalFolder):
// the install folder and every folder of its path from the drive down, and
// each sub-folder it enters. A held folder cannot be renamed, deleted or
// swapped for a link under the walk. Before it enters a sub-folder the walk
// opens it without following a link and looks at what it opened: a junction
// or symbolic link, or anything that is not the folder the listing showed
// (another file id), is never entered, and neither is a folder that is
// itself or one of its ancestors. A link is removed as a link; what it leads
// to is never touched. Read-only files lose that attribute first. What cannot
// be deleted stays, and so do the folders that hold it. The walk goes at most
// kMaxDepth folders deep; whatever it leaves for any of these reasons it
// reports (Finished), and it always ends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct tagFolderEntry {
    std::string name;  // as listed
    bool folder = false;
    bool link = false;  // a junction or symbolic link (to a folder or a file)
    bool readOnly = false;
    std::uint64_t id = 0;  // the file system's id of the entry, 0 when unknown
};

// A folder of the walk, held open from its opening until it is destroyed.
// Everything below it is reached through it, by listed names.
class IRemovalFolder {
public:
    virtual ~IRemovalFolder() = default;
    // The file system's id of what was opened, 0 when unknown.
    virtual std::uint64_t Id() const = 0;
    // What was opened is a junction or symbolic link, or no folder at all.
    virtual bool IsLink() const = 0;
    // The entries, without "." and ".."; false when they cannot be read.
    virtual bool List(std::vector<tagFolderEntry>& entries) = 0;
    // A sub-folder by its listed name, opened without following a link;
    // null when it cannot be opened.
    virtual std::unique_ptr<IRemovalFolder> Open(const std::string& name) = 0;
    // A file, or a link to a file (the link itself).
    virtual bool RemoveFile(const std::string& name) = 0;
    virtual bool ClearReadOnly(const std::string& name) = 0;
    // An empty folder, or a link to a folder (the link itself).
    virtual bool RemoveFolder(const std::string& name) = 0;
};

class IRemovalFileSystem {
public:
    // The install folder (a normalised full path) with every folder of its
    // path from the drive down, each opened without following a link and
    // held; null when one of them is a link, is no folder or cannot be opened.
    virtual std::unique_ptr<IRemovalFolder> OpenInstallFolder(const std::string& path) = 0;
    // The install folder itself, once no longer held; only when empty.
    virtual bool RemoveInstallFolder(const std::string& path) = 0;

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
    // A folder's entries were listed and none of them is touched yet; the
    // folder's path below the install folder, names joined by "\" ("" for
    // the install folder itself).
    virtual void Listed(const std::string& relative) {}

protected:
    ~IRemovalObserver() = default;
};

class CTreeRemover {
public:
    static constexpr unsigned kMaxDepth = 64;

    // `installFolder`: a normalised full path (with or without its trailing
    // backslash); an unusable one, or a drive root, empties nothing.
    CTreeRemover(IRemovalFileSystem& fileSystem, const std::string& installFolder);
    ~CTreeRemover();

    // Opens and holds the install folder and lists its entries; false when
    // it cannot (nothing is removed then).
    bool Open();
    const std::vector<tagFolderEntry>& TopEntries() const { return m_top; }
    // Removes the top entries, in order.
    void RemoveEntries(IRemovalObserver& observer);
    // Lets the install folder go and removes it when it is empty by now.
    bool RemoveInstallFolder();
    // Nothing was left because it could not be walked: an entry that names
    // no single entry, a folder that is not what was listed, that is itself
    // or an ancestor, lies too deep, or cannot be opened or listed. (A file
    // that is in use and stays does not count.)
    bool Finished() const { return m_bFinished; }

private:
    struct tagWalk;

    // One entry of the held folder.
    void RemoveEntry(IRemovalFolder& folder, const tagFolderEntry& entry, tagWalk& walk);
    // A sub-folder: entered, emptied and removed, or left.
    void RemoveTree(IRemovalFolder& parent, const tagFolderEntry& entry, tagWalk& walk);

    IRemovalFileSystem& m_fileSystem;
    std::string m_folder;  // the install folder, normalised, "" when unusable
    std::unique_ptr<IRemovalFolder> m_pHeld;
    std::vector<tagFolderEntry> m_top;
    bool m_bFinished = true;
};
