#pragma once
// The start-up check's comparison of the version list (or the UDP reply's
// records) with the installed files, as a job of the programs' one worker
// thread: digesting the installed files reads them whole, block by block,
// and must not hold the splash. The job works on its own copy of what it
// checks and leaves its verdict in itself; it posts WM_SYNCHRO_CHECKED when
// done, and the splash reads the verdict after that message.

#include "VersionListCheck.h"
#include "WorkerThread.h"

#include <string>
#include <vector>

class CVersionCheckJob : public CWorkerJob {
public:
    enum class Kind { Document, Records };

    // What: the version list's text, or the UDP reply's payload.
    CVersionCheckJob(std::string programFolder, Kind kind, std::string what);
    void Run() override;
    void OnFinish() override;

    // After WM_SYNCHRO_CHECKED. False when the document did not parse (or
    // the records were not whole), with the reader's error text.
    bool Read() const { return m_bRead; }
    bool FromRecords() const { return m_Kind == Kind::Records; }
    const std::string& Error() const { return m_strError; }
    const CVersionListCheck& Check() const { return m_Check; }

private:
    const std::string m_strProgramFolder;
    const Kind m_Kind;
    const std::string m_strWhat;
    CVersionListCheck m_Check;
    bool m_bRead = false;
    std::string m_strError;
};
