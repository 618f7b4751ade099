/*
 * Builds a time-stamped line and appends it to the shared failure log, returning whether that
 * append succeeded.
 */
#include "UpdateLog.h"

#include "FailureLog.h"

#include <ctime>

std::string FormatUpdateLogLine(const std::string& text)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    // The 26-character stamp fits in 32 bytes.
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S [UDE] ", &local);
    return stamp + text + "\r\n";
}

bool WriteUpdateLog(const std::string& text)
{
    return AppendFailureLog(FormatUpdateLogLine(text).c_str());
}
