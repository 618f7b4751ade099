#pragma once
// Work on the downloaded files that the updater's window hands to its
// worker, so that its own thread stays free for the window: checking the
// downloads' digests and installing them. A work touches the disk only
// through the files it is given, writes its lines to the log it is given,
// and leaves its results in itself; the window reads them once the work has
// ended. While it runs, the window's timer reads its progress: the bytes
// done of its total, and the installed name of the item under way.

#include "InstallFiles.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CUpdateWork {
public:
    using Log = std::function<void(const std::string& line)>;

    virtual ~CUpdateWork() = default;
    virtual void Run(IInstallFiles& files, const Log& log) = 0;

    // From the window: the work ends at its next block.
    void RequestStop() { m_bStop = true; }
    bool StopRequested() const { return m_bStop.load(); }

    std::uint64_t Done() const { return m_Done.load(); }
    std::uint64_t Total() const { return m_Total.load(); }
    // The installed name of the item under way ("" before the first).
    std::string CurrentName() const;

protected:
    // The installed names of the items, fixed before the work starts.
    explicit CUpdateWork(std::vector<std::string> names) : m_Names(std::move(names)) {}
    void SetCurrent(std::size_t index) { m_nCurrent = int(index); }
    void AddDone(std::uint64_t bytes) { m_Done += bytes; }
    void SetTotal(std::uint64_t bytes) { m_Total = bytes; }
    // An item whose size shows only once it is opened (a package's unpacked bytes).
    void ReplaceInTotal(std::uint64_t was, std::uint64_t now) { m_Total += now - was; }

private:
    const std::vector<std::string> m_Names;
    std::atomic<int> m_nCurrent{-1};
    std::atomic<std::uint64_t> m_Done{0};
    std::atomic<std::uint64_t> m_Total{0};
    std::atomic<bool> m_bStop{false};
};
