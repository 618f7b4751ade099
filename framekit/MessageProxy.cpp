#include "MessageProxy.h"

#include "ChatMarkupParser.h"
#include "GbkText.h"
#include "MessageText.h"
#include "ModuleFolders.h"
#include "SkinAttribute.h"
#include "SkinRichEdit.h"

#include <atomic>
#include <cstring>
#include <ctime>

namespace {

std::atomic<int> g_liveProxies{0};

// The writers that show chat put the mouse pointer back where it was. A
// pointer that did not move is left alone: setting it where it is still
// makes a mouse move for the window under it, which under a crowd's notices
// (a line each) kept the room's grid and list answering moves nobody made.
class CMousePointerKept {
public:
    CMousePointerKept() { m_saved = ::GetCursorPos(&m_point) != FALSE; }
    ~CMousePointerKept()
    {
        POINT now{};
        if (m_saved && (::GetCursorPos(&now) == FALSE || now.x != m_point.x || now.y != m_point.y))
            ::SetCursorPos(m_point.x, m_point.y);
    }

private:
    POINT m_point{};
    bool m_saved = false;
};

// A line written in many insertions has the view's size checked once, when
// the line is whole: each check reads the whole view.
class CBoundHeld {
public:
    explicit CBoundHeld(CSkinRichEdit* view) : m_view(view) { m_view->HoldBound(); }
    ~CBoundHeld() { m_view->ReleaseBound(); }
    CBoundHeld(const CBoundHeld&) = delete;
    CBoundHeld& operator=(const CBoundHeld&) = delete;

private:
    CSkinRichEdit* m_view;
};

// A line goes into the view in at most this many insertions, and what it has
// past them as plain text in one more: each insertion costs the view in
// proportion to the line it joins, so a line of thousands of links, formats
// or faces (a server's, filling its packet) would cost the user-interface
// thread seconds. Real lines have a few pieces.
constexpr int kPiecesPerLine = 64;

}  // namespace

CMessageProxy::CMessageProxy() : m_strWorkDir(WorkingFolder())
{
    ++g_liveProxies;
}

CMessageProxy::~CMessageProxy()
{
    --g_liveProxies;
}

int CMessageProxy::LiveCount()
{
    return g_liveProxies;
}

bool CMessageProxy::SetRichEditHwnd(CSkinRichEdit* view)
{
    if (view == nullptr) return false;
    m_pRichEdit = view;
    return true;
}

bool CMessageProxy::SetDefaultFormat(const tagChatFormat* format)
{
    if (format == nullptr) return true;
    m_crBracket = format->crBracket;
    m_dwFormatValue = format->dwFormatValue;
    m_crSystem = format->crSystem;
    std::string_view face(format->szFaceName, strnlen(format->szFaceName, sizeof(format->szFaceName)));
    if (face.empty()) face = "宋体";
    face = face.substr(0, gbk::CutLength(face, sizeof(m_szFaceName) - 1));
    std::memset(m_szFaceName, 0, sizeof(m_szFaceName));
    std::memcpy(m_szFaceName, face.data(), face.size());
    return true;
}

bool CMessageProxy::CleanScreen()
{
    return m_pRichEdit != nullptr && m_pRichEdit->CleanScreen();
}

bool CMessageProxy::IsAttached()
{
    return m_pRichEdit != nullptr;
}

bool CMessageProxy::LoadMessage(const char* path)
{
    return m_pRichEdit != nullptr && m_pRichEdit->LoadMessage(path);
}

bool CMessageProxy::SaveMessage(const char* path)
{
    return m_pRichEdit != nullptr && m_pRichEdit->SaveMessage(path);
}

CSkinRichEdit* CMessageProxy::GetRichEdit()
{
    return m_pRichEdit;
}

bool CMessageProxy::InsertImage(HBITMAP bitmap)
{
    return m_pRichEdit != nullptr && m_pRichEdit->InsertImage(bitmap);
}

bool CMessageProxy::InsertTime(COLORREF colour)
{
    if (m_pRichEdit == nullptr) return false;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d］", local.tm_hour, local.tm_min, local.tm_sec);
    m_pRichEdit->InsertString(text, colour);
    return true;
}

bool CMessageProxy::InsertBracketText(const char* text)
{
    if (text == nullptr || m_pRichEdit == nullptr) return false;
    CMousePointerKept pointer;
    m_pRichEdit->InsertString((std::string("［") + text + "］").c_str(), m_crBracket);
    return true;
}

tagChatCharFormat CMessageProxy::StandardFormat(COLORREF colour) const
{
    tagChatCharFormat format{};
    format.cbSize = sizeof(format);
    format.dwMask = kChatBaseMask;
    format.yHeight = 180;
    format.crTextColor = colour;
    format.bPitchAndFamily = 0x12;
    std::strcpy(format.szFaceName, "宋体");
    return format;
}

void CMessageProxy::WriteText(std::string_view text, const CHARFORMAT2A& format)
{
    const std::string terminated(text);
    m_pRichEdit->SendMessage(EM_SETSEL, WPARAM(-1), -1);
    // The format of the empty selection at the end only: as a word format it
    // would also restyle a word the text before ends with (text without
    // blanks, as Chinese is, is one word).
    m_pRichEdit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    m_pRichEdit->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(terminated.c_str()));
}

void CMessageProxy::InsertFace(int face)
{
    std::string path;
    m_pRichEdit->SendMessage(EM_SETSEL, WPARAM(-1), -1);
    // A folder too long for a path gives no picture.
    if (FacePicturePath(m_strWorkDir, face, path)) m_pRichEdit->InsertImage(path.c_str());
}

bool CMessageProxy::InsertSystemString(const char* text, int)
{
    if (text == nullptr || m_pRichEdit == nullptr) return false;
    CMousePointerKept pointer;
    CBoundHeld held(m_pRichEdit);
    m_pRichEdit->SendMessage(EM_SETSEL, WPARAM(-1), -1);
    std::string picture = std::string(CSkinAttribute::GetResourceDirectory()) + "\\Msg\\system.bmp";
    if (picture.size() < MAX_PATH) m_pRichEdit->InsertImage(picture.c_str());
    // The line's addresses are linked here rather than by the control's own
    // detection: switched on, that also reads the line before again, takes
    // the name links off it and makes an address another player wrote there
    // a link.
    const tagChatCharFormat system = StandardFormat(m_crSystem);
    tagChatCharFormat linked = system;
    linked.dwEffects |= kChatLink;
    const std::string_view line = text;
    std::size_t at = 0;
    int pieces = kPiecesPerLine;
    for (const tagTextRange& address : FindWebAddresses(line)) {
        if (pieces < 2) break;
        if (address.nOffset > at) WriteText(line.substr(at, address.nOffset - at), AsCharFormat(system)), --pieces;
        WriteText(line.substr(address.nOffset, address.nLength), AsCharFormat(linked)), --pieces;
        at = address.nOffset + address.nLength;
    }
    if (at < line.size()) WriteText(line.substr(at), AsCharFormat(system));
    WriteText("\n", AsCharFormat(system));
    return true;
}

void CMessageProxy::WriteWithFaces(std::string_view text, const CHARFORMAT2A* format, COLORREF colour, int& pieces)
{
    const auto write = [&](std::string_view piece) {
        if (format != nullptr)
            WriteText(piece, *format);
        else
            m_pRichEdit->InsertString(std::string(piece).c_str(), colour);
    };
    for (const tagFaceRun& run : PlanFaceCodes(text)) {
        if (pieces <= 1) {
            // The rest, its face codes as they were written, in one piece.
            write(text.substr(run.nOffset));
            pieces = 0;
            return;
        }
        --pieces;
        if (run.bPicture)
            InsertFace(run.nFace);
        else
            write(text.substr(run.nOffset, run.nLength));
    }
}

bool CMessageProxy::InsertFaceText(const char* text, COLORREF colour, DWORD, bool newline)
{
    if (text == nullptr || m_pRichEdit == nullptr) return false;
    CMousePointerKept pointer;
    CBoundHeld held(m_pRichEdit);
    // Codes match exactly, from the table that exists from the library's load.
    int pieces = kPiecesPerLine;
    WriteWithFaces(text, nullptr, colour, pieces);
    if (newline) m_pRichEdit->InsertString("\n", colour);
    return true;
}

bool CMessageProxy::InsertString(const char* text, COLORREF colour, DWORD, bool newline)
{
    if (text == nullptr || m_pRichEdit == nullptr) return false;
    CMousePointerKept pointer;
    CBoundHeld held(m_pRichEdit);
    m_pRichEdit->InsertString(text, colour);
    if (newline) m_pRichEdit->InsertString("\n", colour);
    return true;
}

bool CMessageProxy::InsertMarkupFormat(const char* markup, const CHARFORMAT2A* base)
{
    if (markup == nullptr || m_pRichEdit == nullptr) return false;
    tagChatCharFormat start = base != nullptr ? AsChatFormat(*base) : StandardFormat(0);
    CChatMarkupParser parser;
    parser.Parse(markup, start);
    CMousePointerKept pointer;
    CBoundHeld held(m_pRichEdit);
    int pieces = kPiecesPerLine;
    for (int i = 0; i < parser.GetSegmentCount(); ++i) {
        const tagMarkupSegment* segment = parser.GetSegment(i);
        // Picture items name a path in another player's text: never opened.
        if (segment->dwKind != MARKUP_SEGMENT_TEXT) continue;
        if (pieces == 0) {
            // Past the line's pieces: the rest of its text in the line's own format.
            std::string rest;
            for (int j = i; j < parser.GetSegmentCount(); ++j)
                if (parser.GetSegment(j)->dwKind == MARKUP_SEGMENT_TEXT) rest += parser.GetSegment(j)->strText;
            WriteText(rest, AsCharFormat(start));
            break;
        }
        WriteWithFaces(segment->strText, &AsCharFormat(segment->Format), 0, pieces);
    }
    return true;
}

bool CMessageProxy::InsertMarkup(const char* markup, const char* tail)
{
    if (markup == nullptr || m_pRichEdit == nullptr) return false;
    if (tail != nullptr) return InsertMarkup((std::string(markup) + tail).c_str(), nullptr);
    const tagChatCharFormat base = StandardFormat(0);
    return InsertMarkupFormat(markup, &AsCharFormat(base));
}

char* CMessageProxy::FormatGreeting(char* destination, size_t size, const char* pattern, const char* first,
                                    const char* second, BOOL link)
{
    return ExpandGreeting(destination, size, pattern, first, second, link != FALSE);
}

char* CMessageProxy::FormatCommandText(char* destination, size_t size, DWORD, const char* pattern,
                                       const char* textA, const char* textB, const char* textN, int number)
{
    return ExpandCommandText(destination, size, pattern, textA, textB, textN, number);
}
