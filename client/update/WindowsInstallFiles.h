#pragma once
// The updater's files on the Windows disk: moves with MoveFileEx (replace,
// copy allowed, write through), copies that tell a sharing violation apart,
// files read block by block, packages opened by name, verinfo.ini through
// the profile functions; the archive layer's files through
// CDiskZipFileSystem. It holds no state: the worker's jobs make their own.

#include "DiskZipFileSystem.h"
#include "InstallFiles.h"

class CWindowsInstallFiles : public IInstallFiles {
public:
    std::string CurrentFolder() override { return m_Disk.CurrentFolder(); }
    bool MakeFolder(const std::string& path) override { return m_Disk.MakeFolder(path); }
    std::unique_ptr<IZipOutputFile> CreateOutput(const std::string& target, DWORD attributes) override
    {
        return m_Disk.CreateOutput(target, attributes);
    }
    bool Exists(const std::string& path) override;
    bool IsFolder(const std::string& path) override;
    bool FileSize(const std::string& path, std::uint64_t& size) override;
    bool ReadAll(const std::string& path, std::string& bytes, std::size_t limit) override;
    bool ReadChunks(const std::string& path, const ChunkSink& sink) override;
    HZIPPACKAGE OpenPackage(const std::string& path, IZipFileSystem& writeTo) override;
    bool Move(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& path) override;
    CopyResult Copy(const std::string& from, const std::string& to) override;
    bool WriteIni(const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value) override;
    void Pause(unsigned milliseconds) override { Sleep(milliseconds); }

private:
    CDiskZipFileSystem m_Disk;
};
