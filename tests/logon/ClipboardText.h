#pragma once
// The clipboard's text, as the tests of the boxes put it there and read it back.
#include <windows.h>

#include <cstring>
#include <string>

inline bool PutClipboardText(HWND owner, const char* text)
{
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    size_t size = std::strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(memory), text, size);
    GlobalUnlock(memory);
    bool put = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    return put;
}

inline std::string ClipboardText(HWND owner)
{
    if (!OpenClipboard(owner)) return "";
    HANDLE data = GetClipboardData(CF_TEXT);
    std::string held = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : "";
    if (data != nullptr) GlobalUnlock(data);
    CloseClipboard();
    return held;
}
