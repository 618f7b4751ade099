/*
 * Declares the nickname dialog and its resource ids. SKINTESTDIALOGS_API exports the class when
 * SKINTESTDIALOGS_BUILD is defined and imports it otherwise, so one header serves both the DLL and
 * the tests that use it.
 */
#pragma once
// A skinned dialog whose template lives in this test DLL.

#include "SkinButton.h"
#include "SkinComboBox.h"
#include "SkinHyperLink.h"
#include "SkinListBox.h"
#include "SkinDialog.h"
#include "SkinEdit.h"

#ifdef SKINTESTDIALOGS_BUILD
#define SKINTESTDIALOGS_API __declspec(dllexport)
#else
#define SKINTESTDIALOGS_API __declspec(dllimport)
#endif

// Each control id must name a control in the IDD_NICKNAME template, because OnInitDialog and the
// bindings look the controls up by these numbers.
constexpr UINT IDD_NICKNAME = 300;
constexpr int IDC_NICKNAME = 1101;
constexpr int IDC_TABLE = 1102;
constexpr int IDC_SHOW_INOUT = 1103;
constexpr int IDC_FONT = 1104;
constexpr int IDC_PHRASES = 1105;
constexpr int IDC_PORTAL = 1106;

class SKINTESTDIALOGS_API CNicknameDialog : public CSkinDialog {
public:
    explicit CNicknameDialog(HWND parent = nullptr);
    std::string m_nickname;
    int m_table = 1;
    int m_showInout = 0;
    CSkinEdit m_nicknameEdit, m_tableEdit;
    CSkinButton m_ok, m_cancel;
    CSkinComboBox m_font;
    CSkinListBox m_phrases;
    CSkinHyperLink m_portal;

protected:
    BOOL OnInitDialog() override;
};
