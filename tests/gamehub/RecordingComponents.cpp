// Test copies of download.dll and rapport.dll: the same factories and
// interfaces as the stand-ins, each object noting its creation, its start
// and its release in "<library>.record" beside the library.
#include "ICompanionManager.h"
#include "IDownloadSink.h"

#include <windows.h>

#include <cstdio>

namespace {

// The linker places this symbol at the base of the loaded module, so as an HMODULE it names this
// DLL and not the host program.
extern "C" IMAGE_DOS_HEADER __ImageBase;

void Note(const char* what)
{
    char path[MAX_PATH + 8];
    DWORD length = GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    // Zero means the call failed, and MAX_PATH or more may mean a cut-off path, so nothing is
    // noted.
    if (length == 0 || length >= MAX_PATH) return;
    // The 8 spare bytes hold ".record" and its terminator, giving for example
    // "download.dll.record".
    std::snprintf(path + length, 8, ".record");
    // Opened in append mode, so the notes of every object and every load add up in one file.
    if (FILE* file = std::fopen(path, "ab")) {
        std::fprintf(file, "%s\r\n", what);
        std::fclose(file);
    }
}

#ifdef RECORD_DOWNLOAD
// RECORD_DOWNLOAD decides which of the two libraries this build becomes, together with the factory
// it exports.
class CRecordingDownload : public CComponentObject<IDownloadSink> {
public:
    CRecordingDownload() { Note("create"); }
    ~CRecordingDownload() override { Note("release"); }
    bool DownloadFile(void*, const tagDownloadRequest*) override { return false; }
};
#else
class CRecordingCompanions : public CComponentObject<ICompanionManager> {
public:
    CRecordingCompanions() { Note("create"); }
    ~CRecordingCompanions() override { Note("release"); }
    bool StartService() override
    {
        Note("start");
        return true;
    }
    bool StopService() override
    {
        Note("stop");
        return true;
    }
    void* QueryInterface(const IID& iid, DWORD version) override
    {
        return QueryServedInterface<ICompanionManager>(this, iid, version, ICompanionManager::kVersion);
    }
};
#endif

}  // namespace

#ifdef RECORD_DOWNLOAD
// The constructor notes "create" as soon as the factory builds an object.
extern "C" __declspec(dllexport) void* CreateDownload(const GUID& iid, DWORD version)
{
    return CreateComponentObject<CRecordingDownload>(iid, version);
}
#else
extern "C" __declspec(dllexport) void* CreateCompanionManager(const GUID& iid, DWORD version)
{
    return CreateComponentObject<CRecordingCompanions>(iid, version);
}
#endif
