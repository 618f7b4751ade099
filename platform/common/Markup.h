#pragma once
// The XML reader and writer of the client (version list, chat settings, table
// layouts, game ranks). A document is a tree of elements with a main position
// at the current level and a child position below it.
//
// Text is bytes: GBK (or anything else) comes back exactly as stored whatever
// the declaration says, because every delimiter the reader looks for is
// below 0x40, where no GBK trail byte lies; only the end of a CDATA section
// (whose ']' is a possible trail byte) is looked for character by character.
// The predefined entities and numeric references below 128 are decoded; any
// other '&' stays as it is.

#include "CommonExport.h"

#include <string>
#include <utility>
#include <vector>

class COMMON_CLASS CMarkup {
public:
    static constexpr int kMaxDepth = 256;
    static constexpr std::size_t kMaxDocument = 64u << 20;

    CMarkup();
    ~CMarkup();

    // False, with a text from GetError, when the file cannot be read or the
    // document is malformed or has no root element. A document without a
    // root keeps what stood before it (the declaration), so that a writer can
    // start from SetDoc(declaration) and AddElem the root.
    bool Load(const char* path);
    bool SetDoc(const char* text);
    bool SetDoc(const std::string& text);
    bool Save(const char* path) const;
    std::string GetDoc() const;
    std::string GetError() const { return m_strError; }

    // Navigation. A null or empty name matches any element.
    bool FindElem(const char* name = nullptr);
    bool FindChildElem(const char* name = nullptr);
    bool IntoElem();
    bool OutOfElem();
    void ResetPos();
    void ResetMainPos();
    void ResetChildPos();

    std::string GetTagName() const;
    std::string GetChildTagName() const;
    std::string GetAttrib(const char* name) const;
    std::string GetChildAttrib(const char* name) const;
    std::string GetData() const;
    std::string GetChildData() const;

    // Writing. A new element follows the main (or child) position, or ends
    // the level when there is none, and becomes that position.
    bool AddElem(const char* name, const char* data = nullptr);
    bool AddChildElem(const char* name, const char* data = nullptr);
    bool SetAttrib(const char* name, const char* value);
    bool SetAttrib(const char* name, int value);
    bool SetChildAttrib(const char* name, const char* value);
    bool SetChildAttrib(const char* name, int value);
    // Elements hold either text or child elements: false when there are children.
    bool SetData(const char* data);
    bool SetChildData(const char* data);

private:
    struct Element {
        std::string name;
        std::vector<std::pair<std::string, std::string>> attribs;
        std::string data;
        int parent = 0;
        int firstChild = 0;
        int lastChild = 0;
        int next = 0;
    };

    struct tagParseState;

    void Clear();
    // Reading a document, step by step; each step fails through Fail.
    bool Parse(const std::string& text);
    bool ParseText(tagParseState& state);
    bool ParseMarkup(tagParseState& state);
    bool SkipPast(tagParseState& state, std::size_t openLength, const char* close, const char* unclosed);
    bool ParseCData(tagParseState& state);
    bool SkipDeclaration(tagParseState& state);
    bool ParseEndTag(tagParseState& state);
    bool ParseStartTag(tagParseState& state);
    bool ParseAttribute(tagParseState& state, int element);
    bool FinishParse(tagParseState& state);
    bool Fail(const char* what, std::size_t offset);
    int Insert(int parent, int after, const char* name, const char* data);
    int Depth(int element) const;
    bool SetAttribOf(int element, const char* name, const char* value);
    bool SetDataOf(int element, const char* data);
    std::string AttribOf(int element, const char* name) const;
    void Write(std::string& out, int element, int depth, bool compact) const;

    std::vector<Element> m_Elements;  // [0] is the document; index 0 also means "none"
    std::string m_strProlog;
    std::string m_strError;
    int m_iPosParent = 0;
    int m_iPos = 0;
    int m_iPosChild = 0;
};
