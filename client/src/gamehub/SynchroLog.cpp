/*
 * Builds the start-up check's log lines from a local time and a text, and on Windows stamps them
 * with the current time and appends them.
 */
#include "SynchroLog.h"

#ifdef _WIN32
#include "FailureLog.h"
#endif

std::string FormatSynLogLine(const std::tm& local, const std::string& text, const long* number)
{
    char stamp[32];
    // A stamp that does not fit is left empty, but the line still carries its text.
    if (std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S [SYN] ", &local) == 0) stamp[0] = '\0';
    std::string line = stamp;
    // For example, the text "a\tb" with number 5 becomes the stamp plus "a b##5\r\n". Bytes from
    // 0x80 up are kept, so GBK text passes through.
    for (char c : text) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    if (number != nullptr) line += "##" + std::to_string(*number);
    return line + "\r\n";
}

#ifdef _WIN32
namespace {

void WriteLine(const std::string& text, const long* number)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    AppendFailureLog(FormatSynLogLine(local, text, number).c_str());
}

}  // namespace

void WriteSynLog(const std::string& text)
{
    WriteLine(text, nullptr);
}

void WriteSynLog(const std::string& text, long number)
{
    WriteLine(text, &number);
}
#endif
