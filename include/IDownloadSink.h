#pragma once
// The download component (download.dll, factory "CreateDownload"): the lobby
// hands it a request for a game client and the component fetches it into
// the target folder on its own. The request's layout is fixed between the
// two modules.

#include "IUnknownEx.h"

#pragma pack(push, 1)
// Zero-filled; every text NUL-terminated within its field.
struct tagDownloadRequest {
    char szFileName[128];      // the file's name on the download server, and the name it is saved as
    char szTitle[128];         // shown by the download manager: the game's name
    char szTargetFolder[260];  // "<program folder>\Download"
    char szAddress[260];       // where the file is fetched from
};
#pragma pack(pop)
static_assert(sizeof(tagDownloadRequest) == 776);

struct IDownloadSink : public IUnknownEx {
    static constexpr GUID kId{0x67074D1E, 0x6654, 0x4594, {0x9B, 0xF9, 0x11, 0x00, 0x71, 0x4F, 0xCA, 0xD3}};

    // Slot 3: takes the request (the first argument is reserved, null). True
    // when the request is accepted and its download started; the outcome
    // is the component's own business (a failure goes to the failure log).
    virtual bool DownloadFile(void* reserved, const tagDownloadRequest* request) = 0;
};
