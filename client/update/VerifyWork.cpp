/*
 * Checks each download's MD5 in order on the worker thread, reading the file block by block
 * through the given files while the byte count feeds the window's progress. Run records one
 * verdict per checked item. A mismatch is retried only while its .bak copy meets a sharing
 * violation. The run ends early on a stop request, or on a failed first-pass item, leaving Stopped
 * or RefetchIndex for the window to read.
 */
#include "VerifyWork.h"

#include "MD5Checksum.h"

#include <algorithm>
#include <cctype>

namespace {

// Letter case is ignored, so the listed and the computed hex text may differ in case and still
// match.
bool SameDigest(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<std::string> Names(const std::vector<tagVerifyItem>& items)
{
    std::vector<std::string> names;
    for (const tagVerifyItem& item : items) names.push_back(item.localName);
    return names;
}

}  // namespace

CVerifyWork::CVerifyWork(std::vector<tagVerifyItem> items) : CUpdateWork(Names(items)), m_Items(std::move(items))
{
    std::uint64_t total = 0;
    for (const tagVerifyItem& item : m_Items) total += item.size;
    SetTotal(total);
}

std::string CVerifyWork::Digest(IInstallFiles& files, const std::string& path)
{
    CMD5Checksum md5;
    bool read = files.ReadChunks(path, [&](const void* data, std::size_t size) {
        md5.Update(data, size);
        AddDone(size);
        // Returning false ends the read, so a stop takes effect within one block.
        return !StopRequested();
    });
    return read ? md5.Final() : "";
}

void CVerifyWork::Run(IInstallFiles& files, const Log& log)
{
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        const tagVerifyItem& item = m_Items[i];
        SetCurrent(i);
        tagVerdict verdict;
        for (int tries = 1;; ++tries) {
            verdict.digest = Digest(files, item.path);
            // This test comes before the empty-digest test because a stopped read also returns an
            // empty digest; a stopped item gets no verdict.
            if (StopRequested()) {
                m_bStopped = true;
                return;
            }
            if (verdict.digest.empty()) {
                log(item.serverName + " cannot be read");
                break;
            }
            if (SameDigest(verdict.digest, item.md5)) {
                verdict.matched = true;
                break;
            }
            log(item.serverName + "[" + verdict.digest + "]" + " unsuited " + item.md5);
            std::string backup = item.path + ".bak";
            files.Delete(backup);
            // Only a sharing violation on the backup copy checks the same file again. Any other
            // copy result, or reaching kSharingRetries tries, keeps the mismatch.
            if (files.Copy(item.path, backup) != CopyResult::SharingViolation || tries >= kSharingRetries) break;
            files.Pause(kSharingPauseMs);
        }
        m_Verdicts.push_back(verdict);
        // A first-pass failure ends the run with this item's verdict as the last one, so the
        // window fetches it again before any later item is checked.
        if (!verdict.matched && item.firstPass) {
            m_nRefetch = int(i);
            return;
        }
    }
}
