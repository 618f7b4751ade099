/*
 * Performs one HTTP fetch into a file. The body is streamed into a temporary file made in the
 * target folder, checked against the status and Content-Length, then moved over the target or
 * deleted. LogDownloadFailure stamps a line with the local time and the [DLD] tag and appends it
 * to the failure log.
 */
#include "FetchFile.h"

#include "FailureLog.h"

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

struct tagInternetCloser {
    void operator()(void* handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, tagInternetCloser>;

// Reads a numeric header with HTTP_QUERY_FLAG_NUMBER. present says whether the server sent it, and
// the value stays 0 when it did not.
DWORD QueryNumber(HINTERNET request, DWORD what, bool& present)
{
    DWORD value = 0, size = sizeof(value);
    present = HttpQueryInfoA(request, what | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr) != FALSE;
    return value;
}

// Copies the body into an open file; the number of bytes, or -1 when the
// connection failed.
long long CopyBody(HINTERNET request, HANDLE file)
{
    long long total = 0;
    char block[16384];
    for (;;) {
        DWORD got = 0;
        if (!InternetReadFile(request, block, sizeof(block), &got)) return -1;
        if (got == 0) return total;
        DWORD written = 0;
        if (!WriteFile(file, block, got, &written, nullptr) || written != got) return -1;
        total += got;
    }
}

}  // namespace

bool FetchToFile(HINTERNET session, const std::string& address, const std::string& folder, const std::string& name,
                 std::string& error)
{
    // The result is ignored: an existing folder fails here but is fine, and a folder that cannot
    // be made shows up as a GetTempFileNameA failure.
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string target = folder + "\\" + name;
    char temporary[MAX_PATH];
    // GetTempFileNameA with unique 0 both picks the name and creates the empty file, so the
    // temporary exists from here on and every failing path below must delete it.
    if (target.size() >= MAX_PATH || GetTempFileNameA(folder.c_str(), "dl", 0, temporary) == 0) {
        error = "cannot write into " + folder;
        return false;
    }
    bool done = false;
    {
        InternetHandle request(InternetOpenUrlA(session, address.c_str(), nullptr, 0,
                                                INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                                    INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_UI |
                                                    INTERNET_FLAG_NO_COOKIES,
                                                0));
        bool present = false;
        DWORD status = request != nullptr ? QueryNumber(request.get(), HTTP_QUERY_STATUS_CODE, present) : 0;
        if (request == nullptr) {
            error = "no answer (" + std::to_string(GetLastError()) + ")";
        } else if (status != HTTP_STATUS_OK) {
            error = "status " + std::to_string(status);
        } else {
            HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            long long length = file != INVALID_HANDLE_VALUE ? CopyBody(request.get(), file) : -1;
            bool closed = file != INVALID_HANDLE_VALUE && CloseHandle(file);
            // Content-Length is read after the body. When it is absent, any length is accepted;
            // when 1000 bytes are announced and 600 arrive, the error is "received 600 of 1000
            // bytes".
            DWORD announced = QueryNumber(request.get(), HTTP_QUERY_CONTENT_LENGTH, present);
            if (length < 0 || !closed)
                error = "the transfer broke off";
            else if (present && (long long)announced != length)
                error = "received " + std::to_string(length) + " of " + std::to_string(announced) + " bytes";
            else
                done = true;
        }
    }
    if (done && !MoveFileExA(temporary, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = "cannot replace " + target;
        done = false;
    }
    // Every failure, the move included, removes the temporary, so no partial file stays in the
    // folder.
    if (!done) DeleteFileA(temporary);
    return done;
}

void LogDownloadFailure(const std::string& text)
{
    std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", local);
    AppendFailureLog((std::string(stamp) + " [DLD] " + text + "\r\n").c_str());
}
