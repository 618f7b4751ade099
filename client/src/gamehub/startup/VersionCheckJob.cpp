/*
 * Runs the version list comparison on the worker thread. The constructor wires CVersionListCheck
 * to two digest sources: one hashes installed files, the other reads verinfo.ini. Run takes the
 * document path or the records path according to m_Kind, and OnFinish posts WM_SYNCHRO_CHECKED so
 * the window reads the verdict.
 */
#include "VersionCheckJob.h"

#include "MD5Checksum.h"
#include "WindowMessages.h"

#include <windows.h>

namespace {

DigestRead InstalledDigest(const std::string& path, std::string& digest)
{
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return DigestRead::Missing;
    digest = CMD5Checksum::GetMD5(path);
    // A file that exists but yields an empty MD5 text counts as unreadable, not missing.
    return digest.empty() ? DigestRead::Unreadable : DigestRead::Read;
}

}  // namespace

// m_Check is built from m_strProgramFolder, not from the moved-from parameter. This is valid only
// because that member is declared before m_Check and so is initialised first.
CVersionCheckJob::CVersionCheckJob(std::string programFolder, Kind kind, std::string what)
    : m_strProgramFolder(std::move(programFolder)), m_Kind(kind), m_strWhat(std::move(what)),
      m_Check(m_strProgramFolder, InstalledDigest,
              [verinfo = m_strProgramFolder + "\\verinfo.ini"](const std::string& package, std::string& digest) {
                  if (GetFileAttributesA(verinfo.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
                  char value[64] = "";
                  // The value is cut to 63 characters. A missing key leaves the empty default, and
                  // that reads as false.
                  GetPrivateProfileStringA("Version", package.c_str(), "", value, sizeof(value), verinfo.c_str());
                  digest = value;
                  return !digest.empty();
              })
{
}

void CVersionCheckJob::Run()
{
    if (m_Kind == Kind::Document) m_bRead = m_Check.CheckDocument(m_strWhat, m_strError);
    else m_bRead = m_Check.CheckRecords(m_strWhat.data(), m_strWhat.size());
}

void CVersionCheckJob::OnFinish()
{
    Post(WM_SYNCHRO_CHECKED, 0, 0);
}
