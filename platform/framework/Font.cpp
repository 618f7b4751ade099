/*
 * Makes and owns one GDI font handle and lists the installed font families of a character set.
 * CreateFont fills a LOGFONTA and hands it to CreateFontIndirect, which drops any font held before
 * making the new one, so a failed create leaves no font.
 */
#include "Font.h"

#include <cstring>

bool CFont::CreateFont(int height, const char* face, int weight, bool underline)
{
    LOGFONTA font{};
    // A negative height asks GDI for the character height, not the cell height: CreateFont(12,
    // ...) gives -12.
    font.lfHeight = -height;
    font.lfWeight = weight;
    font.lfUnderline = underline ? TRUE : FALSE;
    font.lfCharSet = GB2312_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The struct starts zeroed and at most LF_FACESIZE - 1 bytes are copied, so the name always
    // ends in a zero; a null face leaves it empty.
    if (face != nullptr) strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(font);
}

bool CFont::CreateFontIndirect(const LOGFONTA& font)
{
    DeleteObject();
    m_hFont = ::CreateFontIndirectA(&font);
    return m_hFont != nullptr;
}

void CFont::DeleteObject()
{
    if (m_hFont != nullptr) ::DeleteObject(m_hFont);
    m_hFont = nullptr;
}

namespace {

int CALLBACK AddFamilyName(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM names)
{
    const auto* family = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    reinterpret_cast<std::vector<std::string>*>(names)->push_back(
        reinterpret_cast<const char*>(family->elfFullName));
    return 1;
}

}  // namespace

std::vector<std::string> CFont::EnumFamilyNames(BYTE charset)
{
    std::vector<std::string> names;
    LOGFONTA wanted{};
    wanted.lfCharSet = charset;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExA(screen, &wanted, AddFamilyName, reinterpret_cast<LPARAM>(&names), 0);
    ::ReleaseDC(nullptr, screen);
    return names;
}
