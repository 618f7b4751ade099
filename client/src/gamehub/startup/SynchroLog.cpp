/*
 * Builds and appends the start-up check's log lines. FormatLogLine does the formatting from a
 * local time it is given, so it needs no clock and builds on any platform. The Windows-only
 * writers take the current local time and hand the finished line to AppendFailureLog.
 */
#include "SynchroLog.h"

#ifdef _WIN32
#include "FailureLog.h"
#endif

std::string FormatLogLine(const char* tag, const std::tm& local, const std::string& text, const long* number)
{
    char stamp[32];
    if (std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S ", &local) == 0) stamp[0] = '\0';
    std::string line = stamp + std::string("[") + tag + "] ";
    // The cast to unsigned char lets bytes at or above 0x80, such as GBK text, pass unchanged even
    // where plain char is signed; only bytes below 0x20 and 0x7F become spaces, so "a\nb" is
    // written as "a b".
    for (char c : text) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    if (number != nullptr) line += "##" + std::to_string(*number);
    return line + "\r\n";
}

std::string FormatSynLogLine(const std::tm& local, const std::string& text, const long* number)
{
    return FormatLogLine("SYN", local, text, number);
}

#ifdef _WIN32
void WriteLogLine(const char* tag, const std::string& text, const long* number)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    AppendFailureLog(FormatLogLine(tag, local, text, number).c_str());
}

void WriteSynLog(const std::string& text)
{
    WriteLogLine("SYN", text, nullptr);
}

void WriteSynLog(const std::string& text, long number)
{
    WriteLogLine("SYN", text, &number);
}
#endif
