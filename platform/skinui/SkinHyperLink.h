#pragma once
// A static text that opens an address with the shell when clicked; the hand
// cursor over it, underlined on request.

#include "Font.h"
#include "SkinUiApi.h"
#include "Wnd.h"

#include <string>

class SKINUI_API CSkinHyperLink : public CWnd {
public:
    ~CSkinHyperLink() override;
    bool Create(const char* text, const RECT& rect, HWND parent, UINT id);
    bool Attach(HWND staticControl);
    void SetHyperLinkUrl(const char* address) { m_url = address != nullptr ? address : ""; }
    const std::string& GetHyperLinkUrl() const { return m_url; }
    void SetUnderline(bool underline);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    bool OnReflectedCommand(UINT code) override;

    std::string m_url;
    CFont m_underlined;
    HFONT m_plainFont = nullptr;
    bool m_underline = false;
    HBRUSH m_brush = nullptr;
};
