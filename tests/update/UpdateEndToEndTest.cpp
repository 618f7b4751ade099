// update.exe end to end under Wine against the platform peer (see
// UpdateEndToEnd.h): the whole update, each misbehaviour of the server with
// the sources asked in the Parts' order as the peer recorded them, a stall
// cut off by terminating the updater, a target held open, and the start's
// refusals.
#include "UpdateEndToEnd.h"
#include "MD5Checksum.h"

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>

using namespace e2e;

namespace {

// The release folder by its Windows path under Wine, used by Released() and for copying the list
// and the served files; the peer is pointed at kReleaseHost instead, because it resolves paths on
// the host side.
const std::string kRelease = UPDATE_RELEASE;          // as Wine sees it
const std::string kReleaseHost = UPDATE_RELEASE_HOST;  // as the peer sees it
const std::string kBin = UPDATE_BIN;

// One connection is shared by every test: the function-local statics connect on the first call
// only. If that connect fails, every later call returns "error no peer", so each ASSERT_EQ against
// "ok" fails rather than hanging.
std::string Control(const std::string& line)
{
    static CPeerControl peer;
    static bool connected = peer.Connect(PeerPort("HUB_PEER_CONTROL"));
    return connected ? peer.Command(line) : "error no peer";
}

// The updater appends to one failure log under the user's Documents folder; Run() reads only what
// a run added past the earlier size.
std::string FailureLogPath()
{
    char documents[MAX_PATH];
    SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
    return std::string(documents) + "\\trgame Files\\trgame.log";
}

// What one Run() gathers after the updater has ended or been terminated, read by the tests'
// expectations.
struct tagRun {
    bool ended = false;
    DWORD exitCode = 0;
    std::vector<std::string> boxes;
    std::vector<std::string> requests;  // "HOST /path"
    std::string log;                     // failure log lines written by the run
};

class UpdaterEndToEnd : public ::testing::Test {
protected:
    // Winsock must be started before the first Control() call, because the peer connection it
    // makes uses sockets.
    static void SetUpTestSuite()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        ASSERT_EQ(Control("update reset"), "ok");
        // Two loopback addresses of this run on port 80 (the address fields
        // carry no port), and a second port for the second host name.
        for (int attempt = 0; attempt < 20 && s_Address2.empty(); ++attempt) {
            unsigned pick = (GetCurrentProcessId() * 7 + GetTickCount() + attempt * 13) % 250;
            std::string a = "127.0." + std::to_string(100 + pick % 100) + "." + std::to_string(2 + pick);
            std::string b = "127.0." + std::to_string(100 + pick % 100) + "." + std::to_string(3 + pick);
            if (Control("update listen " + a + " 80").rfind("ok", 0) == 0 &&
                Control("update listen " + b + " 80").rfind("ok", 0) == 0)
                s_Address1 = a, s_Address2 = b;
        }
        ASSERT_FALSE(s_Address2.empty()) << "no loopback address took port 80";
        // Port 0 lets the peer choose a free port, which it returns after "ok "; substr(3) below
        // takes just that number.
        std::string second = Control("update listen 127.0.0.1 0");
        ASSERT_EQ(second.rfind("ok ", 0), 0u) << second;
        // The first host name uses the peer's fixed HTTP port, and the second uses the port chosen
        // above, so the two names reach different listeners.
        s_Host1 = "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_HTTP"));
        s_Host2 = "127.0.0.1:" + second.substr(3);
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        // The root folder name has a space and the process id, so paths with spaces are exercised
        // and parallel runs do not share a folder.
        s_Root = std::string(temp) + "update e2e " + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(s_Root.c_str(), nullptr);
        // The prefix's http handler records what it is asked to open.
        std::string portal = s_Root + "portal.exe";
        // The recorder copied as portal.exe writes the arguments it was started with to
        // portal.exe.args, which Portal() polls.
        ASSERT_TRUE(CopyFileA((kBin + "\\update_recorder.exe").c_str(), portal.c_str(), FALSE));
        // (Wine reads the class from HKEY_CLASSES_ROOT; the old handler comes back afterwards.)
        std::string command = "\"" + portal + "\" \"%1\"";
        HKEY key;
        // The key is opened for reading as well as writing, because the current default value is
        // saved before it is overwritten.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kHandler, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        char old[1024] = "";
        DWORD size = sizeof(old);
        // If no default value exists, s_OldHandler stays empty, and teardown writes back an empty
        // string.
        if (RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS)
            s_OldHandler = old;
        // REG_SZ data must include its terminating NUL, hence size + 1.
        RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()), DWORD(command.size() + 1));
        RegCloseKey(key);
    }
    static void TearDownTestSuite()
    {
        // The handler is put back before the tree is removed, so the prefix no longer points at
        // the deleted portal.exe.
        HKEY key;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kHandler, 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
            RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(s_OldHandler.c_str()),
                           DWORD(s_OldHandler.size() + 1));
            RegCloseKey(key);
        }
        RemoveTree(s_Root);
    }

    // The portal page the http handler was asked to open: its whole line,
    // once the handler has written it ("" if none came within a minute; the
    // handler starts after the updater asked for it, and may have made its
    // file without writing it yet).
    static std::string Portal()
    {
        std::string args;
        // The loop makes 1200 polls of 50 ms, one minute in all; it returns only a line ending in
        // CRLF, so a file the handler has created but not finished is not taken.
        for (int i = 0; i < 1200; ++i) {
            args = ReadFile(s_Root + "portal.exe.args");
            if (args.size() >= 2 && args.compare(args.size() - 2, 2, "\r\n") == 0) return args;
            Sleep(50);
        }
        return "";
    }

    // The loop tests call SetUp() again for each case, so every case starts with a reset peer, a
    // fresh install and no portal record.
    void SetUp() override
    {
        // The reset clears the peer's scenarios and recorded requests from the earlier test, and
        // Requests() then lists only this test's.
        ASSERT_EQ(Control("update reset"), "ok");
        ASSERT_EQ(Control("update folder " + kReleaseHost), "ok");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Each test gets its own folder named after it, for example "install TheWholeUpdate\",
        // also with a space in its path.
        m_Folder = s_Root + "install " + info->name() + "\\";
        MakeInstall(m_Folder);
        // The portal record is deleted so that a later Portal() cannot return a line a previous
        // test left.
        DeleteFileA((s_Root + "portal.exe.args").c_str());
    }

    // The installed client before the update: old files, the update list
    // the lobby wrote, the server addresses of this run.
    void MakeInstall(const std::string& folder, const std::string& host1 = "")
    {
        RemoveTree(folder);
        CreateDirectoryA(folder.c_str(), nullptr);
        CreateDirectoryA((folder + "script").c_str(), nullptr);
        CreateDirectoryA((folder + "res").c_str(), nullptr);
        // The updater runs from the install folder, as the lobby starts it, and not from the build
        // folder.
        ASSERT_TRUE(CopyFileA((kBin + "\\update.exe").c_str(), (folder + "update.exe").c_str(), FALSE));
        std::string lobby = ReadFile(kBin + "\\update_recorder.exe");
        // The lobby is the recorder with "old" appended: it still runs and writes
        // gamehub.exe.args, yet differs from the release, and tests check its last three bytes to
        // see that it was not replaced.
        ASSERT_TRUE(WriteFile(folder + "gamehub.exe", lobby + "old"));
        WriteFile(folder + "citywry.dat", "old city data");
        WriteFile(folder + "script\\socket.lua", "-- old");
        // The list comes from the release, so the install asks for exactly the files the peer
        // serves.
        WriteFile(folder + "update.dat", ReadFile(kRelease + "\\update.dat"));
        // host1 can be overridden, so ARefusedConnectionTakesTheSecondaryAddress can give a first
        // host name that refuses.
        WriteNexus(folder, host1.empty() ? s_Host1 : host1);
    }

    static DWORD Address(const std::string& dotted)
    {
        unsigned a, b, c, d;
        std::sscanf(dotted.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
        return a | (b << 8) | (c << 16) | (d << 24);
    }

    static void WriteNexus(const std::string& folder, const std::string& host1)
    {
        // The record is 144 bytes, zero-filled: the two addresses sit at offsets 8 and 12, and the
        // host names sit in 64-byte fields at 16 and 80. Copying at most 63 characters leaves each
        // name NUL-terminated by the zero fill.
        std::vector<BYTE> record(8 + 136, 0);
        DWORD first = Address(s_Address1), second = Address(s_Address2);
        std::memcpy(&record[8], &first, 4);
        std::memcpy(&record[12], &second, 4);
        std::strncpy(reinterpret_cast<char*>(&record[16]), host1.c_str(), 63);
        std::strncpy(reinterpret_cast<char*>(&record[80]), s_Host2.c_str(), 63);
        std::vector<BYTE> coded;
        // The record is written only in its encoded form; a failed encoding stops the install
        // being made.
        ASSERT_TRUE(CHuffman::EncryptImage(record.data(), record.size(), coded));
        ASSERT_TRUE(WriteFile(folder + "nexusEx.dat", std::string(coded.begin(), coded.end())));
    }

    PROCESS_INFORMATION Launch(const std::string& arguments = " \\update.dat")
    {
        std::string exe = m_Folder + "update.exe";
        std::string line = "\"" + exe + "\"" + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        // CreateProcessA may write into the command line, so the non-const buffer of the
        // std::string is passed. The working directory is the install folder.
        EXPECT_TRUE(CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, m_Folder.c_str(),
                                   &startup, &process));
        return process;
    }

    // One run of the updater until it ends (at most limitMs).
    tagRun Run(std::function<int(const std::string&)> answer = nullptr, DWORD limitMs = 90000,
               const std::string& arguments = " \\update.dat")
    {
        // The log is appended to across runs, so its size before the run marks where this run's
        // lines begin.
        std::size_t logBefore = ReadFile(FailureLogPath()).size();
        // With no answer given, every box is confirmed with IDOK.
        if (!answer) answer = [](const std::string&) { return IDOK; };
        tagRun run;
        PROCESS_INFORMATION process = Launch(arguments);
        {
            // The answerer lives only inside this block: its texts are taken before its destructor
            // stops and joins the watching thread, and the process handles are closed only after
            // that.
            CBoxAnswerer answerer(process.dwProcessId, answer);
            run.ended = WaitForSingleObject(process.hProcess, limitMs) == WAIT_OBJECT_0;
            // A run past limitMs is terminated and then reports exit code 1, with ended false.
            if (!run.ended) TerminateProcess(process.hProcess, 1);
            GetExitCodeProcess(process.hProcess, &run.exitCode);
            run.boxes = answerer.Texts();
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        std::string log = ReadFile(FailureLogPath());
        run.log = log.size() > logBefore ? log.substr(logBefore) : "";
        // The requests are read after the updater is gone, so the peer's list is complete for this
        // run.
        run.requests = Requests();
        return run;
    }

    static std::vector<std::string> Requests(const std::string& name = "")
    {
        std::vector<std::string> requests;
        // The peer answers "ok N"; skipping three characters leaves the count. Each "update
        // request i" reply likewise drops its "ok " prefix.
        int count = std::atoi(Control("update requests").c_str() + 3);
        for (int i = 0; i < count; ++i) {
            std::string request = Control("update request " + std::to_string(i)).substr(3);
            // The match is on " /name" within "HOST /path", so an empty name keeps every request.
            if (name.empty() || request.find(" /" + name) != std::string::npos) requests.push_back(request);
        }
        return requests;
    }

    static std::vector<std::string> Asked(const tagRun& run, const std::string& name)
    {
        std::vector<std::string> asked;
        for (const std::string& request : run.requests)
            if (request.find(" /" + name) != std::string::npos) asked.push_back(request.substr(0, request.find(' ')));
        return asked;
    }

    std::string Lobby() const { return ReadFile(m_Folder + "gamehub.exe.args"); }
    // The lobby's command line once its stand-in has written the whole line
    // (it runs on after the updater ends and may have made the file but not
    // filled it yet); what is there after 10 s.
    std::string StartedLobby() const
    {
        std::string args;
        for (int i = 0; i < 200; ++i) {
            args = Lobby();
            // "<missing>" is what the check takes as no args file yet; a line is taken as whole
            // only once it ends in a newline. 200 polls of 50 ms give the 10 s limit.
            if (args != "<missing>" && !args.empty() && args.back() == '\n') break;
            Sleep(50);
        }
        return args;
    }
    std::string Installed(const std::string& name) const { return ReadFile(m_Folder + name); }
    static std::string Released(const std::string& name) { return ReadFile(kRelease + "\\" + name); }

    // The default value of this key is the command Wine runs to open http links, which the suite
    // replaces with portal.exe.
    static constexpr const char* kHandler = "http\\shell\\open\\command";
    static std::string s_Address1, s_Address2, s_Host1, s_Host2, s_Root, s_OldHandler;
    std::string m_Folder;
};

std::string UpdaterEndToEnd::s_Address1, UpdaterEndToEnd::s_Address2, UpdaterEndToEnd::s_Host1,
    UpdaterEndToEnd::s_Host2, UpdaterEndToEnd::s_Root, UpdaterEndToEnd::s_OldHandler;

// This is the box text the failing-download cases expect as their one message box.
const char* const kBusy = "更新线路繁忙";  // string 154

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The prefix's device links (name, attributes and size as listed, never
// opened) and what COM1 stands for.
std::map<std::string, std::string> DeviceLinks()
{
    std::map<std::string, std::string> links;
    // Without WINEPREFIX the map stays empty, and
    // NamesThatWouldInstallOutsideTheFolderOrAsADeviceAreSkipped then fails its non-empty check.
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix == nullptr) return links;
    WIN32_FIND_DATAA found;
    // Z: is Wine's drive for the host root, so this lists the prefix's dosdevices links from the
    // Windows side without opening any of them.
    HANDLE search = FindFirstFileA((std::string("Z:") + prefix + "/dosdevices/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return links;
    do {
        links[found.cFileName] = std::to_string(found.dwFileAttributes) + "/" + std::to_string(found.nFileSizeLow);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    char target[1024] = "";
    // COM1's mapping is recorded too, so a change to the device itself also shows as a difference.
    QueryDosDeviceA("COM1", target, sizeof(target));
    links["COM1 stands for"] = target;
    return links;
}

TEST_F(UpdaterEndToEnd, TheWholeUpdate)
{
    // The whole update runs with the default list, scenarios cleared and every box answered with
    // OK.
    tagRun run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front() << "\n" << run.log;
    EXPECT_EQ(Installed("citywry.dat"), Released("citywry_7.dat"));
    EXPECT_EQ(Installed("gamehub.exe"), Released("gamehub_7.exe"));
    EXPECT_EQ(Installed("update.exe_"), Released("update_7.exe"));
    EXPECT_EQ(Installed("script\\socket.lua"), Released("socket_7.lua"));
    EXPECT_EQ(Installed("script\\rules.lua"), Released("rules_7.lua"));
    EXPECT_EQ(Installed("res\\face\\1.gif"), "GIF89a test face");
    EXPECT_TRUE(Exists(m_Folder + "res\\logon\\bg.png"));
    EXPECT_FALSE(Exists(m_Folder + "update\\res_7.zip"));
    std::string verinfo = Installed("verinfo.ini");
    std::string expected = ReadFile(kRelease + "\\verinfo.ini");
    // This compares 36 characters from "res=" in the released verinfo.ini, so the installed file
    // must carry the same res entry.
    EXPECT_TRUE(Contains(verinfo, expected.substr(expected.find("res=")).substr(0, 36))) << verinfo;
    // Every file from the first host name, in the list's order.
    std::vector<std::string> asked;
    for (const std::string& request : run.requests) asked.push_back(request);
    // Six requests means one per list file and no retries.
    ASSERT_EQ(asked.size(), 6u);
    EXPECT_EQ(asked.front(), s_Host1 + " /citywry_7.dat");
    // The failure log records the URL of gamehub_7.exe under [UDE] even though the run succeeds.
    EXPECT_TRUE(Contains(run.log, "[UDE] http://" + s_Host1 + "/gamehub_7.exe\r\n")) << run.log;
    // The lobby's recorder writes its command line: the quoted path and "-n", ending in CRLF.
    EXPECT_EQ(StartedLobby(), "\"" + m_Folder + "gamehub.exe\" -n\r\n");
}

// Each misbehaviour of the server for citywry_7.dat, for every request of it.
TEST_F(UpdaterEndToEnd, MisbehavioursFailInThePartsOrder)
{
    struct Case {
        const char* scenario;
        const char* logged;  // in the failure log
        // A network error makes the updater try the numeric address after each host name, giving
        // four sources; the other failures try only the two host names.
        bool secondary;      // a network error: the addresses are asked too
    } cases[] = {
        {"status 404", "requested URL not found#0x10194", false},
        {"html1", "buffer being in collision with html1 error#0x10320", false},
        {"html2", "buffer being in collision with html2 error#0x10384", false},
        {"nolength", "queryinfo func return error#0x10258", false},
        {"empty", "for the length of the data error for the first time#0x102BC", false},
        {"short 5", "#0x22EF", true},
        {"longer 40", "#0x22EF", true},
        {"redirect-loop", "too many redirects#0x1012E", false},
    };
    for (const Case& c : cases) {
        // SetUp() runs again so that each case starts from a clean install and a reset peer.
        SetUp();
        ASSERT_EQ(Control(std::string("update file citywry_7.dat ") + c.scenario), "ok");
        tagRun run = Run();
        ASSERT_TRUE(run.ended) << c.scenario;
        // The expected order is host 1, address 1, host 2, address 2 for network errors, and host
        // 1, host 2 otherwise.
        std::vector<std::string> expected = c.secondary ? std::vector<std::string>{s_Host1, s_Address1, s_Host2, s_Address2}
                                                        : std::vector<std::string>{s_Host1, s_Host2};
        if (std::string(c.scenario) == "redirect-loop") {
            // Each try follows the loop five times before it gives up.
            std::vector<std::string> asked = Asked(run, "citywry_7.dat");
            // Twelve requests come from two host names, each tried once and then redirected five
            // more times: 2 × (1 + 5).
            EXPECT_EQ(asked.size(), 12u) << c.scenario;
        } else {
            EXPECT_EQ(Asked(run, "citywry_7.dat"), expected) << c.scenario;
        }
        EXPECT_TRUE(Contains(run.log, c.logged)) << c.scenario << "\n" << run.log;
        ASSERT_EQ(run.boxes.size(), 1u) << c.scenario;
        EXPECT_TRUE(Contains(run.boxes[0], kBusy)) << c.scenario;
        // After the failure box, the lobby is never started and no installed file is changed.
        EXPECT_EQ(Lobby(), "<missing>") << c.scenario;
        EXPECT_EQ(Installed("citywry.dat"), "old city data") << c.scenario;
        EXPECT_EQ(Installed("gamehub.exe").substr(Installed("gamehub.exe").size() - 3), "old") << c.scenario;
        if (Contains(c.scenario, "html") || Contains(c.scenario, "empty")) {
            // For html and empty replies, no downloaded copy of the file is left in the update
            // folder.
            EXPECT_FALSE(Exists(m_Folder + "update\\citywry_7.dat")) << c.scenario;
        }
    }
}

TEST_F(UpdaterEndToEnd, RedirectsWithinAndAcrossServersAreFollowed)
{
    for (const std::string& scenario :
         std::vector<std::string>{"redirect-same", "redirect-other " + s_Host2.substr(s_Host2.find(':') + 1)}) {
        SetUp();
        // The trailing " 1" is passed to the peer with each redirect scenario; the check below
        // expects two requests, the first ask and its redirect target, and then success.
        ASSERT_EQ(Control("update file citywry_7.dat " + scenario + " 1"), "ok");
        tagRun run = Run();
        ASSERT_TRUE(run.ended) << scenario;
        EXPECT_EQ(Installed("citywry.dat"), Released("citywry_7.dat")) << scenario;
        EXPECT_EQ(Asked(run, "citywry_7.dat").size(), 2u) << scenario;
        EXPECT_EQ(StartedLobby(), "\"" + m_Folder + "gamehub.exe\" -n\r\n") << scenario;
    }
}

TEST_F(UpdaterEndToEnd, ARefusedConnectionTakesTheSecondaryAddress)
{
    // A port on which the peer refuses connections stands in for the first host name, so the
    // install's nexus record points there.
    std::string refused = "127.0.0.1:" + std::to_string(PeerPort("HUB_PEER_REFUSED"));
    MakeInstall(m_Folder, refused);
    tagRun run = Run();
    ASSERT_TRUE(run.ended);
    // Only address 1 appears because the refused connection never reaches the peer's recorded
    // list; the second host name is not needed.
    EXPECT_EQ(Asked(run, "citywry_7.dat"), std::vector<std::string>{s_Address1});
    EXPECT_EQ(Installed("citywry.dat"), Released("citywry_7.dat"));
    EXPECT_EQ(StartedLobby(), "\"" + m_Folder + "gamehub.exe\" -n\r\n");
}

TEST_F(UpdaterEndToEnd, AStallTimesOutAndTheSecondaryAddressIsAsked)
{
    // The scenario "stall 10 1" makes the first request stall; the limit of 120 s leaves room for
    // the updater's own timeout before address 1 is tried.
    ASSERT_EQ(Control("update file citywry_7.dat stall 10 1"), "ok");
    tagRun run = Run(nullptr, 120000);
    ASSERT_TRUE(run.ended) << run.log << ::testing::PrintToString(run.requests);
    EXPECT_EQ(Asked(run, "citywry_7.dat"), (std::vector<std::string>{s_Host1, s_Address1}));
    EXPECT_TRUE(Contains(run.log, "#0x22EE")) << run.log;  // ERROR_INTERNET_TIMEOUT, class 2
    EXPECT_EQ(Installed("citywry.dat"), Released("citywry_7.dat"));
    // The release lets go of any stalled connection still held, so it does not linger into the
    // next test.
    Control("update release");
}

TEST_F(UpdaterEndToEnd, AMismatchIsKeptAsBakAndFetchedOnceMoreFromTheSecondHost)
{
    // Only the first fetch gets a bad checksum ("0 1"), so the file from the second host matches
    // and no box is shown.
    ASSERT_EQ(Control("update file citywry_7.dat badmd5 0 1"), "ok");
    tagRun run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(Asked(run, "citywry_7.dat"), (std::vector<std::string>{s_Host1, s_Host2}));
    // The mismatching download is kept beside its name as .bak rather than deleted, and the file
    // name is logged with a bracket after it.
    EXPECT_TRUE(Exists(m_Folder + "update\\citywry_7.dat.bak"));
    EXPECT_TRUE(Contains(run.log, "citywry_7.dat[")) << run.log;
    EXPECT_EQ(Installed("citywry.dat"), Released("citywry_7.dat"));
    EXPECT_TRUE(run.boxes.empty());
}

TEST_F(UpdaterEndToEnd, String156YesOpensThePortalNoInstallsTheVerifiedFilesOnly)
{
    // The loop runs twice, first answering Yes and then No, with SetUp() between so the second run
    // starts fresh.
    for (int yes = 1; yes >= 0; --yes) {
        SetUp();
        // With no count after badmd5, every fetch of citywry_7.dat mismatches, which leads to the
        // one box checked below.
        ASSERT_EQ(Control("update file citywry_7.dat badmd5"), "ok");
        tagRun run = Run([&](const std::string&) { return yes ? IDYES : IDNO; });
        ASSERT_TRUE(run.ended);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_TRUE(Contains(run.boxes[0], "更新异常")) << run.boxes[0];
        EXPECT_EQ(Installed("citywry.dat"), "old city data");
        if (yes) {
            // A Yes opens the portal through the http handler and stops there: no lobby is started
            // and even verified files such as socket.lua stay old.
            std::string portal = Portal();
            EXPECT_TRUE(Contains(portal, "http://www.taloria.example/download/router.htm?object=null&date=")) << portal;
            EXPECT_EQ(Lobby(), "<missing>");
            EXPECT_EQ(Installed("script\\socket.lua"), "-- old");
        } else {
            // A No installs the files that passed the check and starts the lobby; the mismatching
            // citywry.dat stays old.
            EXPECT_EQ(Installed("script\\socket.lua"), Released("socket_7.lua"));
            EXPECT_EQ(StartedLobby(), "\"" + m_Folder + "gamehub.exe\" -n\r\n");
        }
    }
}

TEST_F(UpdaterEndToEnd, TerminatedDuringAStallTheInstallStaysWholeAndTheNextRunCompletes)
{
    std::map<std::string, std::string> before, after;
    // The install is recorded before the run, with the update working folder given to Snapshot, so
    // that downloads in progress do not count as changes.
    Snapshot(m_Folder, "", "update", before);
    ASSERT_EQ(Control("update file res_7.zip stall 100"), "ok");
    PROCESS_INFORMATION process = Launch();
    // The wait is for the sixth request, which is the package, the last file on the list, so every
    // earlier file has been downloaded by then.
    EXPECT_EQ(Control("update wait 6 60000"), "ok");  // the package is the list's last file
    // The pause lets the stall begin before the updater is killed mid-transfer.
    Sleep(300);
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    Snapshot(m_Folder, "", "update", after);
    // Killed while waiting for the package, the updater has changed no installed file yet.
    EXPECT_EQ(after, before);

    // The reset clears the stall and the recorded requests, so the second run downloads normally
    // and completes the install.
    ASSERT_EQ(Control("update reset"), "ok");
    tagRun run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(Installed("citywry.dat"), Released("citywry_7.dat"));
    EXPECT_EQ(Installed("res\\face\\1.gif"), "GIF89a test face");
    EXPECT_EQ(StartedLobby(), "\"" + m_Folder + "gamehub.exe\" -n\r\n");
}

// The lobby still running from the folder holds its program open as the
// system holds a running image: it cannot be replaced, but moved aside.
TEST_F(UpdaterEndToEnd, ATargetHeldOpenGoesToBakAndTheNewFileComesIn)
{
    std::string lobby = m_Folder + "gamehub.exe";
    std::string line = "\"" + lobby + "\" held";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION running{};
    // Started suspended with the argument "held", the lobby keeps its image mapped without
    // running, so gamehub.exe is held open for the whole update.
    ASSERT_TRUE(CreateProcessA(lobby.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                               m_Folder.c_str(), &startup, &running));
    std::string old = Installed("gamehub.exe");
    tagRun run = Run();
    // The held lobby is ended only after the run, so the updater met the open file throughout.
    TerminateProcess(running.hProcess, 0);
    WaitForSingleObject(running.hProcess, 10000);
    CloseHandle(running.hThread);
    CloseHandle(running.hProcess);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(Installed("gamehub.exe"), Released("gamehub_7.exe"));
    EXPECT_EQ(Installed("gamehub.exe.bak"), old);
    // The log names the .bak path the held file was moved to.
    EXPECT_TRUE(Contains(run.log, m_Folder + "gamehub.exe.bak")) << run.log;
    EXPECT_EQ(StartedLobby(), "\"" + m_Folder + "gamehub.exe\" -n\r\n");
}

// A list that names files which would install as "...zip" (unpacked into
// the folder above), "..", or a device: those lines are logged and skipped,
// the rest is installed, and the folder above and the devices stay as they
// were. The server does serve them, so that a line taken would show.
TEST_F(UpdaterEndToEnd, NamesThatWouldInstallOutsideTheFolderOrAsADeviceAreSkipped)
{
    // The served folder is a host path, since the peer reads it there; Wine reaches the same
    // folder as Z:/tmp/....
    std::string served = "/tmp/update-e2e-hostile-" + std::to_string(GetCurrentProcessId());
    std::string servedWine = "Z:" + served + "\\";
    RemoveTree(servedWine);
    ASSERT_TRUE(CreateDirectoryA(servedWine.c_str(), nullptr));
    std::map<std::string, std::string> release;
    Snapshot(kRelease + "\\", "", "", release);
    // The whole release is copied first, so the ordinary entries of the list are still served from
    // the new folder.
    for (const auto& [name, bytes] : release) ASSERT_TRUE(WriteFile(servedWine + name, bytes)) << name;
    const std::map<std::string, std::string> hostile = {
        {"_...zip", Released("res_7.zip")}, {"_..", "the parent"},  {"com1_4.txt", "to the port"},
        {"lpt1_5.txt", "to the printer"},   {"aux_1.txt", "aux"},   {"a_1.", "a dot"},
    };
    std::string list = ReadFile(kRelease + "\\update.dat");
    for (const auto& [name, bytes] : hostile) {
        ASSERT_TRUE(WriteFile(servedWine + name, bytes)) << name;
        // Each hostile line carries a correct MD5 and size, so a line the updater took would
        // download and verify like any other.
        list += name + "," + CMD5Checksum::GetMD5(bytes.data(), bytes.size()) + "," + std::to_string(bytes.size()) + "\r\n";
    }
    ASSERT_TRUE(WriteFile(m_Folder + "update.dat", list));
    ASSERT_EQ(Control("update folder " + served), "ok");

    // The install folder's own name, for example "install NamesThat...", is taken from m_Folder by
    // dropping s_Root and the trailing backslash; it is passed to Snapshot so the install folder
    // itself is left out of the check of the folder above.
    std::string installName = m_Folder.substr(s_Root.size(), m_Folder.size() - s_Root.size() - 1);
    std::map<std::string, std::string> aboveBefore, aboveAfter;
    Snapshot(s_Root, "", installName, aboveBefore);
    std::map<std::string, std::string> devicesBefore = DeviceLinks();
    ASSERT_FALSE(devicesBefore.empty());

    tagRun run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.boxes.empty()) << run.log;
    for (const auto& [name, bytes] : hostile) {
        // A skipped line is never even requested, and each one is logged with its name and a
        // comma.
        EXPECT_TRUE(Asked(run, name).empty()) << name;
        EXPECT_TRUE(Contains(run.log, "update list line skipped: " + name + ",")) << name << "\n" << run.log;
    }
    Snapshot(s_Root, "", installName, aboveAfter);
    EXPECT_EQ(aboveAfter, aboveBefore);
    EXPECT_EQ(DeviceLinks(), devicesBefore);
    // No entry for ".." may appear in verinfo.ini.
    EXPECT_FALSE(Contains(Installed("verinfo.ini"), "..="));
    // The rest of the list is installed and the lobby started.
    EXPECT_EQ(Installed("citywry.dat"), Released("citywry_7.dat"));
    EXPECT_EQ(Installed("res\\face\\1.gif"), "GIF89a test face");
    EXPECT_EQ(StartedLobby(), "\"" + m_Folder + "gamehub.exe\" -n\r\n");
    // The served folder lives outside s_Root, so TearDownTestSuite does not remove it; it is
    // removed here.
    RemoveTree(servedWine);
}

// A list argument that leaves the program folder reads nothing: the
// missing list's messages, a log line saying why, no download.
TEST_F(UpdaterEndToEnd, AListOutsideItsFolderIsNotRead)
{
    std::string outside = s_Root + "outside.dat";
    ASSERT_TRUE(WriteFile(outside, ReadFile(kRelease + "\\update.dat")));
    std::string installName = m_Folder.substr(s_Root.size(), m_Folder.size() - s_Root.size() - 1);
    // Three arguments are tried: one climbing to the parent, one climbing out and back into this
    // same folder, and one naming a subfolder. All three are refused, even the second, which ends
    // at the real list.
    for (const std::string& argument : {std::string(" \\..\\outside.dat"), " \"\\..\\" + installName + "\\update.dat\"",
                                        std::string(" \"\\sub\\update.dat\"")}) {
        SCOPED_TRACE(argument);
        tagRun run = Run(nullptr, 30000, argument);
        ASSERT_TRUE(run.ended);
        // A refused list yields the same two boxes as a missing list: the start-argument text,
        // then the version text.
        ASSERT_EQ(run.boxes.size(), 2u);
        EXPECT_TRUE(Contains(run.boxes[0], "启动参数丢失")) << run.boxes[0];
        EXPECT_TRUE(Contains(run.boxes[1], "您的版本太低")) << run.boxes[1];
        EXPECT_TRUE(Contains(run.log, "update list refused, not a file of the program folder: \\")) << run.log;
        EXPECT_TRUE(Contains(run.log, "[UDE] 更新器update.exe启动参数丢失")) << run.log;
        // Nothing is requested from any server, so no download starts.
        EXPECT_TRUE(run.requests.empty());
        EXPECT_EQ(Installed("citywry.dat"), "old city data");
    }
    DeleteFileA(outside.c_str());
}

TEST_F(UpdaterEndToEnd, TheStartsRefusals)
{
    // No argument: string 151, logged, nothing else.
    tagRun bare = Run(nullptr, 30000, "");
    ASSERT_TRUE(bare.ended);
    ASSERT_EQ(bare.boxes.size(), 1u);
    EXPECT_TRUE(Contains(bare.boxes[0], "启动参数丢失")) << bare.boxes[0];
    EXPECT_TRUE(Contains(bare.log, "[UDE] 更新器update.exe启动参数丢失")) << bare.log;
    EXPECT_TRUE(bare.requests.empty());

    // A missing list: string 151 logged and shown, the too-old text, the portal page.
    DeleteFileA((m_Folder + "update.dat").c_str());
    tagRun missing = Run();
    ASSERT_TRUE(missing.ended);
    ASSERT_EQ(missing.boxes.size(), 2u);
    EXPECT_TRUE(Contains(missing.boxes[0], "启动参数丢失"));
    EXPECT_TRUE(Contains(missing.log, "[UDE] 更新器update.exe启动参数丢失")) << missing.log;
    EXPECT_TRUE(Contains(missing.boxes[1], "您的版本太低")) << missing.boxes[1];
    // The missing list also opens the portal page through the http handler.
    EXPECT_TRUE(Contains(Portal(), "router.htm"));

    // A second updater while one runs ends at once.
    WriteFile(m_Folder + "update.dat", ReadFile(kRelease + "\\update.dat"));
    // Stalling the first file keeps the first updater running while the second starts.
    ASSERT_EQ(Control("update file citywry_7.dat stall 1"), "ok");
    PROCESS_INFORMATION first = Launch();
    // Waiting for one request shows that the first updater is running and downloading before the
    // second is launched.
    EXPECT_EQ(Control("update wait 1 30000"), "ok");
    PROCESS_INFORMATION second = Launch();
    EXPECT_EQ(WaitForSingleObject(second.hProcess, 20000), WAIT_OBJECT_0);
    // The first updater must still be running, so the second ended by itself rather than after the
    // first finished.
    EXPECT_EQ(WaitForSingleObject(first.hProcess, 0), DWORD(WAIT_TIMEOUT));
    TerminateProcess(first.hProcess, 1);
    WaitForSingleObject(first.hProcess, 10000);
    for (PROCESS_INFORMATION* p : {&first, &second}) CloseHandle(p->hThread), CloseHandle(p->hProcess);
    // The release frees the stalled connection left from the terminated first updater.
    Control("update release");
}

}  // namespace
