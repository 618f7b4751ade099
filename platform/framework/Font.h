#pragma once
// An owned GDI font.

#include "HubFrame.h"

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
    HFONT GetSafeHandle() const { return m_hFont; }
    operator HFONT() const { return m_hFont; }

    HFONT m_hFont = nullptr;
};
