#pragma once
// Our stand-in for the download component: each accepted request is fetched
// over HTTP on a worker thread of its own into the request's target folder,
// written beside its final name and renamed into place, so that a failed
// download leaves no partial file; a failure goes to the failure log.
//
// download.dll has no DllMain and no process-wide state. An object owns its
// internet session and its workers; its release closes the session (which
// ends any fetch under way) and waits for the workers.

#include "IDownloadSink.h"

#include <windows.h>
#include <wininet.h>

#include <mutex>
#include <thread>
#include <vector>

class CDownload : public CComponentObject<IDownloadSink> {
public:
    CDownload();
    ~CDownload() override;

    // False, starting nothing, for a request whose texts are not terminated
    // within their fields, whose name is not a plain file name, whose folder
    // is empty or whose address is not http or https.
    bool DownloadFile(void* reserved, const tagDownloadRequest* request) override;

private:
    HINTERNET Session();
    void Fetch(tagDownloadRequest request);

    std::mutex m_Lock;
    HINTERNET m_hSession = nullptr;
    bool m_bClosing = false;
    std::vector<std::thread> m_Workers;
};
