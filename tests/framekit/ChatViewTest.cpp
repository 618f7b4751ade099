// The chat view driven through a message proxy from framekit.dll and read
// back: text (code page 936), formats at positions, pictures and where they
// stand, links; saving and loading; the view's bound.
#include "FramekitInterface.h"
#include "SkinAttribute.h"
#include "SkinRichEdit.h"
#include "SkinRichEditPicture.h"
#include "TempldateHelper.h"
#include "Wnd.h"

#include <gtest/gtest.h>
#include <commdlg.h>
#include <richole.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Drives a chat view, a skinned rich edit, through a message proxy from framekit.dll's
// "CreateMessageProxy" factory, then reads it back with plain rich edit messages: text in code
// page 936, the format of one character at a time, OLE pictures with their positions and bitmaps,
// and link effects. The suite stages face pictures in a temporary working folder before any test
// runs. Each test then makes a host window, a view inside it and a proxy attached to that view.
// Other tests check saving and loading, the notifications the view sends its parent, a save dialog
// answered from a thread timer, and how the view drops old lines once it passes a bound.
std::string TempFolder(const char* name)
{
    char base[MAX_PATH];
    GetTempPathA(sizeof(base), base);
    // The process id keeps runs that overlap apart; a folder left from an earlier run with the
    // same id is reused, since a failing CreateDirectoryA is ignored.
    std::string folder = std::string(base) + name + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

class ChatView : public ::testing::Test {
protected:
    static inline std::string s_work;

    // A working folder of its own with the staged faces, taken by every
    // proxy made afterwards.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(CWnd::RegisterWndClass("ChatViewTestHost"));
        s_work = TempFolder("chatview");
        // The shipped res folder is both where the faces are copied from and the skin's resource
        // directory.
        const std::string dist = ProgramFolder() + "\\..\\dist\\res";
        CreateDirectoryA((s_work + "\\res").c_str(), nullptr);
        CreateDirectoryA((s_work + "\\res\\Face").c_str(), nullptr);
        // Files 0.gif to 59.gif are staged because markup codes /:01 to /:60 show face n-1: /:05
        // becomes Face(4) and /:60 becomes Face(59) below.
        for (int i = 0; i < 60; ++i) {
            std::string name = "\\Face\\" + std::to_string(i) + ".gif";
            ASSERT_TRUE(CopyFileA((dist + name).c_str(), (s_work + "\\res" + name).c_str(), FALSE)) << name;
        }
        CSkinAttribute::SetResourceDirectory(dist.c_str());
        // The working folder is made current only after every copy succeeded, so a proxy never
        // finds a half-filled folder.
        ASSERT_TRUE(SetCurrentDirectoryA(s_work.c_str()));
    }

    void SetUp() override
    {
        // The host comes first because the view is its child; the proxy is attached last, and a
        // failed factory call reports the library's own error text.
        ASSERT_TRUE(m_host.CreateEx(0, "ChatViewTestHost", "", WS_POPUP, 0, 0, 400, 300, nullptr));
        ASSERT_TRUE(m_view.Create(ES_READONLY | WS_VSCROLL, {0, 0, 380, 280}, m_host.m_hWnd, 100));
        ASSERT_TRUE(m_proxy.CreateInstance()) << m_proxy.GetErrorDescribe();
        ASSERT_TRUE(m_proxy->SetRichEditHwnd(&m_view));
    }

    std::string Text(CSkinRichEdit& view)
    {
        // Each character may take two bytes in GBK, so the buffer is twice the reported length
        // with spare room for the terminator.
        std::vector<char> text(size_t(view.GetTextLength()) * 2 + 16);
        // GT_DEFAULT leaves each paragraph end as a single "\r", which is what the expected
        // strings contain; a character with no GBK form reads as "?".
        GETTEXTEX request{DWORD(text.size()), GT_DEFAULT, 936, "?", nullptr};
        view.SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(text.data()));
        return text.data();
    }
    std::string Text() { return Text(m_view); }

    CHARFORMAT2A FormatAt(long position)
    {
        // Selecting exactly one character makes EM_GETCHARFORMAT report that character's format
        // rather than a mix. The view's selection moves as a side effect, so FormatAt(1) means the
        // second character.
        CHARRANGE range{position, position + 1};
        m_view.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2A format{};
        format.cbSize = sizeof(format);
        m_view.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format;
    }

    // The pictures as (position, bitmap) pairs, read through the control's
    // OLE interface and each object's data.
    static std::vector<std::pair<long, HBITMAP>> Pictures(CSkinRichEdit& view)
    {
        IRichEditOle* ole = nullptr;
        view.SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
        std::vector<std::pair<long, HBITMAP>> pictures;
        // A view that gives no OLE interface yields an empty list.
        for (LONG i = 0; ole != nullptr && i < ole->GetObjectCount(); ++i) {
            REOBJECT object{};
            object.cbStruct = sizeof(object);
            // An object that cannot be read is skipped entirely, which shifts the indexes of later
            // pairs.
            if (FAILED(ole->GetObject(i, &object, REO_GETOBJ_POLEOBJ))) continue;
            HBITMAP bitmap = nullptr;
            IDataObject* data = nullptr;
            if (SUCCEEDED(object.poleobj->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) {
                FORMATETC format{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
                STGMEDIUM medium{};
                if (SUCCEEDED(data->GetData(&format, &medium))) {
                    bitmap = medium.hBitmap;
                    ReleaseStgMedium(&medium);
                }
                data->Release();
            }
            object.poleobj->Release();
            // The position is kept even when the bitmap could not be read, in which case the pair
            // holds a null handle.
            pictures.push_back({object.cp, bitmap});
        }
        if (ole != nullptr) ole->Release();
        return pictures;
    }
    std::vector<std::pair<long, HBITMAP>> Pictures() { return Pictures(m_view); }

    // Each loaded picture is kept in m_faces for the rest of the test. Comparing its handle with a
    // view's works only if the same file always yields the same handle, and the tests rely on
    // that.
    HBITMAP Face(int n)
    {
        m_faces.push_back(CSkinRichEditPicture::FromFile((s_work + "\\res\\Face\\" + std::to_string(n) + ".gif").c_str(),
                                                         RGB(255, 255, 255)));
        return m_faces.back() != nullptr ? m_faces.back()->hBitmap : nullptr;
    }

    struct Proxy : CTempldateHelper<IMessageProxy> {
        // CreateInstance is not called here, so every Proxy needs its own call before use.
        Proxy() : CTempldateHelper<IMessageProxy>(IMessageProxy::kId, INTERFACE_VERSION, "framekit.dll", "CreateMessageProxy") {}
    };

    // Members are destroyed in reverse order: faces, then the proxy, then the view it points at,
    // then the host that parents the view.
    CWnd m_host;
    CSkinRichEdit m_view;
    Proxy m_proxy;
    std::vector<RichEditBitmap> m_faces;
};

TEST_F(ChatView, MarkupWithFacesInTheBaseFormat)
{
    // "你好" fills positions 0 and 1, so the face lands at 2 and "啊" at 3.
    ASSERT_TRUE(m_proxy->InsertMarkup("你好/:05啊", nullptr));
    EXPECT_EQ(Text(), "你好 啊");  // a picture reads as one blank
    ASSERT_NE(Face(4), nullptr);
    EXPECT_EQ(Pictures(), (std::vector<std::pair<long, HBITMAP>>{{2, Face(4)}}));
    // Both sides of the picture get checked, showing the base format of black 180 twips (9 pt) in
    // 宋体 with no effects holds across a face.
    for (long at : {0L, 3L}) {
        CHARFORMAT2A format = FormatAt(at);
        EXPECT_EQ(format.crTextColor, 0u) << at;
        EXPECT_EQ(format.yHeight, 180) << at;
        EXPECT_STREQ(format.szFaceName, "宋体") << at;
        EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_AUTOCOLOR), 0u) << at;
    }
}

TEST_F(ChatView, OnlyExactCodesOneToSixtyArePictures)
{
    // A code must be exactly two digits from 01 to 60: "/:00", "/:61" and the short "/:5" all stay
    // text. Those eleven characters put the next face at position 11.
    ASSERT_TRUE(m_proxy->InsertMarkup("/:00/:61/:5", nullptr));
    EXPECT_EQ(Text(), "/:00/:61/:5");
    EXPECT_TRUE(Pictures().empty());
    ASSERT_TRUE(m_proxy->InsertMarkup("/:60", nullptr));
    EXPECT_EQ(Pictures(), (std::vector<std::pair<long, HBITMAP>>{{11, Face(59)}}));
    // Face text matches exactly too: '/:P1' stays text.
    ASSERT_TRUE(m_proxy->CleanScreen());
    // "/:P1" stays as four characters, so face 0 sits at 4, and the final true argument ends the
    // line with "\r".
    ASSERT_TRUE(m_proxy->InsertFaceText("/:P1/:01", RGB(0, 128, 0), 0, true));
    EXPECT_EQ(Text(), "/:P1 \r");
    EXPECT_EQ(Pictures(), (std::vector<std::pair<long, HBITMAP>>{{4, Face(0)}}));
    EXPECT_EQ(FormatAt(0).crTextColor, RGB(0, 128, 0));
}

TEST_F(ChatView, PicturesNamedInMarkupAreNeverShown)
{
    // A local name and a network path are both dropped without leaving even their text.
    ASSERT_TRUE(m_proxy->InsertMarkup("<p=a.gif>", nullptr));
    ASSERT_TRUE(m_proxy->InsertMarkup("<p=\\\\host\\share\\x.gif>", nullptr));
    EXPECT_EQ(m_view.GetTextLength(), 0);
    EXPECT_TRUE(Pictures().empty());
}

TEST_F(ChatView, TailInsertsAsTheJoinedText)
{
    // The second argument is a tail parsed as if joined to the first. The bold set before the join
    // covers "体" at 1, and "斜" at 2 is bold and italic.
    ASSERT_TRUE(m_proxy->InsertMarkup("<b>粗", "体<i>斜/:02"));
    CSkinRichEdit second;
    ASSERT_TRUE(second.Create(ES_READONLY, {0, 0, 380, 280}, m_host.m_hWnd, 101));
    Proxy other;
    ASSERT_TRUE(other.CreateInstance());
    other->SetRichEditHwnd(&second);
    ASSERT_TRUE(other->InsertMarkup("<b>粗体<i>斜/:02", nullptr));
    EXPECT_EQ(Text(), Text(second));
    EXPECT_EQ(Pictures(), Pictures(second));
    // The expected results come from a second, independent view fed the joined string in one call.
    EXPECT_EQ(FormatAt(2).dwEffects & (CFE_BOLD | CFE_ITALIC), DWORD(CFE_BOLD | CFE_ITALIC));
    EXPECT_EQ(FormatAt(1).dwEffects & (CFE_BOLD | CFE_ITALIC), DWORD(CFE_BOLD));
}

TEST_F(ChatView, BracketsTimesAndStrings)
{
    // The name is wrapped in full-width brackets and coloured 0xC80000, checked on "张" at position
    // 1.
    ASSERT_TRUE(m_proxy->InsertBracketText("张三"));
    EXPECT_EQ(Text(), "［张三］");
    EXPECT_EQ(FormatAt(1).crTextColor, 0xC80000u);
    ASSERT_TRUE(m_proxy->InsertTime(RGB(1, 2, 3)));
    std::string text = Text();
    ASSERT_EQ(text.size(), std::strlen("［张三］") + 8 + 2);
    EXPECT_EQ(text[std::strlen("［张三］") + 2], ':');
    EXPECT_EQ(text.substr(text.size() - 2), "］");
    // With true the string ends its line, so the read text grows by "绿\r" after the time.
    ASSERT_TRUE(m_proxy->InsertString("绿", RGB(0, 128, 0), 0, true));
    EXPECT_EQ(FormatAt(14).crTextColor, RGB(0, 128, 0));
    EXPECT_EQ(Text().substr(text.size()), "绿\r");
}

int g_mouseMoves = 0;
LRESULT CALLBACK CountMouseMoves(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_MOUSEMOVE) ++g_mouseMoves;
    return DefWindowProcA(window, msg, wParam, lParam);
}

// The writers put the pointer back where it was, and a pointer that did not
// move they leave alone: set where it is, it still made mouse moves for the
// window under it.
TEST_F(ChatView, WritersLeaveAPointerThatDidNotMoveAlone)
{
    WNDCLASSA kind{};
    kind.lpfnWndProc = CountMouseMoves;
    kind.lpszClassName = "ChatViewTestUnderPointer";
    RegisterClassA(&kind);
    HWND under = CreateWindowExA(WS_EX_TOPMOST, kind.lpszClassName, "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(under, nullptr);
    ASSERT_TRUE(SetCursorPos(200, 200));
    const auto pump = [] {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    };
    pump();
    // The count is reset after the first pump, so the move caused by SetCursorPos itself does not
    // count.
    g_mouseMoves = 0;
    for (int i = 0; i < 5; ++i) {
        // Each round uses the link markup, the system line and a plain line, so every one of these
        // writers is exercised.
        ASSERT_TRUE(m_proxy->InsertMarkup("某人[<a>某人</a>]进来了\n", nullptr));
        ASSERT_TRUE(m_proxy->InsertSystemString("系统消息", 0));
        ASSERT_TRUE(m_proxy->InsertString("行", RGB(0, 0, 0), 0, true));
    }
    // Pumping afterwards delivers any mouse move the writers queued for the topmost window under
    // the pointer.
    pump();
    EXPECT_EQ(g_mouseMoves, 0);
    POINT at{};
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 200);
    EXPECT_EQ(at.y, 200);
    DestroyWindow(under);
}

TEST_F(ChatView, SystemLineStartsWithItsPictureAndLinksItsAddress)
{
    ASSERT_TRUE(m_proxy->InsertSystemString("请访问 http://portal.example/vip 了解", 0));
    const std::string line = Text();
    EXPECT_EQ(line, " 请访问 http://portal.example/vip 了解\r");
    auto pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    // The system picture sits at position 0 and reads as the line's leading blank, so "请" is at 1
    // and the address starts at 5.
    EXPECT_EQ(pictures[0].first, 0);
    EXPECT_EQ(FormatAt(1).crTextColor, RGB(22, 74, 111));
    EXPECT_TRUE(FormatAt(10).dwEffects & CFE_LINK);
    EXPECT_FALSE(FormatAt(2).dwEffects & CFE_LINK);
    const long length = m_view.GetTextLength();
    ASSERT_TRUE(m_proxy->InsertMarkup("see http://portal.example/x now\n", nullptr));
    // Offset 8 is the ':' of the address in a markup line, which is not turned into a link.
    EXPECT_FALSE(FormatAt(length + 8).dwEffects & CFE_LINK);
}

// A line of a great many pieces (a server's, filling its packet) keeps all
// its text; its first pieces keep their links, formats and faces, and the
// rest comes as text, in as few insertions as a short line.
TEST_F(ChatView, ALineOfVeryManyPiecesKeepsItsTextAndFormatsItsFirstPieces)
{
    std::string markup, marked, links, linked, faces;
    // Each "<b>x</b>y" piece reads as "xy", so 300 pieces give 600 characters with a bold x at
    // every even position if all were formatted.
    for (int i = 0; i < 300; ++i) {
        markup += "<b>x</b>y";
        marked += "xy";
        links += "http://a.example/" + std::to_string(i % 10) + " ";
        faces += "/:01";
    }
    ASSERT_TRUE(m_proxy->InsertMarkup((markup + "\n").c_str(), nullptr));
    EXPECT_EQ(Text(), marked + "\r");
    EXPECT_TRUE(FormatAt(0).dwEffects & CFE_BOLD);
    EXPECT_FALSE(FormatAt(1).dwEffects & CFE_BOLD);
    // The last x, at 598, is past the formatted pieces and comes as plain text.
    EXPECT_FALSE(FormatAt(long(marked.size()) - 2).dwEffects & CFE_BOLD);

    const long system = m_view.GetTextLength();
    ASSERT_TRUE(m_proxy->InsertSystemString(links.c_str(), 0));
    EXPECT_EQ(Text(), marked + "\r " + links + "\r");
    // The picture takes position system, so system+2 lies in the first address. Offset
    // links.size()-5 is 14 characters into the last address, which is not linked.
    EXPECT_TRUE(FormatAt(system + 2).dwEffects & CFE_LINK);
    EXPECT_FALSE(FormatAt(system + 1 + long(links.size()) - 5).dwEffects & CFE_LINK);

    const long faced = m_view.GetTextLength();
    ASSERT_TRUE(m_proxy->InsertMarkup(faces.c_str(), nullptr));
    const std::string shown = Text().substr(size_t(faced));
    // Faces past the limit remain as four-character text, so the length must equal one blank per
    // picture plus four per leftover code.
    const size_t pictures = Pictures().size() - 1;  // the system line's own
    EXPECT_GT(pictures, 0u);
    EXPECT_LT(pictures, 300u);
    EXPECT_EQ(shown.size(), pictures + (300 - pictures) * 4);
    EXPECT_EQ(shown.substr(shown.size() - 4), "/:01");
}

// A system line links its own addresses only: the name links of the chat
// line before it stay, and an address another player wrote there stays text.
TEST_F(ChatView, SystemLineLeavesTheLineBeforeItAlone)
{
    ASSERT_TRUE(m_proxy->InsertMarkup("<c=#414991>张三[<a>zhangsan</a>]说道：see http://portal.example/x now\n", nullptr));
    const long line = m_view.GetTextLength();
    ASSERT_TRUE(m_proxy->InsertSystemString("系统 http://portal.example/vip", 0));
    EXPECT_EQ(Text(), "张三[zhangsan]说道：see http://portal.example/x now\r 系统 http://portal.example/vip\r");
    // In "张三[zhangsan]说道：see ..." the name spans 3 to 10, "]" is at 11 and the address starts at
    // 19. In the system line the picture is at line, the address runs from line+4 to line+28, and
    // line+29 is the "\r".
    struct Case {
        long at;
        bool link;
    } cases[] = {{3, true}, {10, true}, {11, false}, {19, false}, {30, false}, {line + 1, false}, {line + 4, true},
                 {line + 28, true}, {line + 29, false}};
    for (const Case& c : cases) EXPECT_EQ((FormatAt(c.at).dwEffects & CFE_LINK) != 0, c.link) << c.at;
}

TEST_F(ChatView, WritersWithoutAViewAnswerFalse)
{
    Proxy lone;
    ASSERT_TRUE(lone.CreateInstance());
    // Attaching a null view fails and leaves the proxy unattached, so each writer after it must
    // answer false.
    EXPECT_FALSE(lone->SetRichEditHwnd(nullptr));
    EXPECT_FALSE(lone->IsAttached());
    EXPECT_EQ(lone->GetRichEdit(), nullptr);
    EXPECT_FALSE(lone->CleanScreen());
    EXPECT_FALSE(lone->LoadMessage("x.rtf"));
    EXPECT_FALSE(lone->SaveMessage("x.rtf"));
    EXPECT_FALSE(lone->InsertImage(nullptr));
    EXPECT_FALSE(lone->InsertTime(0));
    EXPECT_FALSE(lone->InsertBracketText("a"));
    EXPECT_FALSE(lone->InsertSystemString("a", 0));
    EXPECT_FALSE(lone->InsertFaceText("a", 0, 0, true));
    EXPECT_FALSE(lone->InsertString("a", 0, 0, true));
    EXPECT_FALSE(lone->InsertMarkupFormat("a", nullptr));
    EXPECT_FALSE(lone->InsertMarkup("a", nullptr));
    // A null text fails even with a view attached, and the final length check shows nothing was
    // written.
    EXPECT_FALSE(m_proxy->InsertString(nullptr, 0, 0, true));
    EXPECT_FALSE(m_proxy->InsertMarkup(nullptr, "x"));
    EXPECT_EQ(m_view.GetTextLength(), 0);
}

TEST_F(ChatView, SavedViewLoadsIntoAnotherAndBadFilesLoadNothing)
{
    ASSERT_TRUE(m_proxy->InsertMarkup("<c=#ff0000>红/:03<b>粗：好，来！\n", nullptr));
    ASSERT_TRUE(m_proxy->InsertSystemString("系统", 0));
    const std::string path = s_work + "\\saved.rtf";
    ASSERT_TRUE(m_proxy->SaveMessage(path.c_str()));

    CSkinRichEdit second;
    ASSERT_TRUE(second.Create(ES_READONLY, {0, 0, 380, 280}, m_host.m_hWnd, 101));
    ASSERT_TRUE(second.LoadMessage(path.c_str()));
    EXPECT_EQ(Text(second), Text());
    auto saved = Pictures(), loaded = Pictures(second);
    ASSERT_EQ(loaded.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(loaded[i].first, saved[i].first);

    std::ifstream in(path, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Bad {
        const char* name;
        std::string bytes;
    } bad[] = {{"empty.rtf", ""}, {"cut.rtf", whole.substr(0, whole.size() / 2)}, {"foreign.rtf", "hello, not rtf"},
               {"unbalanced.rtf", "{\\rtf1 a}}"}};
    // The third view holds "kept" so that each failed load can be seen to leave its content
    // untouched.
    CSkinRichEdit third;
    ASSERT_TRUE(third.Create(ES_READONLY, {0, 0, 380, 280}, m_host.m_hWnd, 102));
    third.InsertString("kept", 0);
    for (const Bad& b : bad) {
        std::string file = s_work + "\\" + b.name;
        std::ofstream(file, std::ios::binary) << b.bytes;
        EXPECT_FALSE(third.LoadMessage(file.c_str())) << b.name;
    }
    // A path that does not exist fails the same way as the damaged files.
    EXPECT_FALSE(third.LoadMessage((s_work + "\\missing.rtf").c_str()));
    EXPECT_EQ(Text(third), "kept");
}

// The parent of a view, recording what reaches it: notifications (code and
// sender id), and of link notifications the mouse message and the range.
class CNotifiedHost : public CWnd {
public:
    std::vector<std::pair<UINT_PTR, UINT>> notes;
    std::vector<std::pair<UINT, CHARRANGE>> links;

protected:
    bool OnNotify(NMHDR* header, LRESULT* result) override
    {
        // Every notification is recorded before EN_LINK is looked at, so a link press appears in
        // both lists.
        notes.push_back({header->idFrom, header->code});
        if (header->code == EN_LINK) {
            const auto* link = reinterpret_cast<ENLINK*>(header);
            links.push_back({link->msg, link->chrg});
        }
        *result = 0;
        // Returning true with a zero result marks every notification as handled.
        return true;
    }
};

// Answers the save-file dialog that SaveMessage opens on this thread: with a
// path it types it and presses OK, without one it cancels. Records the file
// name the dialog offered.
class CSaveDialogAnswer {
public:
    explicit CSaveDialogAnswer(std::string path)
    {
        s_path = std::move(path);
        s_offered.clear();
        s_answered = false;
        // A thread timer with no window is run by any message loop on this thread, including the
        // modal loop of the save dialog while SaveMessage waits. The statics are reset here, so
        // only one answerer can be in use at a time.
        m_timer = SetTimer(nullptr, 0, 20, Answer);
    }
    ~CSaveDialogAnswer() { KillTimer(nullptr, m_timer); }
    CSaveDialogAnswer(const CSaveDialogAnswer&) = delete;
    CSaveDialogAnswer& operator=(const CSaveDialogAnswer&) = delete;
    static inline std::string s_offered;
    static inline bool s_answered = false;

private:
    // Every tick enumerates this thread's top-level windows until one is answered.
    static void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD)
    {
        EnumThreadWindows(GetCurrentThreadId(), AnswerWindow, 0);
    }
    static BOOL CALLBACK AnswerWindow(HWND window, LPARAM)
    {
        char name[16] = "";
        GetClassNameA(window, name, sizeof(name));
        // The dialog class "#32770" picks out the file dialog, and s_answered makes each answerer
        // act only once.
        if (s_answered || std::strcmp(name, "#32770") != 0 || !IsWindowEnabled(window)) return TRUE;
        // The file name box: an edit (edt1) or the combo box of newer dialogs (cmb13).
        HWND box = GetDlgItem(window, 0x480) != nullptr ? GetDlgItem(window, 0x480) : GetDlgItem(window, 0x47C);
        if (box == nullptr) return TRUE;
        char offered[MAX_PATH] = "";
        GetWindowTextA(box, offered, sizeof(offered));
        s_offered = offered;
        s_answered = true;
        // The reply is posted rather than sent, so the dialog closes only after the enumeration
        // has returned.
        if (s_path.empty()) {
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        } else {
            SendMessageA(window, CDM_SETCONTROLTEXT, GetDlgCtrlID(box), reinterpret_cast<LPARAM>(s_path.c_str()));
            PostMessageA(window, WM_COMMAND, IDOK, 0);
        }
        // Returning FALSE stops the enumeration once a dialog has been answered.
        return FALSE;
    }
    static inline std::string s_path;
    UINT_PTR m_timer;
};

// What the room relies on from its view: a right click tells the parent with
// code 5, clicking a link tells it which range, a save without a path asks
// for one, and a picture that cannot be read inserts nothing.
TEST_F(ChatView, ViewTellsItsParentAndAsksWhereToSave)
{
    ASSERT_TRUE(CWnd::RegisterWndClass("ChatViewNotifiedHost"));
    CNotifiedHost host;
    ASSERT_TRUE(host.CreateEx(0, "ChatViewNotifiedHost", "", WS_POPUP, 0, 0, 400, 300, nullptr));
    CSkinRichEdit view;
    ASSERT_TRUE(view.Create(ES_READONLY, {0, 0, 380, 280}, host.m_hWnd, 107));
    m_proxy->SetRichEditHwnd(&view);
    ASSERT_TRUE(m_proxy->InsertMarkup("<a>zhangsan</a>说道：你好\n", nullptr));

    view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 100));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(200, 100));
    // Exactly one notification with the right-click code from id 107 must come from one press and
    // release.
    EXPECT_EQ(std::count(host.notes.begin(), host.notes.end(), std::pair<UINT_PTR, UINT>{107, CSkinRichEdit::kRightClickCode}), 1);

    // A press on the name's third character.
    const LRESULT at = view.SendMessage(EM_POSFROMCHAR, 2, 0);
    const LPARAM point = MAKELPARAM(LOWORD(at) + 2, HIWORD(at) + 4);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    view.SendMessage(WM_LBUTTONUP, 0, point);
    ASSERT_FALSE(host.links.empty());
    EXPECT_EQ(host.links.front().first, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(host.links.front().second.cpMin, 0);
    // The link range 0 to 8 is exactly the eight characters of "zhangsan".
    EXPECT_EQ(host.links.front().second.cpMax, 8);

    // A missing file and a folder both fail, and the picture count shows that neither inserted
    // anything.
    EXPECT_FALSE(view.InsertImage((s_work + "\\res\\Face\\none.gif").c_str()));
    EXPECT_FALSE(view.InsertImage((s_work + "\\res\\Face").c_str()));
    EXPECT_EQ(view.GetPictureCount(), 0);

    const std::string chosen = s_work + "\\asked.rtf";
    DeleteFileA(chosen.c_str());
    {
        // An empty path cancels the dialog, so the save fails, the offered default name is
        // recorded and no file is written.
        CSaveDialogAnswer cancel("");
        EXPECT_FALSE(view.SaveMessage(nullptr));
        EXPECT_TRUE(CSaveDialogAnswer::s_answered);
    }
    EXPECT_EQ(CSaveDialogAnswer::s_offered, "聊天记录.rtf");
    EXPECT_EQ(GetFileAttributesA(chosen.c_str()), INVALID_FILE_ATTRIBUTES);
    {
        CSaveDialogAnswer save(chosen);
        // An empty string asks for a path just like a null one, and here the answerer types the
        // chosen path.
        EXPECT_TRUE(view.SaveMessage(""));
        EXPECT_TRUE(CSaveDialogAnswer::s_answered);
    }
    // The path asked for gets what a path given writes.
    const std::string given = s_work + "\\given.rtf";
    ASSERT_TRUE(view.SaveMessage(given.c_str()));
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_FALSE(bytes(chosen).empty());
    EXPECT_EQ(bytes(chosen), bytes(given));
    m_proxy->SetRichEditHwnd(&m_view);
}

// Each bound in turn, with lines that reach it first: long text lines the
// characters, short lines the rows, lines of faces the pictures. A view wide
// enough that a line is one row; lines are numbered "<n>|".
TEST_F(ChatView, PastEachBoundWholeLinesLeaveFromTheTopAndTheNewestShows)
{
    struct Case {
        const char* name;
        std::string body, shown;  // as written, as the view reads it
        int lines;
    } cases[] = {
        {"characters", std::string(400, 'x'), std::string(400, 'x'), 400},
        {"rows", "短", "短", int(CSkinRichEdit::kRowBound) + 300},
        {"pictures", "/:01/:02/:03/:04/:05/:06/:07/:08/:09/:10", std::string(10, ' '), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSkinRichEdit view;
        ASSERT_TRUE(view.Create(ES_READONLY, {0, 0, 4000, 280}, m_host.m_hWnd, 101));
        Proxy proxy;
        ASSERT_TRUE(proxy.CreateInstance());
        proxy->SetRichEditHwnd(&view);
        // Each line is numbered, so the first line the view shows tells how many whole lines were
        // dropped from the top.
        for (int n = 0; n < c.lines; ++n)
            ASSERT_TRUE(proxy->InsertMarkup((std::to_string(n) + "|" + c.body + "\n").c_str(), nullptr));
        EXPECT_LE(view.GetTextLength(), long(CSkinRichEdit::kTextBound));
        EXPECT_LE(view.GetPictureCount(), long(CSkinRichEdit::kPictureBound));
        EXPECT_LE(long(view.SendMessage(EM_GETLINECOUNT)), long(CSkinRichEdit::kRowBound));
        // Dropped pictures must be freed, leaving at most one more live picture object than the
        // view still shows.
        EXPECT_LE(CSkinRichEditPicture::LiveObjects(), view.GetPictureCount() + 1);
        // The view starts with a whole line, not the first, and ends with the newest.
        const std::string text = Text(view);
        const std::string first = text.substr(0, text.find('\r'));
        const size_t bar = first.find('|');
        ASSERT_NE(bar, std::string::npos) << first;
        EXPECT_GT(std::stoi(first.substr(0, bar)), 0);
        EXPECT_EQ(first.substr(bar + 1), c.shown);
        EXPECT_EQ(text.substr(text.rfind('\r', text.size() - 2) + 1), std::to_string(c.lines - 1) + "|" + c.shown + "\r");
    }
}

// The control's own limit is raised: past 32,767 characters the newest line
// still shows, the first still there.
TEST_F(ChatView, PastTheControlsDefaultLimitTheNewestLineShows)
{
    CSkinRichEdit view;
    ASSERT_TRUE(view.Create(ES_READONLY, {0, 0, 4000, 280}, m_host.m_hWnd, 101));
    m_proxy->SetRichEditHwnd(&view);
    const std::string filler(150, 'x');
    // The loop runs past 40,000 characters, well over the rich edit's default limit of 32,767.
    // Each line is about 150 letters, its number, a face and its end.
    for (int n = 0; view.GetTextLength() < 40000; ++n)
        ASSERT_TRUE(m_proxy->InsertMarkup((std::to_string(n) + filler + "/:01\n").c_str(), nullptr));
    ASSERT_TRUE(m_proxy->InsertMarkup("newest line\n", nullptr));
    const std::string text = Text(view);
    EXPECT_EQ(text.substr(text.size() - 12), "newest line\r");
    EXPECT_EQ(text.substr(0, 4), "0xxx");
}

}  // namespace
