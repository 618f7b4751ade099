// The chat view's save: the view as RTF written beside the file and renamed
// into place, to a path given or asked for, and nothing at all (the older
// file whole, nothing beside it) when the view's window went inside the
// save dialog's loop, as it goes with a room the frame closes.
#include "FileDialog.h"
#include "SkinRichEdit.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The save dialog's stand-in: answers the file, after destroying the window
// when asked to.
struct tagSaveAnswer {
    std::string path;
    HWND destroyInside = nullptr;
    int asked = 0;
};
tagSaveAnswer g_Answer;

BOOL AnswerSave(bool open, OPENFILENAMEA* request)
{
    ++g_Answer.asked;
    if (open || request->nMaxFile <= g_Answer.path.size()) return FALSE;
    if (g_Answer.destroyInside != nullptr) DestroyWindow(g_Answer.destroyInside);
    g_Answer.path.copy(request->lpstrFile, g_Answer.path.size());
    request->lpstrFile[g_Answer.path.size()] = '\0';
    return TRUE;
}

TEST(SkinRichEditSave, TheViewReplacesTheFileWholeOrNotAtAll)
{
    ASSERT_TRUE(CWnd::RegisterWndClass("RichEditSaveHost"));
    char base[MAX_PATH];
    GetTempPathA(sizeof(base), base);
    const std::string file = std::string(base) + "richsave" + std::to_string(GetCurrentProcessId()) + ".rtf";
    const std::string older = "older chat, kept";
    g_Answer = tagSaveAnswer{file};
    const HubFileDialogProc system = HubSetFileDialogProc(AnswerSave);

    const struct {
        const char* name;
        bool ask;
        bool windowGoesInside;
        bool saved;
    } cases[] = {
        {"a path given", false, false, true},
        {"a path asked for", true, false, true},
        {"its window gone inside the save dialog", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, "RichEditSaveHost", "", WS_POPUP, 0, 0, 300, 200, nullptr));
        CSkinRichEdit view;
        ASSERT_TRUE(view.Create(ES_READONLY, {0, 0, 280, 180}, host.m_hWnd, 100));
        ASSERT_TRUE(view.InsertString("大家好，很高兴见到各位！\n", RGB(0, 0, 255)));
        std::ofstream(file, std::ios::binary) << older;
        g_Answer.destroyInside = c.windowGoesInside ? host.m_hWnd : nullptr;
        g_Answer.asked = 0;
        EXPECT_EQ(c.ask ? view.SaveMessage(nullptr) : view.SaveMessageTo(file.c_str()), c.saved);
        EXPECT_EQ(g_Answer.asked, c.ask ? 1 : 0);
        std::string bytes = Bytes(file);
        if (c.saved) {
            std::transform(bytes.begin(), bytes.end(), bytes.begin(),
                           [](unsigned char b) { return char(std::tolower(b)); });
            EXPECT_EQ(bytes.rfind("{\\rtf", 0), 0u) << bytes.substr(0, 40);
            EXPECT_NE(bytes.find("\\'b4\\'f3\\'bc\\'d2\\'ba\\'c3"), std::string::npos) << "大家好 in code page 936";
        } else {
            EXPECT_EQ(bytes, older);
        }
        EXPECT_EQ(GetFileAttributesA((file + ".partial").c_str()), INVALID_FILE_ATTRIBUTES);
        if (host.m_hWnd != nullptr) host.DestroyWindow();
    }
    HubSetFileDialogProc(system);
    DeleteFileA(file.c_str());
}

}  // namespace
