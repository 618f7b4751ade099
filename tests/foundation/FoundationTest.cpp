// Under Wine: the component loader against a DLL of ours, C-strings thrown
// across modules, and GBK text from literals and resource scripts.
#include "FailureLog.h"
#include "SampleComponent.h"
#include "TempldateHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Bare file name: ProgramFolderPath turns it into a full path, and the expected error texts below
// begin with it.
constexpr const char* kDll = "sample_component.dll";

// The test's own reference on the DLL keeps its object count readable while
// the loader frees and loads it.
class Loader : public ::testing::Test {
protected:
    // Loads the DLL by full path so the fixture can read its object counter directly. When an
    // ASSERT here fails, gtest skips the test body but still runs TearDown.
    void SetUp() override
    {
        char path[MAX_PATH];
        ASSERT_TRUE(ProgramFolderPath(kDll, path, sizeof(path)));
        module_ = LoadLibraryA(path);
        ASSERT_NE(module_, nullptr);
        // GetProcAddress yields a FARPROC, and the cast through void* gives it the export's real
        // signature: no arguments, returning LONG.
        count_ = reinterpret_cast<LONG (*)()>(reinterpret_cast<void*>(GetProcAddress(module_, "GetSampleObjectCount")));
        ASSERT_NE(count_, nullptr);
    }
    void TearDown() override { FreeLibrary(module_); }

    // Reads g_objects in the DLL, which changes only when a CSampleComponent is constructed or
    // destroyed.
    LONG Objects() const { return count_(); }

    HMODULE module_ = nullptr;
    LONG (*count_)() = nullptr;
};

// Fixes the defaults for the sample component, so most tests need no arguments. Each argument can
// be overridden to provoke one specific loader failure.
class CSampleHelper : public CTempldateHelper<ISampleComponent> {
public:
    explicit CSampleHelper(DWORD version = INTERFACE_VERSION, const char* dll = kDll,
                           const char* create = "CreateSampleComponent", const IID& iid = ISampleComponent::kId)
        : CTempldateHelper(iid, version, dll, create) {}
};

TEST_F(Loader, CreatesUsesAndReleasesTheComponent)
{
    CSampleHelper helper;
    ASSERT_TRUE(helper.CreateInstance()) << helper.GetErrorDescribe();
    // Answer is hard-coded to 42 in the component, so this proves the call reached the created
    // object.
    EXPECT_EQ(helper->Answer(), 42);
    EXPECT_EQ(Objects(), 1);
    EXPECT_STREQ(helper.GetErrorDescribe(), "");

    ASSERT_TRUE(helper.CreateInstance());  // the first component is released before the second
    EXPECT_EQ(Objects(), 1);

    // After closing, both the interface and the module handle are expected to be null and the
    // counter back at zero.
    EXPECT_TRUE(helper.CloseInstance());
    EXPECT_EQ(helper.GetInterface(), nullptr);
    EXPECT_EQ(helper.GetModule(), nullptr);
    EXPECT_EQ(Objects(), 0);
}

TEST_F(Loader, SecondaryInterfaceOfTheSameObject)
{
    // Asks the same factory for the counter interface. CSampleComponent implements both, so Count
    // reports the one object just made.
    CTempldateHelper<ISampleCounter> helper(ISampleCounter::kId, INTERFACE_VERSION, kDll, "CreateSampleComponent");
    ASSERT_TRUE(helper.CreateInstance());
    EXPECT_EQ(helper->Count(), 1);
    // QueryInterface must return the other interface of the same object, shown by Answer giving 42
    // without a second CreateInstance.
    auto* sample = static_cast<ISampleComponent*>(helper->QueryInterface(ISampleComponent::kId, INTERFACE_VERSION));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Answer(), 42);
}

TEST_F(Loader, RefusedVersionOrUnknownIdLeavesNoObject)
{
    // An id that neither sample interface declares.
    const GUID unknown{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
    CSampleHelper refused(PackVersion(1, 1, 2, 0));
    CSampleHelper stranger(INTERFACE_VERSION, kDll, "CreateSampleComponent", unknown);
    for (CSampleHelper* helper : {&refused, &stranger}) {
        EXPECT_FALSE(helper->CreateInstance());
        EXPECT_EQ(helper->GetInterface(), nullptr);
        // Both cases expect the same text, so the message does not tell a refused version from an
        // unknown id.
        EXPECT_STREQ(helper->GetErrorDescribe(), "sample_component.dll 组件创建函数 CreateSampleComponent 创建组件失败 ！");
        EXPECT_NE(helper->GetModule(), nullptr);  // stays loaded until the next close
    }
    EXPECT_EQ(Objects(), 0);
}

TEST_F(Loader, FailureTexts)
{
    CSampleHelper missingFile(INTERFACE_VERSION, "no_such_module.dll");
    EXPECT_FALSE(missingFile.CreateInstance());
    // 126 is the Win32 code for a module that cannot be found. No module is kept.
    EXPECT_STREQ(missingFile.GetErrorDescribe(), "no_such_module.dll 加载失败，错误代码：126 ！");
    EXPECT_EQ(missingFile.GetModule(), nullptr);

    CSampleHelper missingExport(INTERFACE_VERSION, kDll, "CreateNothing");
    EXPECT_FALSE(missingExport.CreateInstance());
    // 127 is the Win32 code for a missing export. The DLL itself did load, so its handle is kept.
    EXPECT_STREQ(missingExport.GetErrorDescribe(), "sample_component.dll 组件创建函数 CreateNothing 不存在，错误代码：127 ！");
    EXPECT_NE(missingExport.GetModule(), nullptr);

    // CreateUnruly throws a C-string. The helper is expected to report failure instead of letting
    // the exception escape.
    CSampleHelper unruly(INTERFACE_VERSION, kDll, "CreateUnruly");
    EXPECT_FALSE(unruly.CreateInstance());
    EXPECT_STREQ(unruly.GetErrorDescribe(), "sample_component.dll 组件创建函数 CreateUnruly 发生了异常错误 ！");

    // An empty DLL name fails without setting any error text.
    CSampleHelper unnamed(INTERFACE_VERSION, "");
    EXPECT_FALSE(unnamed.CreateInstance());
    EXPECT_STREQ(unnamed.GetErrorDescribe(), "");
}

TEST_F(Loader, LibraryIsLoadedByFullPathNotBySearchOrder)
{
    // A module of that name elsewhere on the search path must not be taken:
    // the current folder is changed to one where the DLL does not exist.
    char before[MAX_PATH];
    // Saved so the folder can be restored at the end. Otherwise later tests in the process would
    // run from C:\windows.
    GetCurrentDirectoryA(sizeof(before), before);
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\windows"));
    CSampleHelper helper;
    EXPECT_TRUE(helper.CreateInstance()) << helper.GetErrorDescribe();
    char loaded[MAX_PATH], expected[MAX_PATH];
    // Compares the path actually loaded with the program-folder path, ignoring case as Windows
    // paths do.
    GetModuleFileNameA(helper.GetModule(), loaded, sizeof(loaded));
    ProgramFolderPath(kDll, expected, sizeof(expected));
    EXPECT_STRCASEEQ(loaded, expected);
    SetCurrentDirectoryA(before);
}

TEST(SharedRuntime, CStringThrownInADllIsCaughtHere)
{
    char path[MAX_PATH];
    ASSERT_TRUE(ProgramFolderPath(kDll, path, sizeof(path)));
    HMODULE module = LoadLibraryA(path);
    ASSERT_NE(module, nullptr);
    auto raise = reinterpret_cast<void (*)()>(reinterpret_cast<void*>(GetProcAddress(module, "ThrowFromModule")));
    ASSERT_NE(raise, nullptr);
    // Stays empty if raise returns without throwing, which the EXPECT then reports.
    std::string caught;
    try {
        raise();
    } catch (const char* text) {
        caught = text;
    }
    EXPECT_EQ(caught, "数据包效验码错误");
    FreeLibrary(module);
}

// Written as escapes so the bytes do not depend on how the compiler reads this source. The tests
// below compare literals and resource text against them.
const char kLobbyGbk[] = "\xD3\xCE\xCF\xB7\xB4\xF3\xCC\xFC";  // 游戏大厅
const char kTipGbk[] = "\xCE\xC2\xDC\xB0\xCC\xE1\xCA\xBE";    // 温馨提示

TEST(Text, LiteralsAreGbkAndTheCodePageIs936)
{
    // 936 is the GBK code page, which the A-suffixed calls here use to convert text.
    EXPECT_EQ(GetACP(), 936u);
    // Passes only if the compiler stored this source literal as the same GBK bytes as the escaped
    // array.
    EXPECT_STREQ("游戏大厅", kLobbyGbk);
}

// Returning FALSE for every message leaves all handling to the default dialog code.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(Text, DialogTemplateTextComesBackAsGbk)
{
    char path[MAX_PATH];
    ASSERT_TRUE(ProgramFolderPath(kDll, path, sizeof(path)));
    HMODULE module = LoadLibraryA(path);
    ASSERT_NE(module, nullptr);
    // Built modeless and without a parent, so its caption and control text can be read straight
    // away.
    HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(IDD_SAMPLE), nullptr, PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr) << GetLastError();
    // Zeroed so the comparison sees an empty string if GetWindowTextA writes nothing.
    char text[64] = {};
    GetWindowTextA(dialog, text, sizeof(text));
    EXPECT_STREQ(text, kTipGbk);
    GetDlgItemTextA(dialog, IDC_SAMPLE_TEXT, text, sizeof(text));
    EXPECT_STREQ(text, kLobbyGbk);
    DestroyWindow(dialog);
    FreeLibrary(module);
}

TEST(FailureLog, LinesAreAppendedInTheDocumentsFolder)
{
    char folder[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder), S_OK);
    std::string path = std::string(folder) + "\\trgame Files\\trgame.log";
    // The tick count makes this line unique per run, so finding it at the end proves it was
    // appended now.
    std::string first = "首行#" + std::to_string(GetTickCount()) + "\n";
    std::string second = "second line\r\n";
    ASSERT_TRUE(AppendFailureLog(first.c_str()));
    ASSERT_TRUE(AppendFailureLog(second.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(content.size(), first.size() + second.size());
    // Only the tail is compared, since the log keeps lines from earlier runs. Reading in binary
    // mode shows the CRLF is written unchanged.
    EXPECT_EQ(content.substr(content.size() - first.size() - second.size()), first + second);
    // A null line is refused with false.
    EXPECT_FALSE(AppendFailureLog(nullptr));
}

}  // namespace
