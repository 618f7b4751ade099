#pragma once
// An owned GDI font.

#include "HubFrame.h"

#include <string>
#include <vector>

class HUBFRAME_API CFont {
public:
    CFont() = default;
    ~CFont() { DeleteObject(); }
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Height in pixels (character height), GB2312 character set.
    bool CreateFont(int height, const char* face, int weight = FW_NORMAL, bool underline = false);
    bool CreateFontIndirect(const LOGFONTA& font);
    void DeleteObject();
    // The full names of the installed font families of a character set, in
    // the order the system enumerates them.
    static std::vector<std::string> EnumFamilyNames(BYTE charset);
    HFONT GetSafeHandle() const { return m_hFont; }
    operator HFONT() const { return m_hFont; }

    HFONT m_hFont = nullptr;
};
