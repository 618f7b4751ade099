#include "Resolving.h"

#include "WindowMessages.h"

#include <process.h>

#include <cstdlib>
#include <ctime>

bool CResolving::SetPayloadResource(HMODULE module, UINT resourceId)
{
    if (m_bRunning) return false;
    m_hModule = module;
    m_nResourceId = resourceId;
    return true;
}

bool CResolving::Start(HWND notify, const std::string& folder, DWORD pauseMs)
{
    if (m_bRunning) return false;
    if (m_hThread != nullptr) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    m_hNotify = notify;
    m_strFolder = folder;
    m_dwPause = pauseMs;
    m_dwTotalBytes = m_dwItemCount = 0;
    m_bOpened = m_bFailed = false;
    m_nFailedItems = 0;
    m_hStarted = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (m_hStarted == nullptr) return false;
    m_bRunning = true;
    m_hThread = HANDLE(_beginthreadex(nullptr, 0, ThreadProc, this, 0, &m_nThreadId));
    if (m_hThread == nullptr) {
        m_bRunning = false;
        CloseHandle(m_hStarted);
        m_hStarted = nullptr;
        return false;
    }
    WaitForSingleObject(m_hStarted, INFINITE);
    CloseHandle(m_hStarted);
    m_hStarted = nullptr;
    if (m_bOpened) return true;
    Stop(INFINITE);
    return false;
}

bool CResolving::Stop(DWORD waitMs)
{
    m_bRunning = false;
    if (m_hThread == nullptr) return true;
    if (WaitForSingleObject(m_hThread, waitMs) == WAIT_TIMEOUT) return false;
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    return true;
}

bool CResolving::OpenPayload()
{
    if (m_hModule == nullptr) return false;
    HRSRC found = FindResourceA(m_hModule, MAKEINTRESOURCEA(m_nResourceId), "QVI");
    HGLOBAL loaded = found != nullptr ? LoadResource(m_hModule, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    DWORD size = found != nullptr ? SizeofResource(m_hModule, found) : 0;
    if (bytes == nullptr || size == 0) return false;
    m_hPackage = CZipPackage::Open(bytes, size, nullptr);
    if (m_hPackage == nullptr) return false;
    PostMessageA(m_hNotify, WM_RESOLVE_OPEN, 0, 0);
    return true;
}

unsigned __stdcall CResolving::ThreadProc(void* self)
{
    auto* worker = static_cast<CResolving*>(self);
    std::srand(unsigned(std::time(nullptr)));
    worker->m_bOpened = worker->OpenPayload();
    worker->m_bFailed = !worker->m_bOpened;
    SetEvent(worker->m_hStarted);
    if (worker->m_bOpened) {
        bool resolved = false;
        while (worker->m_bRunning && !(resolved = worker->Resolve())) {
        }
        // Stopped before its pass: nothing was copied.
        if (!resolved) worker->m_bFailed = true;
    }
    if (worker->m_hPackage != nullptr) {
        CZipPackage::Close(worker->m_hPackage);
        worker->m_hPackage = nullptr;
    }
    worker->m_bRunning = false;
    PostMessageA(worker->m_hNotify, WM_RESOLVE_FINISH, 0, 0);
    return 0;
}

// One pass over the archive; it always answers that it is done. An item that
// cannot be described or extracted is counted, so that the wizard does not
// call a partial copy finished.
bool CResolving::Resolve()
{
    tagZipItem item{};
    if (CZipPackage::GetItem(m_hPackage, -1, item) != kZipOk || item.index <= 0) {
        m_bFailed = true;
        return true;
    }
    m_dwItemCount = std::uint32_t(item.index);
    for (int index = 0; index < int(m_dwItemCount); ++index) {
        if (m_dwPause != 0) Sleep(m_dwPause);
        bool copied = false;
        if (CZipPackage::GetItem(m_hPackage, index, item) == kZipOk) {
            m_dwTotalBytes += std::uint32_t(item.uncompressedSize);
            copied = CZipPackage::ExtractItem(m_hPackage, index, (m_strFolder + item.name).c_str()) == kZipOk;
        }
        if (!copied) {
            m_bFailed = true;
            ++m_nFailedItems;
        }
        PostMessageA(m_hNotify, WM_RESOLVE_PROGRESS, WPARAM(index + 1), LPARAM(m_dwItemCount));
    }
    return true;
}
