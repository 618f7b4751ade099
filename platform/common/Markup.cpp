/*
 * Reads and writes XML documents as a flat vector of elements. Index 0 is a document node that is
 * always present, so index 0 also means "none". Elements are linked by parent, first-child,
 * last-child and next-sibling indexes, so indexes never move. Parse builds the tree in one pass,
 * keeps the text before the root element as the prolog and clears everything on the first error.
 * Three cursors navigate and edit it: the parent level, the main position in that level and a
 * child of the main position. GetDoc and Save write the prolog followed by the elements, indented
 * with tabs and ending lines with CR LF.
 */
#include "Markup.h"

#include "FileAccess.h"

#include <cstring>

namespace {

// These are the four XML whitespace bytes.
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameStart(unsigned char c)
{
    // Every byte of 0x80 and above passes, so names may hold GBK or other multi-byte characters.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Used by the editing methods; a null or empty name fails.
bool IsValidName(const char* name)
{
    if (name == nullptr || !IsNameStart(static_cast<unsigned char>(*name))) return false;
    for (const char* p = name; *p != '\0'; ++p)
        if (!IsNameChar(static_cast<unsigned char>(*p))) return false;
    return true;
}

bool AllSpace(const std::string& text)
{
    for (char c : text)
        if (!IsSpace(static_cast<unsigned char>(c))) return false;
    return true;
}

bool StartsWith(const std::string& text, std::size_t at, const char* prefix)
{
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Appends text with its entity references decoded.
void AppendDecoded(std::string& out, const char* text, std::size_t size)
{
    // The five predefined XML entities.
    static const struct { const char* name; char value; } named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        std::size_t end = i + 1;
        while (end < size && end - i <= 8 && text[end] != ';' && text[end] != '&') ++end;
        // Without a ';' in reach, or with another '&' first, the '&' is kept as written and
        // decoding goes on with the next byte.
        if (end >= size || text[end] != ';') {
            out += '&';
            continue;
        }
        std::string name(text + i + 1, end - i - 1);
        int value = -1;
        for (const auto& entity : named)
            if (name == entity.name) value = static_cast<unsigned char>(entity.value);
        if (value < 0 && name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            // The digits start after "#" or after "#x", so "&#;" and "&#x;" have none and fail.
            std::size_t digits = hex ? 2 : 1;
            int number = 0;
            bool ok = digits < name.size();
            for (std::size_t k = digits; ok && k < name.size(); ++k) {
                char c = name[k];
                int digit = (c >= '0' && c <= '9') ? c - '0'
                          : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
                // Accumulation stops once the value reaches 0x10000, so a long run of digits
                // cannot overflow.
                ok = digit >= 0 && number < 0x10000;
                number = number * (hex ? 16 : 10) + digit;
            }
            // Characters beyond ASCII have no GBK form without a table; they
            // stay as written.
            if (ok && number > 0 && number < 0x80) value = number;
        }
        // An unknown or out-of-range reference stays as written: the '&' now and its name as plain
        // text after it.
        if (value < 0) {
            out += '&';
            continue;
        }
        out += char(value);
        // The loop's ++i then steps past the ';'.
        i = end;
    }
}

// Values are always written inside double quotes, so apostrophes need no escape; '"' is escaped
// only in attributes.
void AppendEscaped(std::string& out, const std::string& text, bool attribute)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        default: out += c;
        }
    }
}

// The end of a CDATA section, stepping over GBK double-byte characters so that
// a trail byte ']' never closes it.
std::size_t FindCDataEnd(const std::string& text, std::size_t from)
{
    // The bound keeps three bytes in view for the "]]>" test.
    for (std::size_t i = from; i + 2 < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x81 && c <= 0xFE) {
            unsigned char trail = static_cast<unsigned char>(text[i + 1]);
            // A lead byte with no valid trail after it counts as one byte, like CharLength in the
            // word filter.
            i += (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ? 2 : 1;
            continue;
        }
        if (c == ']' && text[i + 1] == ']' && text[i + 2] == '>') return i;
        ++i;
    }
    return std::string::npos;
}

}  // namespace

CMarkup::CMarkup() { Clear(); }

CMarkup::~CMarkup() = default;

void CMarkup::Clear()
{
    // The document node is recreated empty, which forgets every element parsed or added before.
    m_Elements.assign(1, Element{});
    m_strProlog.clear();
    m_strError.clear();
    m_iPosParent = m_iPos = m_iPosChild = 0;
}

// The prolog survives the clear, and the message reads like "invalid attribute at offset 17".
// Returning false lets parsers write return Fail(...).
bool CMarkup::Fail(const char* what, std::size_t offset)
{
    std::string prolog = m_strProlog;
    Clear();
    m_strProlog = prolog;
    m_strError = std::string(what) + " at offset " + std::to_string(offset);
    return false;
}

bool CMarkup::Load(const char* path)
{
    std::string text;
    // kMaxDocument caps the file size. A file that is missing, unreadable or too long leaves an
    // empty document with an error.
    if (!common::ReadWholeFile(path, text, kMaxDocument)) {
        Clear();
        m_strError = std::string("cannot read file ") + (path != nullptr ? path : "");
        return false;
    }
    return Parse(text);
}

// A null text is parsed as empty, which fails with "no root element".
bool CMarkup::SetDoc(const char* text) { return Parse(text != nullptr ? std::string(text) : std::string()); }

bool CMarkup::SetDoc(const std::string& text) { return Parse(text); }

// Where the reader stands in the document text, and what is open around it.
struct CMarkup::tagParseState {
    // The state only refers to the text, so it must not outlive the string that Parse was given.
    explicit tagParseState(const std::string& document) : text(document) {}

    const std::string& text;
    std::size_t i = 0;
    int current = 0;  // the innermost open element; 0 outside the root
    // Per open element, its text without the pieces that are only layout
    // between child elements; its size is the depth.
    std::vector<std::string> meaningful;
    // Once set, rootSeen stops a second root element and any later declaration.
    bool rootSeen = false;

    bool At(const char* prefix) const { return StartsWith(text, i, prefix); }
    void SkipSpaces()
    {
        while (i < text.size() && IsSpace(static_cast<unsigned char>(text[i]))) ++i;
    }
    void SkipName()
    {
        while (i < text.size() && IsNameChar(static_cast<unsigned char>(text[i]))) ++i;
    }
};

bool CMarkup::Parse(const std::string& text)
{
    Clear();
    tagParseState state(text);
    // A byte-order mark stays in the prolog as it was.
    state.i = StartsWith(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
    while (state.i < text.size()) {
        // Everything up to the next '<' is text; all the rest is markup.
        const bool parsed = text[state.i] != '<' ? ParseText(state) : ParseMarkup(state);
        if (!parsed) return false;
    }
    return FinishParse(state);
}

// Text up to the next '<': layout outside the root, data inside an element.
bool CMarkup::ParseText(tagParseState& state)
{
    const std::string& text = state.text;
    std::size_t end = text.find('<', state.i);
    if (end == std::string::npos) end = text.size();
    // Outside the root only whitespace is allowed. It is not stored: before the root it becomes
    // part of the prolog text, and after the root it is dropped.
    if (state.current == 0) {
        for (std::size_t k = state.i; k < end; ++k)
            if (!IsSpace(static_cast<unsigned char>(text[k]))) return Fail("text outside the root element", k);
    } else {
        std::string piece;
        AppendDecoded(piece, text.data() + state.i, end - state.i);
        // data gets every piece, layout included, while meaningful gets only non-blank pieces.
        // ParseEndTag picks between them once it knows whether the element has children.
        if (!AllSpace(piece)) state.meaningful.back() += piece;
        m_Elements[state.current].data += piece;
    }
    state.i = end;
    return true;
}

// Whatever begins with '<'.
bool CMarkup::ParseMarkup(tagParseState& state)
{
    // Longer openers are tested first: "<!--" and "<![CDATA[" before "<!", and "</" before a start
    // tag.
    if (state.At("<!--")) return SkipPast(state, 4, "-->", "comment is not closed");
    if (state.At("<![CDATA[")) return ParseCData(state);
    if (state.At("<?")) return SkipPast(state, 2, "?>", "processing instruction is not closed");
    if (state.At("<!")) return SkipDeclaration(state);
    if (state.At("</")) return ParseEndTag(state);
    return ParseStartTag(state);
}

// A comment or processing instruction: nothing of it is kept.
bool CMarkup::SkipPast(tagParseState& state, std::size_t openLength, const char* close, const char* unclosed)
{
    // The search starts after the opener, so in "<?>" the opener's own '?' cannot close it.
    std::size_t end = state.text.find(close, state.i + openLength);
    if (end == std::string::npos) return Fail(unclosed, state.i);
    state.i = end + std::strlen(close);
    return true;
}

bool CMarkup::ParseCData(tagParseState& state)
{
    const std::size_t at = state.i;
    if (state.current == 0) return Fail("CDATA outside the root element", at);
    // 9 is the length of "<![CDATA[".
    const std::size_t first = at + 9;
    std::size_t end = FindCDataEnd(state.text, first);
    if (end == std::string::npos) return Fail("CDATA section is not closed", at);
    // CDATA is taken raw, without entity decoding, and counts as meaningful even when blank.
    m_Elements[state.current].data.append(state.text, first, end - first);
    state.meaningful.back().append(state.text, first, end - first);
    // 3 skips the "]]>".
    state.i = end + 3;
    return true;
}

// A document type declaration before the root, internal subset and quoted
// strings included; nothing of it is kept but the prolog's text.
bool CMarkup::SkipDeclaration(tagParseState& state)
{
    const std::string& text = state.text;
    const std::size_t at = state.i;
    // A declaration is allowed only before the root element.
    if (state.current != 0 || state.rootSeen) return Fail("declaration inside the document", at);
    int brackets = 0;
    char quote = 0;
    std::size_t& i = state.i;
    // Quotes and brackets are tracked, so a '>' inside a quoted string or the internal subset does
    // not end the declaration.
    for (i += 2; i < text.size(); ++i) {
        char c = text[i];
        if (quote != 0) { if (c == quote) quote = 0; }
        else if (c == '"' || c == '\'') quote = c;
        else if (c == '[') ++brackets;
        else if (c == ']') --brackets;
        else if (c == '>' && brackets <= 0) break;
    }
    if (i >= text.size()) return Fail("declaration is not closed", at);
    ++i;
    return true;
}

bool CMarkup::ParseEndTag(tagParseState& state)
{
    const std::string& text = state.text;
    const std::size_t at = state.i;
    // At document level there is nothing to close.
    if (state.current == 0) return Fail("end tag without a start tag", at);
    state.i += 2;
    const std::size_t nameStart = state.i;
    state.SkipName();
    const std::string& name = m_Elements[state.current].name;
    if (text.compare(nameStart, state.i - nameStart, name) != 0 || state.i - nameStart != name.size())
        return Fail("end tag does not match its start tag", at);
    // Whitespace is allowed between the name and '>'.
    state.SkipSpaces();
    if (state.i >= text.size() || text[state.i] != '>') return Fail("end tag is not closed", at);
    ++state.i;
    Element& closed = m_Elements[state.current];
    // For an element with children, the layout between them is dropped: "<a>\n\t<b/>\n</a>" leaves
    // a with empty data, and "<a>x<b/>y</a>" leaves "xy".
    if (closed.firstChild != 0)
        closed.data = AllSpace(state.meaningful.back()) ? std::string() : state.meaningful.back();
    state.meaningful.pop_back();
    state.current = closed.parent;
    return true;
}

// A start tag with its attributes; an element that is not empty stays open.
bool CMarkup::ParseStartTag(tagParseState& state)
{
    const std::string& text = state.text;
    const std::size_t at = state.i;
    // A second element at document level is refused.
    if (state.current == 0 && state.rootSeen) return Fail("more than one root element", at);
    ++state.i;
    if (state.i >= text.size() || !IsNameStart(static_cast<unsigned char>(text[state.i])))
        return Fail("invalid element name", at);
    const std::size_t nameStart = state.i;
    state.SkipName();
    // The limit counts the elements now open, so the document node and self-closing elements do
    // not use it up.
    if (state.meaningful.size() >= std::size_t(kMaxDepth)) return Fail("elements nested too deeply", at);
    if (state.current == 0) {
        // The prolog is everything before the root's '<': byte-order mark, declarations, comments
        // and whitespace, exactly as written.
        m_strProlog = text.substr(0, at);
        state.rootSeen = true;
    }
    const std::string name = text.substr(nameStart, state.i - nameStart);
    // The new element is appended after its parent's last child, in document order.
    const int element = Insert(state.current, m_Elements[state.current].lastChild, name.c_str(), nullptr);
    for (;;) {
        // The start is remembered so an attribute is accepted only after whitespace; in <a
        // b="1"c="2"> the c fails.
        const std::size_t gap = state.i;
        state.SkipSpaces();
        if (state.i >= text.size()) return Fail("start tag is not closed", at);
        if (text[state.i] == '>') {
            ++state.i;
            break;
        }
        if (text[state.i] == '/') {
            if (state.i + 1 >= text.size() || text[state.i + 1] != '>') return Fail("start tag is not closed", at);
            state.i += 2;
            // A self-closing element opens nothing, so current and meaningful stay as they are.
            return true;  // empty: it closes itself
        }
        if (gap == state.i || !IsNameStart(static_cast<unsigned char>(text[state.i])))
            return Fail("invalid attribute", state.i);
        if (!ParseAttribute(state, element)) return false;
    }
    state.meaningful.emplace_back();
    state.current = element;
    return true;
}

// name = "value" (or 'value'), entity references decoded.
bool CMarkup::ParseAttribute(tagParseState& state, int element)
{
    const std::string& text = state.text;
    const std::size_t nameStart = state.i;
    state.SkipName();
    std::string name = text.substr(nameStart, state.i - nameStart);
    state.SkipSpaces();
    // XML needs a value for every attribute.
    if (state.i >= text.size() || text[state.i] != '=') return Fail("attribute without a value", nameStart);
    ++state.i;
    state.SkipSpaces();
    const std::size_t open = state.i;
    if (open >= text.size() || (text[open] != '"' && text[open] != '\'')) return Fail("attribute value is not quoted", open);
    std::size_t end = text.find(text[open], open + 1);
    if (end == std::string::npos) return Fail("attribute value is not closed", open);
    // A raw '<' inside a value is refused.
    if (text.find('<', open + 1) < end) return Fail("'<' in an attribute value", open);
    std::string value;
    AppendDecoded(value, text.data() + open + 1, end - open - 1);
    state.i = end + 1;
    // The first of two equal names wins, as a reader that stops at the first
    // match would see it.
    auto& attribs = m_Elements[element].attribs;
    for (const auto& existing : attribs)
        if (existing.first == name) return true;
    attribs.emplace_back(std::move(name), std::move(value));
    return true;
}

bool CMarkup::FinishParse(tagParseState& state)
{
    // The offset is the end of the text, where the closing tag was expected.
    if (state.current != 0)
        return Fail(("element '" + m_Elements[state.current].name + "' is not closed").c_str(), state.text.size());
    // Unlike Fail, this keeps the whole text as the prolog, so GetDoc gives back a document that
    // is only comments or declarations.
    if (!state.rootSeen) {
        std::string prolog = state.text;
        Clear();
        m_strProlog = prolog;
        m_strError = "no root element";
        return false;
    }
    return true;
}

int CMarkup::Insert(int parent, int after, const char* name, const char* data)
{
    Element element;
    element.name = name;
    if (data != nullptr) element.data = data;
    element.parent = parent;
    m_Elements.push_back(std::move(element));
    int index = int(m_Elements.size() - 1);
    // The reference is taken after the push_back, because growing the vector can move every
    // element.
    Element& owner = m_Elements[parent];
    // An after of 0 means the end of the level, not its start.
    if (after == 0) {
        // No position: the new element ends the level.
        if (owner.lastChild != 0) m_Elements[owner.lastChild].next = index;
        else owner.firstChild = index;
        owner.lastChild = index;
    } else {
        m_Elements[index].next = m_Elements[after].next;
        m_Elements[after].next = index;
        // Inserting after the last child makes the new element the last.
        if (owner.lastChild == after) owner.lastChild = index;
    }
    return index;
}

// The document node has depth 0 and the root depth 1.
int CMarkup::Depth(int element) const
{
    int depth = 0;
    for (int e = element; e != 0; e = m_Elements[e].parent) ++depth;
    return depth;
}

// A null or empty name matches any element.
static bool NameMatches(const std::string& elementName, const char* name)
{
    return name == nullptr || *name == '\0' || elementName == name;
}

bool CMarkup::FindElem(const char* name)
{
    // The search goes on after the main position, or starts at the level's first child when there
    // is none. Repeated calls therefore visit each match in turn.
    int start = m_iPos != 0 ? m_Elements[m_iPos].next : m_Elements[m_iPosParent].firstChild;
    for (int e = start; e != 0; e = m_Elements[e].next) {
        if (NameMatches(m_Elements[e].name, name)) {
            m_iPos = e;
            // A new main position has no child position yet.
            m_iPosChild = 0;
            return true;
        }
    }
    return false;
}

bool CMarkup::FindChildElem(const char* name)
{
    // Without a main position the first element of the level becomes it.
    if (m_iPos == 0 && !FindElem()) return false;
    // Like FindElem, but within the children of the main position.
    int start = m_iPosChild != 0 ? m_Elements[m_iPosChild].next : m_Elements[m_iPos].firstChild;
    for (int e = start; e != 0; e = m_Elements[e].next) {
        if (NameMatches(m_Elements[e].name, name)) {
            m_iPosChild = e;
            return true;
        }
    }
    return false;
}

bool CMarkup::IntoElem()
{
    if (m_iPos == 0) return false;
    m_iPosParent = m_iPos;
    // The child position, which may be 0, becomes the main one, so a FindElem with no position
    // starts at the first child.
    m_iPos = m_iPosChild;
    m_iPosChild = 0;
    return true;
}

bool CMarkup::OutOfElem()
{
    if (m_iPosParent == 0) return false;
    // The element being left becomes the child position, so FindChildElem goes on after it.
    m_iPosChild = m_iPos;
    m_iPos = m_iPosParent;
    m_iPosParent = m_Elements[m_iPos].parent;
    return true;
}

void CMarkup::ResetPos() { m_iPosParent = m_iPos = m_iPosChild = 0; }
void CMarkup::ResetMainPos() { m_iPos = m_iPosChild = 0; }
void CMarkup::ResetChildPos() { m_iPosChild = 0; }

std::string CMarkup::GetTagName() const { return m_iPos != 0 ? m_Elements[m_iPos].name : std::string(); }
std::string CMarkup::GetChildTagName() const { return m_iPosChild != 0 ? m_Elements[m_iPosChild].name : std::string(); }

// The first attribute with that name wins. A missing attribute and an empty value both give "".
std::string CMarkup::AttribOf(int element, const char* name) const
{
    if (element == 0 || name == nullptr) return {};
    for (const auto& attrib : m_Elements[element].attribs)
        if (attrib.first == name) return attrib.second;
    return {};
}

std::string CMarkup::GetAttrib(const char* name) const { return AttribOf(m_iPos, name); }
std::string CMarkup::GetChildAttrib(const char* name) const { return AttribOf(m_iPosChild, name); }
std::string CMarkup::GetData() const { return m_iPos != 0 ? m_Elements[m_iPos].data : std::string(); }
std::string CMarkup::GetChildData() const { return m_iPosChild != 0 ? m_Elements[m_iPosChild].data : std::string(); }

bool CMarkup::AddElem(const char* name, const char* data)
{
    if (!IsValidName(name)) return false;
    // At document level, adding fails once a root exists.
    if (m_iPosParent == 0 && m_Elements[0].firstChild != 0) return false;  // one root
    if (Depth(m_iPosParent) >= kMaxDepth) return false;
    // The element goes right after the main position, or at the end of the level when there is
    // none, and becomes the main position.
    m_iPos = Insert(m_iPosParent, m_iPos, name, data);
    m_iPosChild = 0;
    return true;
}

bool CMarkup::AddChildElem(const char* name, const char* data)
{
    // The child goes after the current child position, or at the end, and becomes the child
    // position.
    if (m_iPos == 0 || !IsValidName(name) || Depth(m_iPos) >= kMaxDepth) return false;
    m_iPosChild = Insert(m_iPos, m_iPosChild, name, data);
    return true;
}

bool CMarkup::SetAttribOf(int element, const char* name, const char* value)
{
    // An existing attribute keeps its place and gets the new value; otherwise the attribute is
    // appended.
    if (element == 0 || value == nullptr || !IsValidName(name)) return false;
    for (auto& attrib : m_Elements[element].attribs) {
        if (attrib.first == name) {
            attrib.second = value;
            return true;
        }
    }
    m_Elements[element].attribs.emplace_back(name, value);
    return true;
}

bool CMarkup::SetAttrib(const char* name, const char* value) { return SetAttribOf(m_iPos, name, value); }
// The number is stored as decimal text.
bool CMarkup::SetAttrib(const char* name, int value) { return SetAttribOf(m_iPos, name, std::to_string(value).c_str()); }
bool CMarkup::SetChildAttrib(const char* name, const char* value) { return SetAttribOf(m_iPosChild, name, value); }
bool CMarkup::SetChildAttrib(const char* name, int value)
{
    return SetAttribOf(m_iPosChild, name, std::to_string(value).c_str());
}

bool CMarkup::SetDataOf(int element, const char* data)
{
    // Only an element without children takes data.
    if (element == 0 || m_Elements[element].firstChild != 0) return false;
    m_Elements[element].data = data != nullptr ? data : "";
    return true;
}

bool CMarkup::SetData(const char* data) { return SetDataOf(m_iPos, data); }
bool CMarkup::SetChildData(const char* data) { return SetDataOf(m_iPosChild, data); }

void CMarkup::Write(std::string& out, int element, int depth, bool compact) const
{
    const Element& e = m_Elements[element];
    // Indentation is one tab per level, except inside a compact subtree.
    if (!compact) out.append(std::size_t(depth), '\t');
    out += '<';
    out += e.name;
    for (const auto& attrib : e.attribs) {
        out += ' ';
        out += attrib.first;
        out += "=\"";
        AppendEscaped(out, attrib.second, true);
        out += '"';
    }
    // Blank text beside child elements is layout, which the reader drops.
    const bool text = !e.data.empty() && (e.firstChild == 0 || !AllSpace(e.data));
    // An element with no children and no text is written as <name .../>.
    if (e.firstChild == 0 && !text) {
        out += "/>";
    } else {
        out += '>';
        if (text) AppendEscaped(out, e.data, false);
        // Text beside child elements is kept exactly, so no layout is added there.
        bool childCompact = compact || text;
        if (e.firstChild != 0 && !childCompact) out += "\r\n";
        for (int child = e.firstChild; child != 0; child = m_Elements[child].next)
            Write(out, child, depth + 1, childCompact);
        // The closing tag of an indented element with children lines up with its start tag.
        if (e.firstChild != 0 && !childCompact) out.append(std::size_t(depth), '\t');
        out += "</";
        out += e.name;
        out += '>';
    }
    // Each element at a non-compact level ends its own line.
    if (!compact) out += "\r\n";
}

std::string CMarkup::GetDoc() const
{
    std::string out = m_strProlog;
    // After a failed parse there is no root, and only the prolog is written.
    if (m_Elements[0].firstChild != 0) Write(out, m_Elements[0].firstChild, 0, false);
    return out;
}

bool CMarkup::Save(const char* path) const
{
    std::string doc = GetDoc();
    // The old file stays as it was if the write or the rename fails.
    return common::ReplaceFileContents(path, doc.data(), doc.size());
}
