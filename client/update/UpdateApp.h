#pragma once
// update.exe's application: one instance at a time, the update list named on
// the command line, the updater's window run modally; never a message loop
// of its own (the start always ends the program).

#include "WinApp.h"

#include <string>

class CupdateApp : public CWinApp {
public:
    CupdateApp();
    bool InitInstance() override;
    int ExitInstance() override;

    static constexpr const char* kInstanceName = "dozodadu_tr_";

private:
    // The first argument in the system's code page; false without one.
    static bool ListArgument(std::string& argument);
    static std::string OwnName();

    ULONG_PTR m_nGdiplusToken = 0;
};
