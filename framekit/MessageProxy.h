#pragma once
// The message proxy: writes everything a room shows into a skinned chat view
// it does not own (received chat in mark-up, system lines, bracketed names,
// times, coloured strings, face pictures).
//
// Pictures named by "p" items of the mark-up are never shown: their path
// comes from another player's text, and such a path is never opened.

#include "ChatCharFormat.h"
#include "FramekitInterface.h"

#include <string>
#include <string_view>

class CMessageProxy : public CComponentObject<IMessageProxy> {
public:
    CMessageProxy();
    ~CMessageProxy() override;

    bool SetRichEditHwnd(CSkinRichEdit* view) override;
    bool SetDefaultFormat(const tagChatFormat* format) override;
    bool CleanScreen() override;
    bool IsAttached() override;
    bool LoadMessage(const char* path) override;
    bool SaveMessage(const char* path) override;
    CSkinRichEdit* GetRichEdit() override;
    bool InsertImage(HBITMAP bitmap) override;
    bool InsertTime(COLORREF colour) override;
    bool InsertBracketText(const char* text) override;
    bool InsertSystemString(const char* text, int unused) override;
    bool InsertFaceText(const char* text, COLORREF colour, DWORD unused, bool newline) override;
    bool InsertString(const char* text, COLORREF colour, DWORD unused, bool newline) override;
    bool InsertMarkupFormat(const char* markup, const CHARFORMAT2A* base) override;
    bool InsertMarkup(const char* markup, const char* tail) override;
    char* FormatGreeting(char* destination, size_t size, const char* pattern, const char* first, const char* second,
                         BOOL link) override;
    char* FormatCommandText(char* destination, size_t size, DWORD unused, const char* pattern, const char* textA,
                            const char* textB, const char* textN, int number) override;

    static int LiveCount();

private:
    tagChatCharFormat StandardFormat(COLORREF colour) const;
    void WriteText(std::string_view text, const CHARFORMAT2A& format);
    void InsertFace(int face);
    // Writes text with its face codes as pictures, one piece a run, while
    // pieces (the line's budget, counted down) lasts.
    void WriteWithFaces(std::string_view text, const CHARFORMAT2A* format, COLORREF colour, int& pieces);

    CSkinRichEdit* m_pRichEdit = nullptr;
    COLORREF m_crBracket = RGB(0, 0, 200);
    DWORD m_dwFormatValue = 200;
    COLORREF m_crSystem = RGB(22, 74, 111);
    char m_szFaceName[32] = "宋体";
    std::string m_strWorkDir;
};
