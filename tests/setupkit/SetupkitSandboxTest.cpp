// setupkit.exe end to end, inside a throw-away Wine prefix that reaches
// nothing of the machine (tests/uninstall/sandbox.sh makes it; this program
// runs there from C:\sandbox beside the installers under test). The wizard
// is driven as a user would: its commands, its folder box, clicks on its
// check boxes, its message dialog answered. The real installer's payload is
// compared with the staged folder's listing and then removed again by the
// uninstaller it installed; a test build with a small payload of stand-in
// programs shows what the finish starts for every combination of boxes.
#include "InstallNames.h"
#include "ProcessWindow.h"
#include "SandboxState.h"
#include "UninstallerRun.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <tlhelp32.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const char kSandbox[] = "C:\\sandbox\\";
const char kFrameClass[] = "_tr_Init_tool_frame";
const char kRecorder[] = "C:\\sandbox\\update_recorder.exe";
const char kPortal[] = "C:\\sandbox\\portal.exe";
const char kPortalAddress[] = "http://www.taloria.example/";
// The wizard's commands and its dialog's buttons.
constexpr int kInstall = 1127, kFinish = 1128, kAccept = 1129, kFolderEdit = 1132;
constexpr int kDialogClose = 1224, kDialogConfirm = 1225, kDialogCancel = 1226;
// Strings of setupkit.
const char kQuitQuestion[] = "您确定要退出澄岚世界安装过程？";
const char kCannotCreate[] = "无法创建指定目录，请重试";
const char kLobbyRunning[] = "请关闭澄岚世界游戏大厅，再进行安装！";
const char kCopyFailed[] = "抱歉，安装文件复制失败，请重新下载安装程序！";
// Where the check boxes stand (a point inside each).
const POINT kDesktopBox{34, 199}, kStartMenuBox{34, 234}, kQuickLaunchBox{34, 269};
const POINT kStartLobbyBox{54, 130}, kVisitPortalBox{54, 167};

std::string Md5OfFile(const std::string& path)
{
    std::string bytes = ReadWholeFile(path);
    HCRYPTPROV provider = 0;
    HCRYPTHASH hash = 0;
    std::string text;
    if (CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) &&
        CryptCreateHash(provider, CALG_MD5, 0, 0, &hash) &&
        CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size()), 0)) {
        BYTE digest[16];
        DWORD size = sizeof(digest);
        if (CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0))
            for (BYTE b : digest) {
                char hex[3];
                wsprintfA(hex, "%02x", b);
                text += hex;
            }
    }
    if (hash != 0) CryptDestroyHash(hash);
    if (provider != 0) CryptReleaseContext(provider, 0);
    return text;
}

struct tagListed {
    std::string md5;
    unsigned long size;
    std::string path;
};

std::vector<tagListed> PayloadListing()
{
    std::vector<tagListed> listed;
    std::istringstream lines(ReadWholeFile(std::string(kSandbox) + "payload.zip.list"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        tagListed item;
        fields >> item.md5 >> item.size;
        std::getline(fields >> std::ws, item.path);
        if (!item.path.empty()) listed.push_back(item);
    }
    return listed;
}

// A value's bytes as stored, with its type; type 0 when missing.
std::string RawValue(HKEY root, const std::string& key, const std::string& name, DWORD* type)
{
    *type = 0;
    BYTE data[2048];
    DWORD size = sizeof(data);
    if (RegGetValueA(root, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, type, data, &size) != ERROR_SUCCESS)
        return "";
    return std::string(reinterpret_cast<char*>(data), size);
}

// A REG_SZ value stored with its terminating zero, without it.
std::string TerminatedString(HKEY root, const std::string& key, const std::string& name)
{
    DWORD type = 0;
    std::string raw = RawValue(root, key, name, &type);
    if (type != REG_SZ || raw.empty() || raw.back() != '\0') return "<not a terminated REG_SZ>";
    return raw.substr(0, raw.size() - 1);
}

struct tagLink {
    std::string target, description, workingFolder;
};

tagLink ResolveLink(const std::string& path)
{
    tagLink link;
    IShellLinkA* shell = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&shell))))
        return {"<no shell link>", "", ""};
    IPersistFile* file = nullptr;
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    if (SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(wide, STGM_READ))) {
        char text[MAX_PATH * 2] = "";
        shell->GetPath(text, sizeof(text), nullptr, SLGP_RAWPATH);
        link.target = text;
        text[0] = '\0';
        shell->GetDescription(text, sizeof(text));
        link.description = text;
        text[0] = '\0';
        shell->GetWorkingDirectory(text, sizeof(text));
        link.workingFolder = text;
    } else {
        link.target = "<unreadable>";
    }
    if (file != nullptr) file->Release();
    shell->Release();
    return link;
}

// One run of an installer and its wizard.
class CWizardRun : public CUninstallerRun {
public:
    explicit CWizardRun(const std::string& program) : CUninstallerRun(program)
    {
        WaitUntil([&] {
            m_hFrame = FindProcessWindow(ProcessId(), kFrameClass);
            return m_hFrame != nullptr && IsWindowVisible(m_hFrame);
        }, 60000);
    }
    HWND Frame() const { return m_hFrame; }
    // A command that opens no dialog, handled when this returns.
    bool Command(int id) const { return Send(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // A command (or close request) that opens the wizard's dialog: posted,
    // and the dialog is answered with AnswerDialog.
    void CommandAsking(int id) const { PostMessageA(m_hFrame, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    void CloseAsking() const { PostMessageA(m_hFrame, WM_CLOSE, 0, 0); }
    void Click(POINT at) const
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        Send(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    // Handled once the wizard answers a sent message.
    bool Settle() const { return Send(WM_NULL, 0, 0); }
    bool Send(UINT msg, WPARAM wParam, LPARAM lParam) const
    {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(m_hFrame, msg, wParam, lParam, SMTO_NORMAL, 30000, &result) != 0;
    }
    // True when WM_CLOSE was handled without a question (the copying page).
    bool CloseWithoutQuestion() const
    {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(m_hFrame, WM_CLOSE, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
    }
    void SetFolder(const std::string& folder) const
    {
        SendMessageA(GetDlgItem(m_hFrame, kFolderEdit), WM_SETTEXT, 0, LPARAM(folder.c_str()));
    }
    bool OnLicencePage() const
    {
        Settle();
        HWND child = GetWindow(m_hFrame, GW_CHILD);
        for (; child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[64] = {};
            GetClassNameA(child, name, sizeof(name));
            if (lstrcmpiA(name, "RichEdit20A") == 0) return IsWindowVisible(child);
        }
        return false;
    }
    bool OnOptionsPage() const
    {
        Settle();
        return IsWindowVisible(GetDlgItem(m_hFrame, kFolderEdit)) != FALSE;
    }
    // Waits until the files are copied and the finishing steps are done:
    // the uninstall entry's last value is written just before the finish page.
    bool WaitForFinishPage() const
    {
        bool entry = WaitUntil([] {
            DWORD type = 0;
            RawValue(HKEY_LOCAL_MACHINE, kUninstallEntryKey, kHelpTelephoneValue, &type);
            return type != 0;
        }, 120000);
        return entry && Settle();
    }

private:
    HWND m_hFrame = nullptr;
};

// The programs of the sandbox named `name` that still run.
bool Running(const char* name)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    bool running = false;
    for (BOOL more = Process32First(snapshot, &entry); more && !running; more = Process32Next(snapshot, &entry))
        running = lstrcmpiA(entry.szExeFile, name) == 0;
    CloseHandle(snapshot);
    return running;
}

class SetupkitSandbox : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CoInitialize(nullptr);
        // The portal opens through the prefix's http handler, a recorder.
        CopyFileA(kRecorder, kPortal, FALSE);
        std::string command = std::string("\"") + kPortal + "\" \"%1\"";
        HKEY key = nullptr;
        RegDeleteTreeA(HKEY_CLASSES_ROOT, "http\\shell\\open\\ddeexec");
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                           DWORD(command.size() + 1));
            RegCloseKey(key);
        }
    }
    void SetUp() override
    {
        ASSERT_EQ(GetLogicalDrives(), DWORD(1) << 2) << "refusing: drives other than C: are mapped";
        m_desktop = ShellFolder(CSIDL_DESKTOPDIRECTORY);
        m_programs = ShellFolder(CSIDL_PROGRAMS);
        m_quickLaunch = ShellFolder(CSIDL_APPDATA) + "\\Microsoft\\Internet EXPlorer\\Quick Launch";
        ASSERT_FALSE(m_desktop.empty() || m_programs.empty());
    }

    // Accepts the licence, sets the folder and starts the copy.
    static void StartCopying(CWizardRun& run, const std::string& folder)
    {
        run.Command(kAccept);
        ASSERT_TRUE(run.OnOptionsPage());
        run.SetFolder(folder);
        run.Command(kInstall);
    }

    std::string m_desktop, m_programs, m_quickLaunch;
};

TEST_F(SetupkitSandbox, InstallsThePayloadAndItsUninstallerRemovesIt)
{
    const std::string folder = "C:\\Program Files\\trgame\\";
    // What lives beside the install, compared before and after.
    ASSERT_TRUE(WriteWholeFile("C:\\Program Files\\trgame2\\save.dat", "saved game"));
    ASSERT_TRUE(WriteWholeFile(m_desktop + "\\other.lnk", "other shortcut"));
    ASSERT_TRUE(SetStringValue(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\OtherGame", kDisplayNameValue, "x"));
    ASSERT_TRUE(SetStringValue(HKEY_CURRENT_USER, std::string(kTaloriaKey) + "\\gamehub\\GlobalOption", "Boss", "1"));
    auto around = [&] {
        tagStateMap state;
        for (const auto& [key, value] : TreeState("C:\\Program Files\\trgame2")) state["sibling:" + key] = value;
        for (const auto& [key, value] : TreeState(m_desktop)) state["desktop:" + key] = value;
        for (const auto& [key, value] : KeyState(HKEY_LOCAL_MACHINE, kUninstallKey)) state["uninstall:" + key] = value;
        for (const auto& [key, value] : KeyState(HKEY_CURRENT_USER, kTaloriaKey)) state["taloria:" + key] = value;
        Drop(state, "desktop:" + std::string(kDesktopShortcut).substr(1));
        Drop(state, "uninstall:\\" + std::string(kUninstallEntryName));
        Drop(state, "taloria:\\" + std::string(kGamePlazaName));
        return state;
    };
    const tagStateMap before = around();
    DeleteFileA((std::string(kSandbox) + "initial.log").c_str());

    CWizardRun run(std::string(kSandbox) + "setupkit.exe");
    ASSERT_NE(run.Frame(), nullptr);
    // The close request asks on the first two pages; declining keeps the page.
    ASSERT_TRUE(run.OnLicencePage());
    run.CloseAsking();
    EXPECT_EQ(run.AnswerDialog(kDialogCancel), kQuitQuestion);
    EXPECT_TRUE(run.OnLicencePage());
    run.Command(kAccept);
    ASSERT_TRUE(run.OnOptionsPage());
    run.CloseAsking();
    EXPECT_EQ(run.AnswerDialog(kDialogClose), kQuitQuestion);
    EXPECT_TRUE(run.OnOptionsPage());

    // Refusals: a relative folder; a running lobby.
    run.SetFolder("Games\\trgame");
    run.CommandAsking(kInstall);
    EXPECT_EQ(run.AnswerDialog(kDialogConfirm), kCannotCreate);
    EXPECT_TRUE(run.OnOptionsPage());
    EXPECT_FALSE(PathExists("C:\\sandbox\\Games"));
    WNDCLASSA lobbyClass{};
    lobbyClass.lpfnWndProc = DefWindowProcA;
    lobbyClass.hInstance = GetModuleHandleA(nullptr);
    lobbyClass.lpszClassName = kLobbyWindowClass;
    ASSERT_NE(RegisterClassA(&lobbyClass), 0);
    HWND lobby = CreateWindowExA(0, kLobbyWindowClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                 lobbyClass.hInstance, nullptr);
    run.SetFolder("C:\\Program Files\\trgame");
    run.CommandAsking(kInstall);
    EXPECT_EQ(run.AnswerDialog(kDialogConfirm), kLobbyRunning);
    EXPECT_TRUE(run.OnOptionsPage());
    DestroyWindow(lobby);
    UnregisterClassA(kLobbyWindowClass, lobbyClass.hInstance);

    // The copy: the close request does nothing meanwhile.
    ASSERT_TRUE(run.Command(kInstall));
    EXPECT_TRUE(run.CloseWithoutQuestion());
    ASSERT_TRUE(run.WaitForFinishPage());
    // On the finish page the close request finishes; the portal and the lobby
    // stay closed (the real lobby would wait at its login window and hold its
    // folder against the removal below).
    run.Click(kVisitPortalBox);
    run.Click(kStartLobbyBox);
    run.CloseAsking();
    ASSERT_TRUE(run.Ended());

    // Every file of the payload, byte for byte.
    std::vector<tagListed> listed = PayloadListing();
    ASSERT_GT(listed.size(), 10u);
    unsigned long long total = 0;
    for (const tagListed& item : listed) {
        SCOPED_TRACE(item.path);
        EXPECT_EQ(Md5OfFile(folder + item.path), item.md5);
        total += item.size;
    }
    EXPECT_TRUE(PathExists(folder + "verinfo.ini"));
    EXPECT_FALSE(PathExists(folder + "setupkit.exe"));

    // The registry: every REG_SZ terminated.
    EXPECT_EQ(TerminatedString(HKEY_CURRENT_USER, kGamePlazaKey, kInstallPathValue), folder);
    const std::pair<const char*, std::string> values[] = {
        {kInstallLocationValue, folder},
        {kDisplayIconValue, folder + kUninstallProgram},
        {kUninstallStringValue, folder + kUninstallProgram},
        {kDisplayVersionValue, "2.0.2.5"},
        {kDisplayNameValue, kDisplayName},
        {kUrlInfoAboutValue, kPortalAddress},
    };
    for (const auto& [name, expected] : values) EXPECT_EQ(TerminatedString(HKEY_LOCAL_MACHINE, kUninstallEntryKey, name), expected) << name;
    for (const char* name : {kPublisherValue, kHelpTelephoneValue})
        EXPECT_NE(TerminatedString(HKEY_LOCAL_MACHINE, kUninstallEntryKey, name), "<not a terminated REG_SZ>") << name;
    DWORD type = 0;
    std::string size = RawValue(HKEY_LOCAL_MACHINE, kUninstallEntryKey, kEstimatedSizeValue, &type);
    ASSERT_EQ(type, DWORD(REG_DWORD));
    ASSERT_EQ(size.size(), 4u);
    DWORD estimated = *reinterpret_cast<const DWORD*>(size.data());
    EXPECT_EQ(estimated, DWORD((listed.size() * 1024 + total) / 1024));
    // The compatibility key is never created: its absence is logged.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kCompatibilityPersistedKey));
    EXPECT_EQ(ReadWholeFile(std::string(kSandbox) + "initial.log"),
              std::string(kCompatibilityPersistedKey) + "#2#line:311\r\n");

    // The shortcuts, read back through the shell link object; the quick-launch
    // folder of a fresh prefix is missing, so that one is skipped.
    const struct {
        std::string file;
        tagLink link;
    } shortcuts[] = {
        {m_desktop + kDesktopShortcut, {folder + kLobbyProgram, kDisplayName, folder}},
        {m_programs + kStartMenuFolder + kStartMenuLobbyShortcut, {folder + kLobbyProgram, "位置: " + folder, ""}},
        {m_programs + kStartMenuFolder + kStartMenuUninstallShortcut,
         {folder + kUninstallProgram, "位置: " + folder, ""}},
    };
    for (const auto& shortcut : shortcuts) {
        SCOPED_TRACE(shortcut.file);
        tagLink link = ResolveLink(shortcut.file);
        EXPECT_EQ(link.target, shortcut.link.target);
        EXPECT_EQ(link.description, shortcut.link.description);
        EXPECT_EQ(link.workingFolder, shortcut.link.workingFolder);
    }
    EXPECT_FALSE(PathExists(m_quickLaunch));

    // The uninstaller it installed. The lobby is not built yet: a stand-in
    // takes its place, so that the folder holds our install.
    if (!PathExists(folder + kLobbyProgram)) ASSERT_TRUE(CopyFileA(kRecorder, (folder + kLobbyProgram).c_str(), TRUE));
    tagStateMap installed = TreeState(folder.substr(0, folder.size() - 1));
    {
        CUninstallerRun cancel(folder + kUninstallProgram);
        ASSERT_TRUE(cancel.Started());
        EXPECT_FALSE(cancel.Answer(kQuestionCaption, IDCANCEL).empty());
        EXPECT_TRUE(cancel.Ended());
    }
    ASSERT_NE(RegisterClassA(&lobbyClass), 0);
    lobby = CreateWindowExA(0, kLobbyWindowClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                            lobbyClass.hInstance, nullptr);
    {
        CUninstallerRun refused(folder + kUninstallProgram);
        ASSERT_TRUE(refused.Started());
        EXPECT_FALSE(refused.Answer(kQuestionCaption, IDOK).empty());
        EXPECT_EQ(refused.Answer(kQuestionCaption, IDOK), kLobbyRefusal);
        EXPECT_TRUE(refused.Ended());
    }
    DestroyWindow(lobby);
    UnregisterClassA(kLobbyWindowClass, lobbyClass.hInstance);
    EXPECT_EQ(TreeState(folder.substr(0, folder.size() - 1)), installed);

    {
        CUninstallerRun removal(folder + kUninstallProgram);
        ASSERT_TRUE(removal.Started());
        EXPECT_FALSE(removal.Answer(kQuestionCaption, IDOK).empty());
        ASSERT_TRUE(removal.Ended());
    }
    EXPECT_TRUE(WaitUntil([&] { return !PathExists(folder) && !PathExists(TempBatch()); }, 120000))
        << "the batch file did not remove the install folder";
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntryKey));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kGamePlazaKey));
    for (const auto& shortcut : shortcuts) EXPECT_FALSE(PathExists(shortcut.file)) << shortcut.file;
    EXPECT_FALSE(PathExists(m_programs + kStartMenuFolder));
    EXPECT_EQ(around(), before);
}

// The test build's payload: gamehub.exe, welcome.exe and uninstall.exe are
// recorders, Flash.ocx records its registration.
class SetupkitFinish : public SetupkitSandbox {
protected:
    // Installs into `folder` with the boxes as given, finishes, and waits
    // until what the finish started has ended.
    void InstallAndFinish(const std::string& folder, bool desktop, bool startLobby, bool visitPortal)
    {
        CWizardRun run(std::string(kSandbox) + "setupkit_probe.exe");
        ASSERT_NE(run.Frame(), nullptr);
        run.Command(kAccept);
        ASSERT_TRUE(run.OnOptionsPage());
        if (!desktop) run.Click(kDesktopBox);
        run.Click(kStartMenuBox);
        run.Click(kQuickLaunchBox);
        run.SetFolder(folder);
        run.Command(kInstall);
        ASSERT_TRUE(run.WaitForFinishPage());
        if (!startLobby) run.Click(kStartLobbyBox);
        if (!visitPortal) run.Click(kVisitPortalBox);
        run.CommandAsking(kFinish);
        ASSERT_TRUE(run.Ended());
        EXPECT_TRUE(WaitUntil([] { return !Running("gamehub.exe") && !Running("welcome.exe") && !Running("portal.exe"); },
                              30000));
    }
};

TEST_F(SetupkitFinish, EveryCombinationOfBoxesStartsWhatItShould)
{
    for (int bits = 0; bits < 8; ++bits) {
        const bool desktop = bits & 1, startLobby = bits & 2, visitPortal = bits & 4;
        SCOPED_TRACE("desktop " + std::to_string(desktop) + ", lobby " + std::to_string(startLobby) + ", portal " +
                     std::to_string(visitPortal));
        const std::string folder = "C:\\Probe\\" + std::to_string(bits) + "\\trgame\\";
        DeleteFileA((m_desktop + kDesktopShortcut).c_str());
        DeleteFileA((std::string(kPortal) + ".args").c_str());
        DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallEntryKey);
        InstallAndFinish(folder, desktop, startLobby, visitPortal);

        EXPECT_EQ(PathExists(m_desktop + kDesktopShortcut), desktop);
        EXPECT_FALSE(PathExists(m_programs + kStartMenuFolder + kStartMenuLobbyShortcut));
        EXPECT_EQ(ReadWholeFile(folder + "Flash.ocx.args"), "DllRegisterServer\r\n");
        const std::string lobby = '"' + folder + kLobbyProgram + "\"\r\n";
        EXPECT_EQ(ReadWholeFile(folder + "gamehub.exe.args"), startLobby ? lobby : "<unreadable>");
        std::string portal = ReadWholeFile(std::string(kPortal) + ".args");
        if (visitPortal) EXPECT_NE(portal.find(kPortalAddress), std::string::npos) << portal;
        else EXPECT_EQ(portal, "<unreadable>");
        const bool welcome = desktop && !startLobby && !visitPortal;
        const std::string tip = '"' + folder + kWelcomeProgram + "\" [" + kDesktopShortcutCaption + "]\r\n";
        EXPECT_EQ(ReadWholeFile(folder + "welcome.exe.args"), welcome ? tip : "<unreadable>");
    }
}

// The folder rule judges the folder a typed path names, and only that
// folder's normal form is used and written: "<folder>\trgame\..\" names a
// folder that holds files, which therefore gets trgame below it, or, where
// trgame cannot be made there, is refused with the rule's message; nothing
// lands in the folder itself.
TEST_F(SetupkitFinish, ATypedFolderIsTakenInItsNormalForm)
{
    ASSERT_TRUE(WriteWholeFile("C:\\Projects\\notes.txt", "the user's own"));
    ASSERT_TRUE(WriteWholeFile("C:\\Projects\\trgame", "a file where the folder would go"));
    ASSERT_TRUE(WriteWholeFile("C:\\Other\\notes.txt", "the user's own"));
    ASSERT_TRUE(CreateDirectoryA("C:\\Empty", nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    const tagStateMap projects = TreeState("C:\\Projects"), other = TreeState("C:\\Other");
    {
        CWizardRun run(std::string(kSandbox) + "setupkit_probe.exe");
        ASSERT_NE(run.Frame(), nullptr);
        run.Command(kAccept);
        ASSERT_TRUE(run.OnOptionsPage());
        run.SetFolder("C:\\Projects\\trgame\\..\\");
        run.CommandAsking(kInstall);
        EXPECT_EQ(run.AnswerDialog(kDialogConfirm), kCannotCreate);
        EXPECT_TRUE(run.OnOptionsPage());
        run.CloseAsking();
        EXPECT_EQ(run.AnswerDialog(kDialogConfirm), kQuitQuestion);
        ASSERT_TRUE(run.Ended());
    }
    EXPECT_EQ(TreeState("C:\\Projects"), projects);

    const struct {
        const char* typed;
        const char* folder;
    } cases[] = {
        {"C:\\Other\\trgame\\..\\", "C:\\Other\\trgame\\"},
        {"C:\\Empty\\trgame\\.\\", "C:\\Empty\\trgame\\"},
        {"c:/Empty/./Deep. /", "C:\\Empty\\Deep\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallEntryKey);
        InstallAndFinish(c.typed, false, false, false);
        EXPECT_EQ(TerminatedString(HKEY_LOCAL_MACHINE, kUninstallEntryKey, kInstallLocationValue), c.folder);
        EXPECT_EQ(TerminatedString(HKEY_CURRENT_USER, kGamePlazaKey, kInstallPathValue), c.folder);
        EXPECT_TRUE(PathExists(std::string(c.folder) + kLobbyProgram));
    }
    EXPECT_EQ(TreeState("C:\\Other"), [&] {
        tagStateMap expected = other;
        for (const auto& [path, what] : TreeState("C:\\Other\\trgame")) expected["trgame" + (path.empty() ? "" : "\\" + path)] = what;
        return expected;
    }());
    EXPECT_FALSE(PathExists("C:\\Other\\gamehub.exe"));
    EXPECT_FALSE(PathExists("C:\\Empty\\gamehub.exe"));
}

TEST_F(SetupkitFinish, ADamagedPayloadEndsInTheFailureDialogWithNothingStarted)
{
    const std::string folder = "C:\\Damaged\\trgame\\";
    DeleteFileA((m_desktop + kDesktopShortcut).c_str());
    DeleteFileA((std::string(kPortal) + ".args").c_str());
    DeleteKeyTree(HKEY_CURRENT_USER, kGamePlazaKey);
    CWizardRun run(std::string(kSandbox) + "setupkit_damaged.exe");
    ASSERT_NE(run.Frame(), nullptr);
    StartCopying(run, folder);
    EXPECT_EQ(run.AnswerDialog(kDialogConfirm), kCopyFailed);
    ASSERT_TRUE(run.Ended());
    // Only the uninstall entry, so that what was copied can be removed.
    EXPECT_EQ(TerminatedString(HKEY_LOCAL_MACHINE, kUninstallEntryKey, kInstallLocationValue), folder);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kGamePlazaKey));
    EXPECT_FALSE(PathExists(m_desktop + kDesktopShortcut));
    EXPECT_FALSE(PathExists(std::string(kPortal) + ".args"));
    EXPECT_EQ(TreeState("C:\\Damaged\\trgame"), (tagStateMap{{"", "<folder>"}}));
}

TEST_F(SetupkitFinish, ALockedTargetEndsInTheFailureDialogWithNothingStarted)
{
    const std::string folder = "C:\\Locked\\trgame\\";
    ASSERT_TRUE(WriteWholeFile(folder + kLobbyProgram, "in use"));
    HANDLE locked = CreateFileA((folder + kLobbyProgram).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    DeleteFileA((m_desktop + kDesktopShortcut).c_str());
    DeleteFileA((std::string(kPortal) + ".args").c_str());
    DeleteKeyTree(HKEY_CURRENT_USER, kGamePlazaKey);
    CWizardRun run(std::string(kSandbox) + "setupkit_probe.exe");
    ASSERT_NE(run.Frame(), nullptr);
    StartCopying(run, folder);
    EXPECT_EQ(run.AnswerDialog(kDialogConfirm), kCopyFailed);
    ASSERT_TRUE(run.Ended());
    CloseHandle(locked);
    EXPECT_EQ(ReadWholeFile(folder + kLobbyProgram), "in use");
    EXPECT_TRUE(PathExists(folder + kWelcomeProgram)) << "the other items were still copied";
    EXPECT_FALSE(PathExists(folder + "Flash.ocx.args"));
    EXPECT_FALSE(PathExists(folder + "welcome.exe.args"));
    EXPECT_FALSE(PathExists(std::string(kPortal) + ".args"));
    EXPECT_FALSE(PathExists(m_desktop + kDesktopShortcut));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kGamePlazaKey));
    EXPECT_EQ(TerminatedString(HKEY_LOCAL_MACHINE, kUninstallEntryKey, kInstallLocationValue), folder);
}

}  // namespace
