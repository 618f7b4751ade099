/*
 * Implements the mobile service's exported functions over one process-wide record. SetupService
 * stores the sink that RaiseMobileEvent calls. SendDataB keeps a copy of the last message sent,
 * replacing any earlier one, and GetSentMobileData reads it back. StartService launches the mobile
 * edition's program from its folder under the given program folder, without waiting for it.
 */
#include "MobileApi.h"
#include "MobileEdition.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct tagMobileService {
    ITCPMobileSink* pSink = nullptr;
    bool bSent = false;
    DWORD dwValue = 0;
    WORD wMain = 0, wSub = 0;
    std::vector<unsigned char> Data;
};

tagMobileService& Service()
{
    static tagMobileService service;
    return service;
}

}  // namespace

MOBILE_API BOOL SetupService(ITCPMobileSink* sink)
{
    Service().pSink = sink;
    return TRUE;
}

MOBILE_API BOOL StartService(const char* programFolder)
{
    if (programFolder == nullptr || *programFolder == '\0') return FALSE;
    // With program folder C:\Game the program lies in a subfolder of C:\Game and is started with
    // that subfolder as its working directory.
    std::string folder = std::string(programFolder) + "\\" + kMobileEditionFolder;
    std::string program = folder + "\\" + kMobileEditionProgram;
    if (GetFileAttributesA(program.c_str()) == INVALID_FILE_ATTRIBUTES) return FALSE;
    // The path is quoted as the command line's first argument, so spaces in it do not split it.
    std::string command = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return FALSE;
    // Both handles are closed at once; the program runs on and is neither waited for nor tracked.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return TRUE;
}

MOBILE_API BOOL SendDataB(DWORD value, WORD mainCode, WORD subCode, const void* data, WORD size)
{
    // A null buffer is accepted only with size zero, which stores an empty body.
    if (data == nullptr && size != 0) return FALSE;
    tagMobileService& service = Service();
    service.bSent = true;
    service.dwValue = value;
    service.wMain = mainCode;
    service.wSub = subCode;
    const auto* bytes = static_cast<const unsigned char*>(data);
    service.Data.assign(bytes, bytes + size);
    return TRUE;
}

MOBILE_API BOOL RaiseMobileEvent(WORD event, const void* data)
{
    ITCPMobileSink* sink = Service().pSink;
    // False without a sink; otherwise the sink's answer, given 0 as its first argument.
    return sink != nullptr && sink->OnMobileEvent(0, event, data) ? TRUE : FALSE;
}

MOBILE_API int GetSentMobileData(DWORD* value, WORD* mainCode, WORD* subCode, void* data, int size)
{
    const tagMobileService& service = Service();
    // -1 means nothing has been sent yet, while an empty body that was sent gives 0.
    if (!service.bSent) return -1;
    if (value != nullptr) *value = service.dwValue;
    if (mainCode != nullptr) *mainCode = service.wMain;
    if (subCode != nullptr) *subCode = service.wSub;
    // At most size bytes are copied, but the full stored length is returned, so a caller can tell
    // its buffer was too small: with 10 bytes stored and size 4, 4 are copied and 10 comes back.
    if (data != nullptr && size > 0)
        std::memcpy(data, service.Data.data(), std::min<size_t>(size_t(size), service.Data.size()));
    return int(service.Data.size());
}
