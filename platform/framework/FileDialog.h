#pragma once
// The system's open and save file dialogs. The filter is written as pairs
// separated by "|" and ended by "||" ("文本 (*.txt)|*.txt|所有文件|*.*||").

#include "HubFrame.h"

#include <string>

class HUBFRAME_API CFileDialog {
public:
    CFileDialog(bool open, const char* defaultExtension, const char* fileName, DWORD flags, const char* filter,
                HWND parent = nullptr);
    // IDOK with a chosen path, IDCANCEL otherwise.
    INT_PTR DoModal();
    const std::string& GetPathName() const { return m_path; }

private:
    bool m_open;
    std::string m_extension;
    std::string m_path;
    std::string m_filter;  // with zeros in place of "|"
    DWORD m_flags;
    HWND m_parent;
};
