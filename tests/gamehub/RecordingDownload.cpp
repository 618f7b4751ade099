// The test copy of download.dll: the same factory and interface as the
// stand-in; it downloads nothing.
#include "IDownloadSink.h"
#include "RecordingNote.h"

namespace {

class CRecordingDownload : public CComponentObject<IDownloadSink> {
public:
    CRecordingDownload() { NoteInRecord("create"); }
    ~CRecordingDownload() override { NoteInRecord("release"); }
    bool DownloadFile(void*, const tagDownloadRequest*) override { return false; }
};

}  // namespace

extern "C" __declspec(dllexport) void* CreateDownload(const GUID& iid, DWORD version)
{
    return CreateComponentObject<CRecordingDownload>(iid, version);
}
