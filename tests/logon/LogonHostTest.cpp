// Under Wine, headless: a host drives logon.dll through its four exports, as
// the lobby does, and serves ILobbyWndSink.
#include "FestivalFolder.h"
#include "Huffman.h"
#include "LibraryClasses.h"
#include "LogonFiles.h"
#include "LogonIds.h"
#include "LogonInterface.h"
#include "OwnWindow.h"
#include "RecordBytes.h"
#include "SocketInterface.h"
#include "StagedCopy.h"
#include "TempldateHelper.h"
#include "WinApp.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// A host that records each window event in order and accepts every logon packet without keeping
// it.
class CTestHost : public CComponentObject<ILobbyWndSink> {
public:
    bool OnLoginWndEvent(WORD event) override
    {
        events.push_back(event);
        return true;
    }
    bool OnLogonPacket(WORD, WORD, void*, WORD) override { return true; }
    std::vector<WORD> events;
};

std::string ProgramFile(const char* name)
{
    char path[MAX_PATH];
    // EXPECT_TRUE is used because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(ProgramFolderPath(name, path, sizeof(path)));
    return path;
}

class LoginWindowHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window reads its files from the working folder, which the
        // lobby makes the program folder.
        std::string folder = ProgramFile("");
        SetCurrentDirectoryA(folder.c_str());
        CreateDirectoryA(ProgramFile("config").c_str(), nullptr);
        // Accounts left from earlier runs are removed so the window starts with none to load.
        DeleteFileA(ProgramFile("config\\userEx.db").c_str());
    }
    void TearDown() override
    {
        // FreeLoginWnd runs after every test so the next InitLoginWnd starts with no window; the
        // first test shows that calling it with no window leaves nothing behind.
        FreeLoginWnd();
        DeleteFileA(ProgramFile("config\\userEx.db").c_str());
    }

    static HWND LoginWindow() { return FindOwnWindow("7025LoginWnd"); }

    CTestHost host_;
};

TEST_F(LoginWindowHost, TheExportsDoNothingWithoutAWindow)
{
    // With no InitLoginWnd before them, both exports return 0 and create no window.
    EXPECT_EQ(ShowLoginWnd(), 0);
    EXPECT_EQ(HideLoginWnd(1), 0);
    FreeLoginWnd();
    EXPECT_EQ(LoginWindow(), nullptr);
}

TEST_F(LoginWindowHost, InitCreatesTheHiddenWindowAndPairsTheInterfaces)
{
    ILoginWndSink* login = InitLoginWnd(&host_);
    ASSERT_NE(login, nullptr);
    HWND window = LoginWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    char title[32] = "";
    GetWindowTextA(window, title, sizeof(title));
    EXPECT_STREQ(title, "澄岚世界");

    // the same id answers with the window's own interface; the socket's sink too
    EXPECT_EQ(login->QueryInterface(ILoginWndSink::kId, INTERFACE_VERSION), login);
    EXPECT_NE(login->QueryInterface(IClientSocketSink::kId, INTERFACE_VERSION), nullptr);
    // The same id asked for at another version gets no interface.
    EXPECT_EQ(login->QueryInterface(ILoginWndSink::kId, PackVersion(2, 0, 0, 0)), nullptr);
    EXPECT_FALSE(login->CloseSocket(false));  // no socket yet

    EXPECT_EQ(ShowLoginWnd(), 0);
    EXPECT_TRUE(IsWindowVisible(window));

    // the system close hides the window and tells the host; it is not destroyed
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    // Closing the window sends event 1 to the host, and nothing else.
    EXPECT_EQ(host_.events, std::vector<WORD>{1});

    FreeLoginWnd();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(LoginWindowHost, ASecondInitKeepsTheLiveFrameAndItsHostUntilFreeLoginWnd)
{
    ILoginWndSink* login = InitLoginWnd(&host_);
    ASSERT_NE(login, nullptr);
    HWND window = LoginWindow();
    CTestHost other;
    // A second InitLoginWnd returns the first pointer; the other host is not taken on.
    EXPECT_EQ(InitLoginWnd(&other), login);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(OwnWindows("7025LoginWnd").size(), 1u);

    // the host goes on with its pointer, and the window with its first host
    EXPECT_EQ(login->QueryInterface(ILoginWndSink::kId, INTERFACE_VERSION), login);
    EXPECT_FALSE(login->CloseSocket(false));
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(host_.events, std::vector<WORD>{1});
    EXPECT_TRUE(other.events.empty());

    FreeLoginWnd();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(OwnLogonWindows().empty());
    // FreeLoginWnd also unregisters the window classes, so the next InitLoginWnd registers them
    // again.
    EXPECT_TRUE(RegisteredLogonClasses(GetModuleHandleA("logon.dll")).empty());

    ASSERT_NE(InitLoginWnd(&other), nullptr);
    ASSERT_NE(LoginWindow(), nullptr);
    SendMessageA(LoginWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(other.events, std::vector<WORD>{1});
    FreeLoginWnd();  // before the host goes
}

TEST_F(LoginWindowHost, ReleaseOnEitherInterfaceEndsTheWindowAndTheFrameAsFreeLoginWndDoes)
{
    for (bool socketPart : {false, true}) {
        SCOPED_TRACE(socketPart ? "socket sink" : "login sink");
        ILoginWndSink* login = InitLoginWnd(&host_);
        ASSERT_NE(login, nullptr);
        HWND window = LoginWindow();
        ASSERT_NE(window, nullptr);
        IUnknownEx* part = login;
        if (socketPart)
            part = static_cast<IClientSocketSink*>(login->QueryInterface(IClientSocketSink::kId, INTERFACE_VERSION));
        ASSERT_NE(part, nullptr);
        // Release alone returns true and removes both the window and the classes, leaving nothing
        // for the FreeLoginWnd below.
        EXPECT_TRUE(part->Release());
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(OwnLogonWindows().empty());
        EXPECT_TRUE(RegisteredLogonClasses(GetModuleHandleA("logon.dll")).empty());
        FreeLoginWnd();  // nothing left to end
    }
}

// The icon's colour pixels, top row first, as 0xAARRGGBB; empty when the
// icon cannot be read.
std::vector<DWORD> IconPixels(HICON icon, int& width, int& height)
{
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
    BITMAP bitmap{};
    GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap);
    // Width and height are set before the bits are read, so they keep the bitmap's size even when
    // no pixels come back.
    width = bitmap.bmWidth;
    height = bitmap.bmHeight;
    std::vector<DWORD> pixels(size_t(width) * height);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    // With no colour bitmap, or fewer rows copied than the height, the caller gets an empty
    // vector.
    if (info.hbmColor == nullptr || GetDIBits(screen, info.hbmColor, 0, UINT(height), pixels.data(), &format,
                                              DIB_RGB_COLORS) != height)
        pixels.clear();
    ReleaseDC(nullptr, screen);
    // GetIconInfo hands over both bitmaps, and they are deleted here once read.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

TEST_F(LoginWindowHost, TheWindowClassAndTheLibraryCarryIcon13000)
{
    ASSERT_NE(InitLoginWnd(&host_), nullptr);
    HMODULE logon = GetModuleHandleA("logon.dll");
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    ASSERT_TRUE(GetClassInfoExA(logon, "7025LoginWnd", &wc));
    int width = 0, height = 0;
    EXPECT_FALSE(IconPixels(wc.hIcon, width, height).empty());
    EXPECT_EQ(width, GetSystemMetrics(SM_CXICON));
    EXPECT_FALSE(IconPixels(wc.hIconSm, width, height).empty());
    EXPECT_EQ(width, GetSystemMetrics(SM_CXSMICON));

    // Both sizes are drawn, not scaled from one: the directory holds a 32-bit
    // entry of each. A corner lies outside the tile; low in the middle is blue.
    HRSRC group = FindResourceA(logon, MAKEINTRESOURCEA(IDI_LOGON_WINDOW), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(logon, group)));
    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        // The directory entry that best fits each size is picked. Its header width must equal that
        // size, which shows it was drawn at that size rather than scaled.
        int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        HRSRC entry = FindResourceA(logon, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));  // RT_ICON
        ASSERT_NE(entry, nullptr);
        auto* header = static_cast<BITMAPINFOHEADER*>(LockResource(LoadResource(logon, entry)));
        EXPECT_EQ(header->biWidth, size);
        EXPECT_EQ(header->biBitCount, 32);

        auto icon = static_cast<HICON>(LoadImageA(logon, MAKEINTRESOURCEA(IDI_LOGON_WINDOW), IMAGE_ICON, size, size, 0));
        std::vector<DWORD> pixels = IconPixels(icon, width, height);
        DestroyIcon(icon);
        ASSERT_EQ(pixels.size(), size_t(size) * size);
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
        // The top-left corner has its colour bits at zero; the alpha byte is masked off.
        EXPECT_EQ(pixels[0] & 0xFFFFFF, 0u);
        // Three rows up from the bottom, in the middle column: for 32 that is row 29, column 16,
        // index 944; for 16 it is row 13, column 8, index 216.
        DWORD tile = pixels[size_t(size - 3) * size + size / 2];
        int red = (tile >> 16) & 0xFF, green = (tile >> 8) & 0xFF, blue = tile & 0xFF;
        EXPECT_GT(blue, red + 60) << std::hex << tile;
        EXPECT_GT(blue, green) << std::hex << tile;
    }
}

TEST_F(LoginWindowHost, HideWithSaveWritesTheRememberedAccountsWithoutPlainPasswords)
{
    // An older file: a head with a first field of 0, then two records whose passwords are plain
    // text.
    std::vector<BYTE> old;
    Append(old, tagAccountFileHead{0, 2, 6});
    Append(old, Record(ACCOUNT_FLAG_TERMS | ACCOUNT_FLAG_REMEMBER, "玩家一", "plain-remembered"));
    Append(old, Record(ACCOUNT_FLAG_TERMS, "guest", "plain-forgotten"));
    {
        CHuffman coder;
        std::string path = ProgramFile("config\\userEx.db");
        // The file is coded with the coder directly: Initial for writing, then Deposit of the
        // bytes, then Encrypt, with each step checked.
        ASSERT_TRUE(coder.Initial(path.c_str(), enHuffmanWrite));
        ASSERT_TRUE(coder.Deposit(old.data(), WORD(old.size())));
        ASSERT_TRUE(coder.Encrypt());
    }
    ASSERT_NE(InitLoginWnd(&host_), nullptr);
    EXPECT_EQ(HideLoginWnd(1), 0);

    std::string decoded = Decoded(ProgramFile("config\\userEx.db"));
    // Both accounts keep a record, 6 + 2 * 67 = 140 bytes, but no plain password survives.
    ASSERT_EQ(decoded.size(), 6u + 2 * 67);
    EXPECT_EQ(decoded.find("plain"), std::string::npos);
    EXPECT_NE(decoded.find(MakePasswordDigest("plain-remembered")), std::string::npos);
    // The remembered account comes first, at offset 8, after the 6-byte head and its 2 bytes of
    // flags.
    EXPECT_EQ(decoded.substr(8, 6), "玩家一");
}

TEST_F(LoginWindowHost, HideWithSaveAndNoAccountDeletesTheFile)
{
    ASSERT_NE(InitLoginWnd(&host_), nullptr);  // nothing to load
    // An empty file stands in place of saved accounts, so nothing is loaded.
    FILE* stray = std::fopen(ProgramFile("config\\userEx.db").c_str(), "wb");
    ASSERT_NE(stray, nullptr);
    std::fclose(stray);
    EXPECT_EQ(HideLoginWnd(1), 0);
    // With no account to save, the file is removed rather than rewritten.
    EXPECT_EQ(GetFileAttributesA(ProgramFile("config\\userEx.db").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The window as WM_PRINT draws it: one pixel of the title bar and one of the
// bottom strip, as red and blue shares.
struct tagSkinSample {
    bool titleRed, stripRed;
};

tagSkinSample SampleSkin(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = client.right;
    // A 32-bit top-down section, so each row holds client.right pixels of 4 bytes.
    info.bmiHeader.biHeight = -client.bottom;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(window, WM_PRINT, WPARAM(dc), PRF_CLIENT);
    // GdiFlush ensures the drawing has reached the section's bits before they are read.
    GdiFlush();
    auto red = [&](int x, int y) {
        // The byte offset of (x, y) is (y * width + x) * 4, and each pixel is stored as blue,
        // green, red.
        const BYTE* pixel = static_cast<const BYTE*>(bits) + (y * client.right + x) * 4;  // B, G, R
        // A pixel counts as red when red exceeds blue by more than 40; green is not looked at.
        return pixel[2] > pixel[0] + 40;
    };
    // The title bar is sampled at x = 200, y = 15, and the strip at the middle of the bottom row.
    tagSkinSample sample{red(200, 15), red(client.right / 2, client.bottom - 1)};
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return sample;
}

TEST_F(LoginWindowHost, TheCalendarsEntryForTodayDressesTheWindow)
{
    const std::string dist = LOGON_TEST_DIST;
    // The calendar gets its own copy of the dist folder with res\logon, so the dist folder itself
    // stays undressed for the first case.
    CStagedCopy dressed(dist, "logon festival", {"res\\logon"});
    const std::string festive = dressed.Folder();
    ASSERT_TRUE(DressForFestival(dist, festive));
    struct Case {
        std::string folder;
        bool red;
    } cases[] = {{dist, false}, {festive, true}};
    for (const Case& c : cases) {
        // The window reads its skin and calendar from the working folder, so each case sets the
        // working folder before InitLoginWnd.
        SetCurrentDirectoryA(c.folder.c_str());
        ASSERT_NE(InitLoginWnd(&host_), nullptr);
        HWND window = LoginWindow();
        ASSERT_NE(window, nullptr);
        tagSkinSample sample = SampleSkin(window);
        EXPECT_EQ(sample.titleRed, c.red) << c.folder;
        EXPECT_EQ(sample.stripRed, c.red) << c.folder;
        FreeLoginWnd();
    }
    // The working folder goes back to the program folder that SetUp chose, for the tests that
    // follow.
    SetCurrentDirectoryA(ProgramFile("").c_str());
}

TEST_F(LoginWindowHost, TheWindowIsCentredOverTheApplicationsMainWindow)
{
    CWnd main;
    // A main window at (40, 30), 900 by 700, so its centre is at (490, 380).
    ASSERT_TRUE(main.SubclassWindow(
        CreateWindowExA(0, "STATIC", "main", WS_POPUP | WS_VISIBLE, 40, 30, 900, 700, nullptr, nullptr, nullptr, nullptr)));
    CWinApp::SetMainWnd(&main);
    SetCurrentDirectoryA(LOGON_TEST_DIST);  // the skin gives the window its size
    ASSERT_NE(InitLoginWnd(&host_), nullptr);
    // The main window is set only for the duration of InitLoginWnd, so later tests see none.
    CWinApp::SetMainWnd(nullptr);
    RECT login;
    GetWindowRect(LoginWindow(), &login);
    EXPECT_GT(login.right - login.left, 0);
    // The centre is compared within 1 pixel, since halving an odd width or height rounds down.
    EXPECT_NEAR((login.left + login.right) / 2, 40 + 450, 1);
    EXPECT_NEAR((login.top + login.bottom) / 2, 30 + 350, 1);
}

}  // namespace
