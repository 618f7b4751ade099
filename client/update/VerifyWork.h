#pragma once
// Checks the downloads against their listed MD5s, in order. A download that
// does not match is logged ("name[computed] unsuited listed") and kept
// beside itself as ".bak"; when that copy meets a sharing violation the
// same file is checked again after a pause (at most kSharingRetries tries).
// The first failed download of the first pass ends the check: the window
// fetches it once more before anything else is checked.

#include "UpdateWork.h"

struct tagVerifyItem {
    std::string serverName;
    std::string localName;
    std::string md5;   // as listed
    std::string path;  // the download
    std::uint64_t size = 0;
    bool firstPass = true;
};

class CVerifyWork : public CUpdateWork {
public:
    static constexpr int kSharingRetries = 10;
    static constexpr unsigned kSharingPauseMs = 500;

    explicit CVerifyWork(std::vector<tagVerifyItem> items);
    void Run(IInstallFiles& files, const Log& log) override;

    // After the run, for the items checked (a prefix of the items): the
    // computed digest ("" when unreadable) and whether it matched.
    struct tagVerdict {
        std::string digest;
        bool matched = false;
    };
    const std::vector<tagVerdict>& Verdicts() const { return m_Verdicts; }
    // The item that must be fetched again, -1 when none.
    int RefetchIndex() const { return m_nRefetch; }
    // Stopped before every item was checked.
    bool Stopped() const { return m_bStopped; }

private:
    // The file's MD5 text; "" when it cannot be read or the work was stopped.
    std::string Digest(IInstallFiles& files, const std::string& path);

    const std::vector<tagVerifyItem> m_Items;
    std::vector<tagVerdict> m_Verdicts;
    int m_nRefetch = -1;
    bool m_bStopped = false;
};
