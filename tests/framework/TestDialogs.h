#pragma once
// A dialog whose template lives in this test DLL, as logon's and framekit's do.

#include "Dialog.h"

#ifdef TESTDIALOGS_BUILD
#define TESTDIALOGS_API __declspec(dllexport)
#else
#define TESTDIALOGS_API __declspec(dllimport)
#endif

constexpr UINT IDD_PERSON = 200;
constexpr int IDC_NAME = 1001;
constexpr int IDC_AGE = 1002;
constexpr int IDC_REMEMBER = 1003;

class TESTDIALOGS_API CPersonDialog : public CDialog {
public:
    explicit CPersonDialog(HWND parent = nullptr);
    std::string m_name;
    int m_age = 0;
    int m_remember = 0;
    int m_initCalls = 0;

protected:
    BOOL OnInitDialog() override;
};
