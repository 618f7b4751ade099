/*
 * Implements the in-memory file system. CreateOutput hands out a writer that gathers bytes in its
 * own buffer. Only Commit stores them, with the attributes and times, under the normalised path.
 * Each writer counts itself in m_nOpen from construction to destruction, so tests can see unclosed
 * outputs. A writer destroyed without Commit leaves no file.
 */
#include "MemoryZipFileSystem.h"

namespace {

class CMemoryOutputFile : public IZipOutputFile {
public:
    // The writer keeps a reference to the file system, which must outlive it.
    CMemoryOutputFile(CMemoryZipFileSystem& files, std::string target, DWORD attributes)
        : m_Files(files), m_strTarget(std::move(target))
    {
        m_File.attributes = attributes;
        ++m_Files.m_nOpen;
    }
    ~CMemoryOutputFile() override { --m_Files.m_nOpen; }

    bool Write(const void* data, std::size_t size) override
    {
        m_File.bytes.append(static_cast<const char*>(data), size);
        return true;
    }

    bool Commit(const tagZipFileTimes& times) override
    {
        m_File.times = times;
        // Commit replaces any earlier file at the same path.
        m_Files.m_Files[m_strTarget] = std::move(m_File);
        return true;
    }

private:
    CMemoryZipFileSystem& m_Files;
    std::string m_strTarget;
    CMemoryZipFileSystem::tagFile m_File;
};

}  // namespace

std::string CMemoryZipFileSystem::Normal(std::string path)
{
    for (char& c : path)
        if (c == '\\') c = '/';
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool CMemoryZipFileSystem::MakeFolder(const std::string& path)
{
    std::string folder = Normal(path);
    // A path that holds a file can't become a folder; making an existing folder again succeeds.
    if (m_Files.count(folder) != 0) return false;
    m_Folders.insert(folder);
    return true;
}

std::unique_ptr<IZipOutputFile> CMemoryZipFileSystem::CreateOutput(const std::string& target, DWORD attributes)
{
    std::string file = Normal(target);
    // Likewise, a folder path can't be opened as a file, which gives nullptr.
    if (m_Folders.count(file) != 0) return nullptr;
    return std::make_unique<CMemoryOutputFile>(*this, file, attributes);
}
