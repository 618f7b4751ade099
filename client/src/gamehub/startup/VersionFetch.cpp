/*
 * Fetches the version list from each address in turn through two interchangeable readers. Fetch
 * tries the HTTP reader first and falls back to the url-socket reader only when the first got no
 * answer. It then turns the outcome into a failure code and text. Run loops over the addresses,
 * hands each failure to its callback, and stops at the first success or when the stop check fires.
 */
#include "VersionFetch.h"

#include <cstring>

namespace {

// The fewest bytes a version list can have.
constexpr std::size_t kShortestList = 22;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

CVersionFetch::CVersionFetch(IVersionReader& http, IVersionReader& urlSocket, LogLine log, Stopped stopped)
    : m_Http(http), m_UrlSocket(urlSocket), m_Log(std::move(log)), m_Stopped(std::move(stopped))
{
}

std::string CVersionFetch::FailureText(DWORD code)
{
    switch (code) {
    case 400: return "unintelligble request";
    case 404: return "requested URL not found";
    case 405: return "server does not support requested method";
    case 500: return "unknown server error";
    case 503: return "server capacity reached";
    case kSyncFailNoFile: return "m_pInterFile is null";
    case kSyncFailNoLength: return "queryinfo func return error";
    case kSyncFailLength: return "reads length not match";
    case kSyncFailHtml: return "buffer being in collision with html1 error";
    case kSyncFailDoctype: return "buffer being in collision with html2 error";
    case kSyncFailUnknown: return "unknown";
    // Any code without a case, such as 403, gives "the http error code:#0x403"; the number is
    // written in decimal.
    default: return "the http error code:#0x" + std::to_string(code);
    }
}

DWORD CVersionFetch::CheckHtml(const std::string& body)
{
    // This is a prefix test only: a body shorter than the prefix never matches.
    if (StartsWith(body, "<html>")) return kSyncFailHtml;
    if (StartsWith(body, "<!DOCTYPE HTML PUBLIC")) return kSyncFailDoctype;
    return 0;
}

bool CVersionFetch::ReadBody(IVersionReader& reader, std::string& body, bool& tooLong, DWORD& error)
{
    body.clear();
    tooLong = false;
    char block[8192];
    for (;;) {
        long got = reader.Read(block, sizeof(block), error);
        if (got < 0) return false;
        if (got == 0) return true;
        // The check runs before appending. For example, with 1048000 bytes held and a block of
        // 8192 arriving, the total of 1056192 exceeds 1048576, so reading stops with tooLong and
        // that block is dropped.
        if (body.size() + std::size_t(got) > kVersionListMax) {
            tooLong = true;
            return true;
        }
        body.append(block, std::size_t(got));
    }
}

CVersionFetch::Outcome CVersionFetch::FetchHttp(const std::string& url, std::string& body, DWORD& code)
{
    if (!m_Http.Open(url, code)) return Outcome::NoAnswer;
    DWORD status = m_Http.StatusCode();
    // Statuses from 200 to 399 count as answers. Anything outside that range fails, with the
    // status itself as the code.
    if (status < 200 || status >= 400) {
        code = status;
        return Outcome::Failed;
    }
    DWORD length = 0;
    if (!m_Http.ContentLength(length)) {
        code = kSyncFailNoLength;
        return Outcome::Failed;
    }
    bool tooLong = false;
    // A read that fails is the framework's internet failure: the other reader tries.
    if (!ReadBody(m_Http, body, tooLong, code)) return Outcome::NoAnswer;
    // A declared length of 0 or over the maximum, a read cut short, or a body under 22 bytes all
    // report 700.
    if (length == 0 || length > kVersionListMax || tooLong || body.size() < kShortestList) {
        code = kSyncFailLength;
        return Outcome::Failed;
    }
    code = CheckHtml(body);
    return code == 0 ? Outcome::Done : Outcome::Failed;
}

CVersionFetch::Outcome CVersionFetch::FetchUrlSocket(const std::string& url, std::string& body, DWORD& code)
{
    DWORD error = 0, length = 0;
    if (!m_UrlSocket.Open(url, error)) return Outcome::NoAnswer;
    // This reader has no status check. A missing or zero length is reported as 404.
    if (!m_UrlSocket.ContentLength(length) || length < 1) {
        code = kSyncFailNotFound;
        return Outcome::Failed;
    }
    bool tooLong = false;
    // The reader's own error goes to a local variable, so a NoAnswer here leaves code as the
    // caller passed it.
    if (!ReadBody(m_UrlSocket, body, tooLong, error)) return Outcome::NoAnswer;
    if (length > kVersionListMax || tooLong) {
        code = kSyncFailLength;
        return Outcome::Failed;
    }
    code = CheckHtml(body);
    return code == 0 ? Outcome::Done : Outcome::Failed;
}

bool CVersionFetch::Fetch(const std::string& url, std::string& body, tagSyncFailure& failure)
{
    m_Log(url);
    DWORD code = 0;
    Outcome outcome = FetchHttp(url, body, code);
    m_Http.Close();
    // Once stopped, the second reader is not tried for this address.
    if (outcome == Outcome::NoAnswer && !IsStopped()) {
        // The first reader's error stays the attempt's code when the second
        // gets no answer either.
        m_Log("url-socket down request");
        DWORD second = code;
        outcome = FetchUrlSocket(url, body, second);
        m_UrlSocket.Close();
        // Only a Failed outcome replaces the code. A NoAnswer from the second reader keeps the
        // first reader's error.
        if (outcome == Outcome::Failed) code = second;
    }
    if (outcome == Outcome::Done) {
        failure = tagSyncFailure{};
        return true;
    }
    // On failure the body is emptied, so the caller never holds a partial list.
    body.clear();
    failure.dwCode = code;
    failure.strText = FailureText(code) + " " + url;
    return false;
}

bool CVersionFetch::Run(const std::vector<std::string>& urls, std::string& body,
                        const std::function<void(const tagSyncFailure&)>& failed, tagSyncFailure& last)
{
    for (const std::string& url : urls) {
        // The stop check runs before each address. If it fires before the first, false is returned
        // and last is left untouched.
        if (IsStopped()) break;
        if (Fetch(url, body, last)) return true;
        // failed is called for every failed address, including the last one.
        failed(last);
    }
    return false;
}
