/*
 * Gives the removal walk its view of the disk. OpenInstallFolder opens the install folder one
 * level at a time from the drive root and stops at any level that is a link. Each opened folder
 * keeps the handles of all folders above it. A CHeldFolder lists its entries through its open
 * handle and acts on children by "\\?\" paths built from its own. Names travel as UTF-8 and become
 * wide text for every call.
 */
#include "WindowsRemovalFileSystem.h"

#include <windows.h>

#include <vector>

namespace {

// Names travel through the portable walk as UTF-8, which keeps every name
// the system lists.
std::string Utf8(const wchar_t* text, int length)
{
    // The first call measures the size and the second converts; a failure gives "".
    int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(std::size_t(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::wstring Wide(const std::string& text, UINT codePage)
{
    // The same measure-then-convert: UTF-8 for entry names, the system's code page for the install
    // path.
    int size = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

class CHeldFolder : public IRemovalFolder {
public:
    // Opens `path` ("\\?\" form) without following a reparse point; null when
    // it cannot be opened. `ancestors` stay held as long as this folder.
    static std::unique_ptr<CHeldFolder> OpenPath(const std::wstring& path, std::vector<HANDLE> ancestors = {})
    {
        // Without FILE_SHARE_DELETE, nobody can rename or delete the folder while it is held.
        // BACKUP_SEMANTICS lets a folder be opened at all, and OPEN_REPARSE_POINT opens a link
        // itself rather than its target.
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            // The handed-in ancestors are closed here, because no object will own them.
            for (HANDLE ancestor : ancestors) CloseHandle(ancestor);
            return nullptr;
        }
        return std::unique_ptr<CHeldFolder>(new CHeldFolder(path, handle, std::move(ancestors)));
    }
    ~CHeldFolder() override
    {
        CloseHandle(m_handle);
        for (HANDLE ancestor : m_ancestors) CloseHandle(ancestor);
    }
    // Gives up the handles to a folder opened below it, which holds them on.
    std::vector<HANDLE> TakeHolds()
    {
        // The ancestors, in order from the root, and this folder's own handle move to the child.
        std::vector<HANDLE> holds = std::move(m_ancestors);
        holds.push_back(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return holds;
    }
    const std::wstring& Path() const { return m_path; }

    std::uint64_t Id() const override { return m_id; }
    bool IsLink() const override { return m_link; }
    bool List(std::vector<tagFolderEntry>& entries) override
    {
        std::vector<unsigned char> buffer(64 * 1024);
        // The first call restarts the listing from the top; later calls continue until the call
        // fails.
        FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
        while (GetFileInformationByHandleEx(m_handle, kind, buffer.data(), DWORD(buffer.size()))) {
            kind = FileIdBothDirectoryInfo;
            // Entries are packed in the buffer, each giving the offset of the next; an offset of 0
            // marks the last.
            for (std::size_t at = 0;;) {
                const auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer.data() + at);
                // FileNameLength counts bytes and the name has no terminating zero, so it is
                // halved into characters.
                std::wstring name(info->FileName, info->FileNameLength / sizeof(wchar_t));
                if (name != L"." && name != L"..") {
                    DWORD attributes = info->FileAttributes;
                    entries.push_back({Utf8(name.data(), int(name.size())), (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                                       (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0,
                                       (attributes & FILE_ATTRIBUTE_READONLY) != 0,
                                       std::uint64_t(info->FileId.QuadPart)});
                }
                if (info->NextEntryOffset == 0) break;
                at += info->NextEntryOffset;
            }
        }
        // The loop only ends when the call fails; ERROR_NO_MORE_FILES means the list is complete,
        // any other error is a failure.
        return GetLastError() == ERROR_NO_MORE_FILES;
    }
    // A child opened this way holds no ancestor handles, unlike each level that OpenInstallFolder
    // opens.
    std::unique_ptr<IRemovalFolder> Open(const std::string& name) override { return OpenPath(ChildPath(name)); }
    bool RemoveFile(const std::string& name) override { return DeleteFileW(ChildPath(name).c_str()) != FALSE; }
    bool ClearReadOnly(const std::string& name) override
    {
        std::wstring path = ChildPath(name);
        DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return false;
        attributes &= ~DWORD(FILE_ATTRIBUTE_READONLY);
        // If clearing read-only leaves no attributes, FILE_ATTRIBUTE_NORMAL is written instead.
        return SetFileAttributesW(path.c_str(), attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes) != FALSE;
    }
    bool RemoveFolder(const std::string& name) override { return RemoveDirectoryW(ChildPath(name).c_str()) != FALSE; }

private:
    CHeldFolder(std::wstring path, HANDLE handle, std::vector<HANDLE> ancestors)
        : m_path(std::move(path)), m_handle(handle), m_ancestors(std::move(ancestors))
    {
        BY_HANDLE_FILE_INFORMATION info{};
        bool known = GetFileInformationByHandle(m_handle, &info) != FALSE;
        // The file index joined into 64 bits; 0 when it cannot be read.
        m_id = known ? (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
        DWORD byPath = GetFileAttributesW(m_path.c_str());
        // Counted as a link, and so not entered, when its information cannot be read, when the
        // handle shows a reparse point or a non-folder, or when the path reads as a reparse point.
        m_link = !known || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
                 !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
                 (byPath != INVALID_FILE_ATTRIBUTES && (byPath & FILE_ATTRIBUTE_REPARSE_POINT));
    }
    std::wstring ChildPath(const std::string& name) const
    {
        std::wstring path = m_path;
        // A separator is added only when missing, as it is not for the root "\\?\C:\".
        if (path.back() != L'\\') path += L'\\';
        return path + Wide(name, CP_UTF8);
    }

    std::wstring m_path;
    HANDLE m_handle;
    std::vector<HANDLE> m_ancestors;
    std::uint64_t m_id = 0;
    bool m_link = true;
};

// "\\?\" and the folder's path (a normalised full path in the system's code page).
std::wstring LongPath(const std::string& path)
{
    return L"\\\\?\\" + Wide(path, CP_ACP);
}

}  // namespace

std::unique_ptr<IRemovalFolder> CWindowsRemovalFileSystem::OpenInstallFolder(const std::string& path)
{
    // From the drive's root down, each level checked and held before the next.
    const std::wstring full = LongPath(path);
    // Seven characters: the four of the prefix and the three of "C:\".
    const std::size_t root = 7;  // "\\?\C:\"
    if (full.size() < root) return nullptr;
    std::unique_ptr<CHeldFolder> folder = CHeldFolder::OpenPath(full.substr(0, root));
    // For "\\?\D:\Games\trgame", this opens "\\?\D:\", then "\\?\D:\Games", then the full path. It
    // stops early when a level fails to open or is a link.
    for (std::size_t at = root; folder != nullptr && !folder->IsLink() && at < full.size();) {
        std::size_t end = full.find(L'\\', at);
        if (end == std::wstring::npos) end = full.size();
        folder = CHeldFolder::OpenPath(full.substr(0, end), folder->TakeHolds());
        at = end + 1;
    }
    // A failed open or a link anywhere on the way gives null.
    if (folder == nullptr || folder->IsLink()) return nullptr;
    return folder;
}

bool CWindowsRemovalFileSystem::RemoveInstallFolder(const std::string& path)
{
    // RemoveDirectory succeeds only on an empty folder, so this removes the install folder only
    // once the walk has emptied it.
    return RemoveDirectoryW(LongPath(path).c_str()) != FALSE;
}
