/*
 * Runs the installer's extraction on the worker thread. Start builds a CExtractJob from the
 * resource chosen by SetPayloadResource and the target folder and hands it to the worker. The job
 * opens the archive in OnStart, makes one pass over its items in Run and closes it in OnFinish,
 * posting WM_RESOLVE_OPEN, WM_RESOLVE_PROGRESS and WM_RESOLVE_FINISH to the notify window.
 * CResolving keeps the last job so its totals and flags stay readable after the finish; before any
 * Start they read as zero and false.
 */
#include "Resolving.h"

#include "WindowMessages.h"
#include "WindowPost.h"
#include "ZipPackage.h"

#include <cstdlib>
#include <ctime>

// One copy of the payload into the folder, and what it found.
class CResolving::CExtractJob : public CWorkerJob {
public:
    CExtractJob(HMODULE module, UINT resourceId, std::string folder, DWORD pauseMs)
        : m_hModule(module), m_nResourceId(resourceId), m_strFolder(std::move(folder)), m_dwPause(pauseMs)
    {
    }
    ~CExtractJob() override
    {
        // Closes the package when OnFinish did not; OnFinish nulls the handle, so it is closed
        // once.
        if (m_hPackage != nullptr) CZipPackage::Close(m_hPackage);
    }

    bool OnStart() override
    {
        std::srand(unsigned(std::time(nullptr)));
        m_bFailed = !OpenPayload();
        return !m_bFailed;
    }
    void Run() override
    {
        bool resolved = false;
        // Resolve always answers true, so at most one pass runs, and none when a stop was asked
        // first.
        while (!StopRequested() && !(resolved = Resolve())) {
        }
        // Stopped before its pass: nothing was copied.
        if (!resolved) m_bFailed = true;
    }
    void OnFinish() override
    {
        if (m_hPackage != nullptr) {
            CZipPackage::Close(m_hPackage);
            m_hPackage = nullptr;
        }
        Post(WM_RESOLVE_FINISH, 0, 0);
    }

    // Read after WM_RESOLVE_FINISH.
    std::uint32_t m_dwTotalBytes = 0;
    std::uint32_t m_dwItemCount = 0;
    bool m_bFailed = false;
    unsigned m_nFailedItems = 0;

private:
    bool OpenPayload()
    {
        if (m_hModule == nullptr) return false;
        // Each step is skipped once an earlier one failed, so a missing or empty resource fails
        // the open.
        HRSRC found = FindResourceA(m_hModule, MAKEINTRESOURCEA(m_nResourceId), "QVI");
        HGLOBAL loaded = found != nullptr ? LoadResource(m_hModule, found) : nullptr;
        const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
        DWORD size = found != nullptr ? SizeofResource(m_hModule, found) : 0;
        if (bytes == nullptr || size == 0) return false;
        m_hPackage = CZipPackage::Open(bytes, size, nullptr);
        if (m_hPackage == nullptr) return false;
        Post(WM_RESOLVE_OPEN, 0, 0);
        return true;
    }

    // One pass over the archive; it always answers that it is done. An item
    // that cannot be described or extracted is counted, so that the wizard
    // does not call a partial copy finished.
    bool Resolve()
    {
        tagZipItem item{};
        // Item -1 describes the archive as a whole: its index is taken as the item count, and a
        // count of zero or less fails the job before anything is extracted.
        if (CZipPackage::GetItem(m_hPackage, -1, item) != kZipOk || item.index <= 0) {
            m_bFailed = true;
            return true;
        }
        m_dwItemCount = std::uint32_t(item.index);
        for (int index = 0; index < int(m_dwItemCount); ++index) {
            // The pause comes before every item: 10 items at 50 ms add at least 500 ms.
            if (m_dwPause != 0) Sleep(m_dwPause);
            bool copied = false;
            if (CZipPackage::GetItem(m_hPackage, index, item) == kZipOk) {
                // Counted even when the extraction then fails.
                m_dwTotalBytes += std::uint32_t(item.uncompressedSize);
                // The name is appended to the folder as it stands, which is why the folder must
                // end with a backslash.
                copied = CZipPackage::ExtractItem(m_hPackage, index, (m_strFolder + item.name).c_str()) == kZipOk;
            }
            if (!copied) {
                m_bFailed = true;
                ++m_nFailedItems;
            }
            // Progress as (items done, item count): 3 items post (1,3), (2,3), (3,3), failed ones
            // included.
            Post(WM_RESOLVE_PROGRESS, std::uintptr_t(index + 1), std::intptr_t(m_dwItemCount));
        }
        return true;
    }

    const HMODULE m_hModule;
    const UINT m_nResourceId;
    const std::string m_strFolder;
    const DWORD m_dwPause;
    HZIPPACKAGE m_hPackage = nullptr;
};

bool CResolving::SetPayloadResource(HMODULE module, UINT resourceId)
{
    if (m_Worker.IsRunning()) return false;
    m_hModule = module;
    m_nResourceId = resourceId;
    return true;
}

bool CResolving::Start(HWND notify, const std::string& folder, DWORD pauseMs)
{
    if (m_Worker.IsRunning()) return false;
    // The job stores its own module, id, folder and pause, so a later SetPayloadResource does not
    // change a running job.
    auto job = std::make_shared<CExtractJob>(m_hModule, m_nResourceId, folder, pauseMs);
    job->SetPost(PostToWindow(notify));
    // Kept so the totals stay readable after the worker ends; the next Start replaces it.
    m_pJob = job;
    return m_Worker.Start(job);
}

bool CResolving::Stop(DWORD waitMs)
{
    // INFINITE becomes the worker's own unlimited wait.
    return m_Worker.Stop(waitMs == INFINITE ? CWorkerThread::kInfinite : waitMs);
}

std::uint32_t CResolving::TotalBytes() const { return m_pJob != nullptr ? m_pJob->m_dwTotalBytes : 0; }
std::uint32_t CResolving::ItemCount() const { return m_pJob != nullptr ? m_pJob->m_dwItemCount : 0; }
bool CResolving::Failed() const { return m_pJob != nullptr && m_pJob->m_bFailed; }
unsigned CResolving::FailedItems() const { return m_pJob != nullptr ? m_pJob->m_nFailedItems : 0; }
