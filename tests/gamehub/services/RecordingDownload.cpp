// The test copy of download.dll: the same factory and interface as the
// stand-in; it downloads nothing, and notes each request as
// "download <file>|<title>|<folder>|<address>".
#include "IDownloadSink.h"
#include "RecordingNote.h"

#include <cstring>
#include <string>

namespace {

template <size_t N>
std::string& Append(std::string& note, const char (&field)[N])
{
    return note.append(field, strnlen(field, N));
}

class CRecordingDownload : public CComponentObject<IDownloadSink> {
public:
    CRecordingDownload() { NoteInRecord("create"); }
    ~CRecordingDownload() override { NoteInRecord("release"); }
    bool DownloadFile(void*, const tagDownloadRequest* request) override
    {
        if (request == nullptr) return false;
        std::string note = "download ";
        Append(note, request->szFileName) += "|";
        Append(note, request->szTitle) += "|";
        Append(note, request->szTargetFolder) += "|";
        Append(note, request->szAddress);
        NoteInRecord(note.c_str());
        return false;
    }
};

}  // namespace

extern "C" __declspec(dllexport) void* CreateDownload(const GUID& iid, DWORD version)
{
    return CreateComponentObject<CRecordingDownload>(iid, version);
}
