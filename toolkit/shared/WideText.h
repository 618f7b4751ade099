#pragma once
// A narrow text of the system's code page (GBK) as UTF-16, for the calls
// that take only wide strings (GDI+, persist-file paths). Windows only.
#include <windows.h>

#include <string>

inline std::wstring WideText(const std::string& text)
{
    int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(std::size_t(length > 0 ? length : 1), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.pop_back();
    return wide;
}
