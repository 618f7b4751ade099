#pragma once
// The download component of download.dll, as the global units bind it.

#include "IDownloadSink.h"
#include "TempldateHelper.h"

class CDownLoadHelper : public CTempldateHelper<IDownloadSink> {
public:
    CDownLoadHelper() : CTempldateHelper(IDownloadSink::kId, INTERFACE_VERSION, "download.dll", "CreateDownload") {}
};
