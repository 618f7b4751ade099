/*
 * Implements the bounded chat view on a rich edit control: text and pictures go in through
 * EM_REPLACESEL or OLE insertion, and WindowProc runs KeepWithinBound after each replacement so
 * old paragraphs leave from the top unless a hold defers it. Saving streams the control's RTF
 * through WriteToFile into a side file renamed over the target; loading reads the file whole,
 * checks it is one complete RTF group, then streams it back from memory. SetCharFormat rewrites
 * ANSI character sets before the control sees them, and WM_DESTROY releases the OLE interface that
 * Create obtained, so later calls find it null.
 */
#include "SkinRichEdit.h"

#include "FileDialog.h"
#include "SkinRichEditPicture.h"

#include <richedit.h>
#include <richole.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kRichEditLibrary = "riched20.dll";
// Passed to EM_EXLIMITTEXT so the control's own limit never stops appending; KeepWithinBound trims
// long before this is reached.
constexpr long kTextLimit = 0x7FFFFFF0;  // the bound below, not the control, decides
// 64 MiB: ReadWholeFile refuses a file that grows past this while it is read.
constexpr size_t kLargestFile = 64u << 20;

// Cookie for WriteToFile: the open output file and the bytes written so far, which WriteFile
// checks to tell a stream the control answered from one it did not.
struct tagFileStream {
    FILE* file;
    size_t written;
};

// EDITSTREAM callback for EM_STREAMOUT; a short write returns nonzero, which ends the stream with
// the error left in dwError.
DWORD CALLBACK WriteToFile(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done)
{
    auto* stream = reinterpret_cast<tagFileStream*>(cookie);
    *done = LONG(std::fwrite(buffer, 1, size_t(count), stream->file));
    stream->written += size_t(*done);
    return *done == count ? 0 : 1;
}

// Cookie for ReadFromMemory: the whole file's bytes and the offset of the next unread byte.
struct tagMemoryStream {
    const std::string* data;
    size_t at;
};

// EDITSTREAM callback for EM_STREAMIN; hands out up to count bytes, and once at reaches the end it
// reports zero bytes done, which ends the stream. Example: 10,000 bytes asked for in pieces of
// 4,096 go out as 4,096, 4,096, 1,808, then 0.
DWORD CALLBACK ReadFromMemory(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done)
{
    auto* stream = reinterpret_cast<tagMemoryStream*>(cookie);
    size_t left = stream->data->size() - stream->at;
    size_t take = size_t(count) < left ? size_t(count) : left;
    std::memcpy(buffer, stream->data->data() + stream->at, take);
    stream->at += take;
    *done = LONG(take);
    return 0;
}

// Appends the file's bytes to data in 64 KiB chunks; false for a null path, a file that cannot be
// opened, or one past kLargestFile, data then holding a partial read.
bool ReadWholeFile(const char* path, std::string& data)
{
    FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) return false;
    char chunk[65536];
    size_t got;
    bool ok = true;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        data.append(chunk, got);
        if (data.size() > kLargestFile) ok = false;
        if (!ok) break;
    }
    std::fclose(file);
    return ok;
}

// An RTF document whole: "{\rtf", groups that close exactly at its end (escaped
// braces aside), nothing but blanks after it.
bool IsWholeRtf(const std::string& data)
{
    // The escape skip matters: an escaped brace is a literal and must not change depth. The loop
    // stops on the brace that brings depth back to zero, leaving at on it.
    if (data.compare(0, 5, "{\\rtf") != 0) return false;
    long depth = 0;
    size_t at = 0;
    for (; at < data.size(); ++at) {
        char c = data[at];
        if (c == '\\') {
            ++at;  // the escaped character, whatever it is
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) break;
        }
    }
    // A depth other than zero or at past the end means the outermost group never closed, as in a
    // file cut short.
    if (depth != 0 || at >= data.size()) return false;
    // Only CR, LF, space and NUL may follow the closing brace.
    for (++at; at < data.size(); ++at)
        if (data[at] != '\r' && data[at] != '\n' && data[at] != ' ' && data[at] != '\0') return false;
    return true;
}

}  // namespace

CSkinRichEdit::CSkinRichEdit() = default;

CSkinRichEdit::~CSkinRichEdit()
{
    // The control releases its objects when its window goes; the interface
    // is ours to give back first.
    if (m_richEditOle != nullptr) m_richEditOle->Release();
    m_richEditOle = nullptr;
    DropWindow();
}

bool CSkinRichEdit::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    // The library is loaded by the first view and never freed, so later views find it already
    // mapped.
    if (GetModuleHandleA(kRichEditLibrary) == nullptr && LoadLibraryA(kRichEditLibrary) == nullptr) return false;
    if (!CreateEx(0, RICHEDIT_CLASSA, "", style | WS_CHILD | ES_MULTILINE, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent, id, nullptr))
        return false;
    // The raised limit first, then only link notifications for the parent, then the background
    // kept in m_background.
    SendMessage(EM_EXLIMITTEXT, 0, kTextLimit);
    SendMessage(EM_SETEVENTMASK, 0, ENM_LINK);
    SendMessage(EM_SETBKGNDCOLOR, 0, m_background);
    // EM_GETOLEINTERFACE hands out a referenced interface; the destructor or WM_DESTROY releases
    // it.
    SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&m_richEditOle));
    CHARFORMAT2A format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_CHARSET;
    // 180 twips is 9 points; face, size, colour and character set apply to the whole content
    // (SCF_ALL).
    format.yHeight = 180;
    format.bCharSet = GB2312_CHARSET;
    std::strcpy(format.szFaceName, "宋体");
    SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    // Creation counts as failed without the OLE interface, since pictures cannot be inserted
    // without it; the window stays created in that case.
    return m_richEditOle != nullptr;
}

void CSkinRichEdit::SetBackgroundColour(COLORREF colour)
{
    // Kept so pictures made later are composited over the same colour; pictures already in the
    // view keep the colour they were made with.
    m_background = colour;
    if (m_hWnd != nullptr) SendMessage(EM_SETBKGNDCOLOR, 0, colour);
}

bool CSkinRichEdit::InsertString(const char* text, COLORREF colour)
{
    if (m_hWnd == nullptr || text == nullptr) return false;
    // The format goes on the selection before the text replaces it, so the new text takes the
    // colour.
    SendMessage(EM_SETSEL, WPARAM(-1), -1);
    CHARFORMAT2A format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_LINK | CFM_BACKCOLOR;
    // Bold, italic, underline and link are in the mask but not in dwEffects, so they are switched
    // off; the back colour follows the control.
    format.dwEffects = CFE_AUTOBACKCOLOR;
    format.crTextColor = colour;
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
    return true;
}

bool CSkinRichEdit::InsertImage(const char* path)
{
    if (m_hWnd == nullptr) return false;
    // No EM_SETSEL here, unlike the bitmap overload: the picture goes in at the current selection
    // (REO_CP_SELECTION).
    return InsertPicture(CSkinRichEditPicture::FromFile(path, m_background));
}

bool CSkinRichEdit::InsertImage(HBITMAP bitmap)
{
    if (m_hWnd == nullptr) return false;
    RichEditBitmap picture = CSkinRichEditPicture::FromBitmap(bitmap, m_background);
    if (picture == nullptr) return false;
    SendMessage(EM_SETSEL, WPARAM(-1), -1);
    return InsertPicture(picture);
}

bool CSkinRichEdit::InsertPicture(const RichEditBitmap& bitmap)
{
    if (bitmap == nullptr || m_richEditOle == nullptr) return false;
    CSkinRichEditPicture* picture = CSkinRichEditPicture::Create(bitmap);
    IOleClientSite* site = nullptr;
    // GetClientSite returns a referenced site; the picture takes its own reference in
    // SetClientSite and this one is dropped after insertion.
    m_richEditOle->GetClientSite(&site);
    picture->SetClientSite(site);
    REOBJECT object{};
    object.cbStruct = sizeof(object);
    object.cp = REO_CP_SELECTION;
    object.clsid = CLSID_NULL;
    object.poleobj = picture;
    object.polesite = site;
    object.dvaspect = DVASPECT_CONTENT;
    // The extent is the bitmap's pixel size in HIMETRIC; a 24-pixel side is 635 units.
    picture->GetExtent(DVASPECT_CONTENT, &object.sizel);
    HRESULT inserted = m_richEditOle->InsertObject(&object);
    if (site != nullptr) site->Release();
    picture->Release();  // the control holds its own reference
    if (FAILED(inserted)) return false;
    // Insertion bypasses EM_REPLACESEL, so the bound is checked here.
    KeepWithinBound();
    return true;
}

bool CSkinRichEdit::CleanScreen()
{
    if (m_hWnd == nullptr) return false;
    ::SetWindowTextA(m_hWnd, "");
    return true;
}

long CSkinRichEdit::GetTextLength() const
{
    if (m_hWnd == nullptr) return 0;
    // A precise count in UTF-16 units (code page 1200), each embedded picture counting as one.
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return long(::SendMessageA(m_hWnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

long CSkinRichEdit::GetPictureCount() const
{
    return m_richEditOle != nullptr ? m_richEditOle->GetObjectCount() : 0;
}

bool CSkinRichEdit::SaveMessage(const char* path)
{
    if (m_hWnd == nullptr) return false;
    // A non-empty path saves directly; a null or empty one asks the user through AskSavePath.
    if (path != nullptr && *path != '\0') return SaveMessageTo(path);
    std::string chosen;
    if (!AskSavePath(GetParent(m_hWnd), chosen)) return false;
    return SaveMessageTo(chosen.c_str());
}

bool CSkinRichEdit::AskSavePath(HWND owner, std::string& path)
{
    CFileDialog dialog(false, "rtf", "聊天记录.rtf", OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       "RTF 文档 (*.rtf)|*.rtf|所有文件 (*.*)|*.*||", owner);
    // Cancel or an empty choice leaves path untouched.
    if (dialog.DoModal() != IDOK || dialog.GetPathName().empty()) return false;
    path = dialog.GetPathName();
    return true;
}

bool CSkinRichEdit::SaveMessageTo(const char* path)
{
    // A view whose window went (its room closed) streams nothing: an empty
    // file would replace the chosen one without a word.
    if (path == nullptr || *path == '\0' || m_hWnd == nullptr || !::IsWindow(m_hWnd)) return false;
    return WriteFile(path);
}

bool CSkinRichEdit::WriteFile(const char* path)
{
    // Written beside the file and renamed into place: a failed save leaves
    // an older file whole.
    std::string partial = std::string(path) + ".partial";
    // Example: saving to chat.rtf writes chat.rtf.partial first.
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) return false;
    tagFileStream out{file, 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&out), 0, WriteToFile};
    // EM_STREAMOUT calls WriteToFile until the control has written all its RTF or the callback
    // reports a failure.
    SendMessage(EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    // Even an empty view is a document ("{\rtf1 ...}"): nothing streamed
    // is a view that did not answer.
    bool written = std::fclose(file) == 0 && stream.dwError == 0 && out.written > 0;
    // MOVEFILE_REPLACE_EXISTING replaces an older file in one step; any failure removes the
    // partial file so nothing is left beside the target.
    if (!written || !MoveFileExA(partial.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(partial.c_str());
        return false;
    }
    return true;
}

bool CSkinRichEdit::LoadMessage(const char* path)
{
    std::string data;
    // The whole file is checked before streaming, so a missing, oversized or truncated file leaves
    // the view's content as it was.
    if (m_hWnd == nullptr || !ReadWholeFile(path, data) || !IsWholeRtf(data)) return false;
    tagMemoryStream memory{&data, 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&memory), 0, ReadFromMemory};
    SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    // Streaming in bypasses EM_REPLACESEL, so a loaded file larger than the bound is trimmed here.
    KeepWithinBound();
    return stream.dwError == 0;
}

// Returns the position just after the first paragraph mark at or after position, or the text
// length when none follows.
long CSkinRichEdit::ParagraphEndAfter(long position)
{
    // The paragraph marks as the control reads them ("\r"), read a piece at
    // a time through the selection; the caller's selection is put back.
    CHARRANGE kept{};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    const long length = GetTextLength();
    long found = length;
    // 4,096 characters per piece plus one for the terminator EM_GETTEXTEX writes.
    std::vector<wchar_t> piece(4097);
    for (long from = position; from < length && found == length; from += 4096) {
        // Example: with length 10,000 and position 0 the pieces are 0-4096, 4096-8192 and
        // 8192-10000; a CR at index 5 of the second piece gives 4102.
        CHARRANGE range{from, from + 4096 < length ? from + 4096 : length};
        SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        GETTEXTEX request{DWORD(piece.size() * sizeof(wchar_t)), GT_SELECTION, 1200, nullptr, nullptr};
        LRESULT got = SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(piece.data()));
        for (LRESULT i = 0; i < got; ++i)
            if (piece[size_t(i)] == L'\r') {
                found = from + long(i) + 1;
                break;
            }
        // A piece that reads nothing ends the search with found still at length.
        if (got <= 0) break;
    }
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    return found;
}

void CSkinRichEdit::HoldBound()
{
    // Holds nest: KeepWithinBound does nothing while the count is above zero.
    ++m_boundHolds;
}

void CSkinRichEdit::ReleaseBound()
{
    // Only the release that brings the count to zero runs the deferred check; extra releases are
    // ignored.
    if (m_boundHolds > 0 && --m_boundHolds == 0) KeepWithinBound();
}

void CSkinRichEdit::HoldDrawing()
{
    // Views already held, without a window or hidden are not held, so a hide is never masked.
    if (m_drawingHeld || m_hWnd == nullptr || (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE) == 0) return;
    SendMessage(WM_SETREDRAW, FALSE);
    m_drawingHeld = true;
}

void CSkinRichEdit::ReleaseDrawing()
{
    if (!m_drawingHeld) return;
    // The flag clears even without a window, so a later HoldDrawing can start afresh.
    m_drawingHeld = false;
    if (m_hWnd == nullptr) return;
    // Redraw goes back on, then the whole window, frame and scroll bar included, is invalidated,
    // since changes made while held were not painted.
    SendMessage(WM_SETREDRAW, TRUE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CSkinRichEdit::KeepWithinBound()
{
    // m_trimming stops re-entry: the EM_REPLACESEL below goes through WindowProc, which would call
    // this again.
    if (m_trimming || m_boundHolds > 0 || m_hWnd == nullptr) return;
    const long length = GetTextLength();
    const long pictures = GetPictureCount();
    const long rows = long(SendMessage(EM_GETLINECOUNT));
    // Trimming starts only above the bounds and then cuts down to the kept amounts, so it runs
    // seldom rather than on every line.
    if (length <= kTextBound && pictures <= kPictureBound && rows <= kRowBound) return;
    m_trimming = true;
    // Example: 130,000 characters give cut 40,000; with 1,200 rows the start of row 400 is taken
    // if it lies later, so 800 rows remain.
    long cut = length > kTextKept ? length - kTextKept : 0;
    if (rows > kRowsKept) {
        long row = long(SendMessage(EM_LINEINDEX, WPARAM(rows - kRowsKept)));
        if (row > cut) cut = row;
    }
    // Example: with 1,600 pictures, index 499 is the last to leave, so the cut goes just past its
    // position and 1,100 remain.
    if (pictures > kPicturesKept && m_richEditOle != nullptr) {
        REOBJECT object{};
        object.cbStruct = sizeof(object);
        if (SUCCEEDED(m_richEditOle->GetObject(pictures - kPicturesKept - 1, &object, REO_GETOBJ_NO_INTERFACES)) &&
            object.cp + 1 > cut)
            cut = object.cp + 1;
    }
    // The cut moves forward to the end of the paragraph it falls in, so only whole lines leave.
    long end = ParagraphEndAfter(cut > 0 ? cut - 1 : 0);
    // The newest line always stays, however long.
    if (end >= length) end = cut;
    CHARRANGE top{0, end};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&top));
    // Replacing the top range with an empty string removes text and pictures alike.
    SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    SendMessage(EM_SETSEL, WPARAM(-1), -1);
    m_trimming = false;
}

// Text given the ANSI character set is kept in the default one, whose code
// page is the system's: the font is the same, but the control writes a
// saved file's text in the code page of its character set, and in code page
// 1252 full-width punctuation ("：", "，", "！") becomes its half-width
// look-alike, so a saved chat loaded again would read otherwise.
LRESULT CSkinRichEdit::SetCharFormat(WPARAM scope, LPARAM lParam)
{
    // The pointer may come in ANSI or wide form; the assert guarantees bCharSet is read from the
    // same place in both.
    static_assert(offsetof(CHARFORMATA, bCharSet) == offsetof(CHARFORMATW, bCharSet));
    const auto* given = reinterpret_cast<const CHARFORMATA*>(lParam);
    // The cbSize bounds keep the memcpy inside the CHARFORMAT2W copy; anything else, or a set
    // other than ANSI, goes to the control unchanged.
    if (given == nullptr || given->cbSize < sizeof(CHARFORMATA) || given->cbSize > sizeof(CHARFORMAT2W) ||
        (given->dwMask & CFM_CHARSET) == 0 || given->bCharSet != ANSI_CHARSET)
        return Default(EM_SETCHARFORMAT, scope, lParam);
    CHARFORMAT2W format{};
    std::memcpy(&format, given, given->cbSize);
    format.bCharSet = DEFAULT_CHARSET;
    return Default(EM_SETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format));
}

LRESULT CSkinRichEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case EM_REPLACESEL: {
        LRESULT result = Default(msg, wParam, lParam);
        // Every replacement, InsertString's included, is followed by a bound check.
        KeepWithinBound();
        return result;
    }
    case EM_SETCHARFORMAT:
        return SetCharFormat(wParam, lParam);
    case WM_RBUTTONUP: {
        LRESULT result = Default(msg, wParam, lParam);
        // Default handling runs first, then the parent gets kRightClickCode with this control's
        // id.
        NMHDR header{m_hWnd, UINT_PTR(GetDlgCtrlID()), kRightClickCode};
        ::SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
        return result;
    }
    case WM_DESTROY:
        // The interface goes before the window does, and the hold flag clears because the window's
        // redraw state goes with it.
        if (m_richEditOle != nullptr) m_richEditOle->Release();
        m_richEditOle = nullptr;
        m_drawingHeld = false;
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
