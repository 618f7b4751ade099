#pragma once
// The system's open and save file dialogs. The filter is written as pairs
// separated by "|" and ended by "||" ("文本 (*.txt)|*.txt|所有文件|*.*||").
//
// Tests stand in for the system's dialogs with HubSetFileDialogProc, as for
// the colour dialog (ColorDialog.h): while a procedure is set, DoModal hands
// it the request (with `open` telling which dialog) instead. One per
// process, null from the library's load.

#include "HubFrame.h"

#include <commdlg.h>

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

using HubFileDialogProc = BOOL (*)(bool open, OPENFILENAMEA* request);
// Returns the procedure it replaces; null gives the system's dialogs back.
extern "C" HUBFRAME_API HubFileDialogProc HubSetFileDialogProc(HubFileDialogProc proc);
