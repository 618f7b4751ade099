#pragma once
// The start-up check's request for the version list, over two readers: the
// framework's HTTP client first and, when it gets no answer at all (or its
// read fails), the HTTP reader of element.dll on the same address. The
// failure codes and texts are the ones the failure log and the UDP query
// carry.
//
// The whole body is read, up to kVersionListMax bytes; a longer one fails
// like a short one (700), so that a long list is never cut into one that
// does not parse.
//
// Once stopped (the splash is closing), no further address is asked and an
// address whose first reader gave up is not asked again through the second:
// the request under way is the last to wait for.

#include "PlatformTypes.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Failure codes besides the HTTP status codes and the readers' own errors.
constexpr DWORD kSyncFailNoFile = 599;
constexpr DWORD kSyncFailNoLength = 600;
constexpr DWORD kSyncFailLength = 700;
constexpr DWORD kSyncFailHtml = 800;
constexpr DWORD kSyncFailDoctype = 900;
constexpr DWORD kSyncFailNotFound = 404;
// Anything else that went wrong.
constexpr DWORD kSyncFailUnknown = 3;

constexpr std::size_t kVersionListMax = 1u << 20;

struct tagSyncFailure {
    DWORD dwCode = 0;
    std::string strText;  // the code's description, a space, the address
};

// One way of asking for a document.
class IVersionReader {
public:
    virtual ~IVersionReader() = default;
    // False when no answer came at all; error: the reader's error number.
    virtual bool Open(const std::string& url, DWORD& error) = 0;
    virtual DWORD StatusCode() = 0;
    // False when the answer has no readable length.
    virtual bool ContentLength(DWORD& length) = 0;
    // Bytes read, 0 at the end of the body, -1 on failure (error set).
    virtual long Read(void* buffer, DWORD size, DWORD& error) = 0;
    virtual void Close() = 0;
};

class CVersionFetch {
public:
    using LogLine = std::function<void(const std::string& text)>;
    using Stopped = std::function<bool()>;

    CVersionFetch(IVersionReader& http, IVersionReader& urlSocket, LogLine log, Stopped stopped = nullptr);

    // The addresses in order until one answers with a version list: true with
    // its bytes. Each failed address is handed to failed before the next is
    // tried; last holds the last one.
    bool Run(const std::vector<std::string>& urls, std::string& body,
             const std::function<void(const tagSyncFailure&)>& failed, tagSyncFailure& last);
    // One address.
    bool Fetch(const std::string& url, std::string& body, tagSyncFailure& failure);

    // "requested URL not found", ..., "the http error code:#0x<decimal>".
    static std::string FailureText(DWORD code);
    // The checks of a whole answer's bytes: 0, 800 or 900.
    static DWORD CheckHtml(const std::string& body);

private:
    enum class Outcome { Done, Failed, NoAnswer };

    Outcome FetchHttp(const std::string& url, std::string& body, DWORD& code);
    Outcome FetchUrlSocket(const std::string& url, std::string& body, DWORD& code);
    // The whole body: false (error set) when a read failed; a body over
    // kVersionListMax stops the reading with tooLong.
    static bool ReadBody(IVersionReader& reader, std::string& body, bool& tooLong, DWORD& error);

    bool IsStopped() const { return m_Stopped && m_Stopped(); }

    IVersionReader& m_Http;
    IVersionReader& m_UrlSocket;
    LogLine m_Log;
    Stopped m_Stopped;
};
