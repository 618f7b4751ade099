// The updater's core over scripted downloads: the whole update, each path of
// the pass and retry machine, the install rules, and an install cut off by a
// power failure after each of its file operations in turn.
#include "ServerDefaults.h"
#include "UpdateDoubles.h"
#include "ZipWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Names are joined to this folder directly, so it ends with a backslash; the blank checks paths
// with spaces.
const std::string kProgram = "C:\\Game Folder\\";

// The same digest the list lines carry, so a download is accepted only if its bytes match.
std::string Md5(const std::string& bytes)
{
    return CMD5Checksum::GetMD5(bytes.data(), bytes.size());
}

// A 144-byte address record: two addresses at 8 and 12 and two host names at 16 and 80.
std::vector<BYTE> Nexus(const char* host1, DWORD ip1, const char* host2, DWORD ip2)
{
    std::vector<BYTE> bytes(8 + 136, 0);
    auto put = [&](std::size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = BYTE(v >> (8 * i));
    };
    // Addresses are stored low byte first.
    put(8, ip1);
    put(12, ip2);
    // The bytes start zeroed and at most 63 are copied, so each host field keeps a terminator
    // within its 64 bytes.
    std::strncpy(reinterpret_cast<char*>(&bytes[16]), host1, 63);
    std::strncpy(reinterpret_cast<char*>(&bytes[80]), host2, 63);
    return bytes;
}

DWORD Ip(int a, int b, int c, int d)
{
    return DWORD(a | (b << 8) | (c << 16) | (d << 24));
}

// One file as the server lists it: its server name and its bytes.
struct tagRelease {
    std::string name, bytes;
};

// Each test gets a program folder with an old lobby, an old updater and an old picture, and a
// script in which both hosts answer each release file.
class Updater : public ::testing::Test {
protected:
    // The package zip holds two entries; one replaces the old picture and one is new.
    void SetUp() override
    {
        ASSERT_TRUE(CZipWriter::Build({{"logon/bg.png", "new picture"}, {"face/1.gif", "GIF"}}, package));
        release = {{"gamehub_3.exe", "new lobby"},
                   {"update_3.exe", "new updater"},
                   {"socket_3.lua", "return 'socket'"},
                   {"rules_3.lua", "return 'rules'"},
                   {"res_3.zip", package}};
        // The program folder itself must exist in the files for the install to proceed.
        files.folders.insert(CFilesDouble::Key(kProgram));
        files.files[Key("gamehub.exe")] = "old lobby";
        files.files[Key("update.exe")] = "old updater";
        files.files[Key("res\\logon\\bg.png")] = "old picture";
        for (const tagRelease& r : release) {
            // The same bytes at both hosts, so a retry pass can succeed unless a test overrides an
            // answer.
            shell.script["http://primary.host/" + r.name] = {0, r.bytes, ""};
            shell.script["http://second.host/" + r.name] = {0, r.bytes, ""};
        }
    }

    // Maps a name under the program folder to the key the files map uses.
    static std::string Key(const std::string& name) { return CFilesDouble::Key(kProgram + name); }

    // One line "name,md5,size" per file, so every line matches its bytes unless the script serves
    // other bytes.
    std::string List(const std::vector<tagRelease>& items) const
    {
        std::string text;
        for (const tagRelease& r : items) text += r.name + "," + Md5(r.bytes) + "," + std::to_string(r.bytes.size()) + "\r\n";
        return text;
    }

    // One run of the updater: list, addresses, downloads until it closes.
    void Run(const std::vector<BYTE>* nexus)
    {
        // A new session for each run, with update.exe as the updater's own name.
        session = std::make_unique<CUpdateSession>(shell, files, TestTexts(), kProgram, "update.exe");
        // The list is rebuilt from release on each run, so tests that change release change the
        // list too.
        files.files[Key("update.dat")] = List(release);
        ASSERT_TRUE(session->LoadUpdateList(kProgram + "update.dat"));
        // The download loop only runs when Start succeeds.
        if (session->Start(nexus)) shell.Run(*session, files);
    }

    // Requests whose URL ends with the name, in the order they were made, so a test can check the
    // order of sources.
    std::vector<std::string> Asked(const std::string& name) const
    {
        std::vector<std::string> asked;
        for (const std::string& url : shell.asked)
            if (url.size() > name.size() && url.compare(url.size() - name.size(), name.size(), name) == 0)
                asked.push_back(url);
        return asked;
    }

    // True when any log line contains the text anywhere.
    bool Logged(const std::string& part) const
    {
        return std::any_of(shell.log.begin(), shell.log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::vector<BYTE> nexus = Nexus("primary.host", Ip(127, 0, 0, 11), "second.host", Ip(127, 0, 0, 12));
    std::string package;
    std::vector<tagRelease> release;
    CFilesDouble files;
    CScriptedShell shell;
    std::unique_ptr<CUpdateSession> session;
};

// With every answer correct, each file is fetched once from the primary host and installed under
// its local name.
TEST_F(Updater, TheWholeUpdate)
{
    Run(&nexus);
    EXPECT_EQ(files.files[Key("gamehub.exe")], "new lobby");
    EXPECT_EQ(files.files[Key("update.exe_")], "new updater");
    EXPECT_EQ(files.files[Key("update.exe")], "old updater");  // the lobby puts update.exe_ in place
    EXPECT_EQ(files.files[Key("script\\socket.lua")], "return 'socket'");
    EXPECT_EQ(files.files[Key("script\\rules.lua")], "return 'rules'");
    // res_3.zip is unpacked into res\\, replacing the old picture and adding the new one.
    EXPECT_EQ(files.files[Key("res\\logon\\bg.png")], "new picture");
    EXPECT_EQ(files.files[Key("res\\face\\1.gif")], "GIF");
    // The verinfo.ini key [Version] res records the MD5 of the package that was unpacked.
    EXPECT_EQ(files.ini[Key("verinfo.ini") + "|Version|res"], Md5(package));
    // The downloaded package does not remain in the update folder.
    EXPECT_EQ(files.files.count(Key("update\\res_3.zip")), 0u);
    // The lobby is started once, from the program folder.
    EXPECT_EQ(shell.lobbies, std::vector<std::string>{kProgram + "gamehub.exe"});
    EXPECT_EQ(shell.closed, 1);
    EXPECT_TRUE(shell.shown.empty());
    // One request per file: nothing was retried.
    EXPECT_EQ(shell.asked.size(), release.size());
    EXPECT_EQ(shell.asked.front(), "http://primary.host/gamehub_3.exe");
    // The total is the sum of the listed sizes, e.g. "new lobby" counts 9 bytes and "new updater"
    // 11.
    EXPECT_EQ(session->Request().m_dwTotal, [&] {
        DWORD total = 0;
        for (const tagRelease& r : release) total += DWORD(r.bytes.size());
        return total;
    }());
    // The downloads were checked, then installed, each by a work of the
    // worker, whose progress ran to its end; only the list was read whole.
    ASSERT_EQ(shell.works.size(), 2u);
    for (const auto& work : shell.works) {
        EXPECT_GT(work->Total(), 0u);
        EXPECT_GE(work->Done(), work->Total());
    }
    EXPECT_EQ(files.wholeReads, std::vector<std::string>{Key("update.dat")});
}

// When the work cannot start, string 154 is shown, no lobby starts and the old files stay.
TEST_F(Updater, AWorkThatCannotStartEndsWithString154)
{
    shell.refuseWork = true;
    Run(&nexus);
    EXPECT_EQ(shell.shown, std::vector<std::string>{"text154"});
    EXPECT_TRUE(shell.lobbies.empty());
    EXPECT_EQ(files.files[Key("gamehub.exe")], "old lobby");
}

// Lines whose installed names are not plain are logged and skipped; the rest
// of the list is installed and nothing lands outside the program folder.
TEST_F(Updater, LinesThatWouldInstallUnderUnsafeNamesAreSkipped)
{
    // A package whose only entry would land beside the package folder once unpacked into "..".
    std::string outside;
    ASSERT_TRUE(CZipWriter::Build({{"above.txt", "outside"}}, outside));
    // Each name is refused by the plain-name rule, as the name tests above show.
    std::vector<tagRelease> hostile = {{"_...zip", outside}, {"_..", "parent"}, {"com1_4.txt", "port"}, {"nul_3.txt", "x"}};
    std::string list = List(release) + List(hostile);
    // They are scripted so that any request for them would show up in the asked list.
    for (const tagRelease& r : hostile) shell.script["http://primary.host/" + r.name] = {0, r.bytes, ""};
    session = std::make_unique<CUpdateSession>(shell, files, TestTexts(), kProgram, "update.exe");
    files.files[Key("update.dat")] = list;
    ASSERT_TRUE(session->LoadUpdateList(kProgram + "update.dat"));
    ASSERT_TRUE(session->Start(&nexus));
    shell.Run(*session, files);
    for (const tagRelease& r : hostile) {
        // Never requested, and logged with the line's text up to the comma.
        EXPECT_TRUE(Asked(r.name).empty()) << r.name;
        EXPECT_TRUE(Logged("update list line skipped: " + r.name + ",")) << r.name;
    }
    EXPECT_EQ(files.files[Key("gamehub.exe")], "new lobby");
    EXPECT_EQ(shell.lobbies.size(), 1u);
    // Every file key lies under the program folder's key and a backslash.
    for (const auto& [path, bytes] : files.files)
        EXPECT_EQ(path.rfind(CFilesDouble::Key(kProgram) + "\\", 0), 0u) << path;
    // No ini key names a parent folder.
    for (const auto& [key, value] : files.ini) EXPECT_EQ(key.find(".."), std::string::npos) << key;
}

TEST_F(Updater, AListAboveItsLimitIsRefusedWholeAndSkippedLinesAreLoggedUpToABound)
{
    // A list of good lines, only too long.
    std::string big;
    while (big.size() <= CUpdateSession::kMaxListBytes) big += List(release);
    // The loop leaves the list strictly longer than kMaxListBytes.
    files.files[Key("update.dat")] = big;
    CUpdateSession refused(shell, files, TestTexts(), kProgram, "update.exe");
    // The size alone refuses the list: nothing is read whole, nothing is pending, one log line
    // gives the byte count, and no message is shown.
    EXPECT_FALSE(refused.LoadUpdateList(kProgram + "update.dat"));
    EXPECT_TRUE(refused.Pending().empty());
    ASSERT_EQ(shell.log.size(), 1u);
    EXPECT_NE(shell.log[0].find("update list refused: " + std::to_string(big.size()) + " bytes"), std::string::npos);
    EXPECT_TRUE(files.wholeReads.empty());
    EXPECT_TRUE(shell.shown.empty());

    // A thousand bad lines and one good: sixteen logged and one count.
    std::string bad;
    for (int i = 0; i < 1000; ++i) bad += "bad line " + std::to_string(i) + "\r\n";
    files.files[Key("update.dat")] = bad + List({release.front()});
    // The log is cleared so the counts below cover only the second session.
    shell.log.clear();
    CUpdateSession noisy(shell, files, TestTexts(), kProgram, "update.exe");
    EXPECT_TRUE(noisy.LoadUpdateList(kProgram + "update.dat"));
    EXPECT_EQ(noisy.Pending().size(), 1u);
    ASSERT_EQ(shell.log.size(), CUpdateSession::kMaxLoggedSkips + 1);
    EXPECT_EQ(shell.log.front(), "update list line skipped: bad line 0");
    EXPECT_EQ(shell.log.back(), "update list: " + std::to_string(1000 - CUpdateSession::kMaxLoggedSkips) + " more lines skipped");
}

// An argument that leaves the program folder is refused before any read.
TEST_F(Updater, AnArgumentOutsideTheProgramFolderReadsNothing)
{
    files.files[CFilesDouble::Key("C:\\Users\\Public\\l.dat")] = List(release);
    files.files[Key("update.dat")] = List(release);
    CUpdateSession outside(shell, files, TestTexts(), kProgram, "update.exe");
    EXPECT_FALSE(outside.LoadUpdateListArgument("\\..\\..\\Users\\Public\\l.dat"));
    EXPECT_TRUE(files.wholeReads.empty());
    // First the reason with the argument as given, then string 151, which is also shown.
    ASSERT_EQ(shell.log.size(), 2u);
    EXPECT_EQ(shell.log[0], "update list refused, not a file of the program folder: \\..\\..\\Users\\Public\\l.dat");
    EXPECT_EQ(shell.log[1], "text151");
    EXPECT_EQ(shell.shown, std::vector<std::string>{"text151"});

    CUpdateSession inside(shell, files, TestTexts(), kProgram, "update.exe");
    EXPECT_TRUE(inside.LoadUpdateListArgument("\\update.dat"));
    EXPECT_EQ(files.wholeReads, std::vector<std::string>{Key("update.dat")});
}

// Each case overrides some answers and expects the order of requests for gamehub_3.exe: the first
// pass tries the primary host then the first address, and the retry pass the second host then the
// second address.
TEST_F(Updater, SourcesAskedInThePartsOrder)
{
    struct Case {
        const char* what;
        std::map<std::string, tagAnswer> changes;
        std::vector<std::string> asked;  // for gamehub_3.exe
        bool installed;
    } cases[] = {
        {"network error: the secondary address",
         {{"http://primary.host/gamehub_3.exe", {0x20000 | 12029, "", "refused"}},
          {"http://127.0.0.11/gamehub_3.exe", {0, "new lobby", ""}}},
         {"http://primary.host/gamehub_3.exe", "http://127.0.0.11/gamehub_3.exe"},
         true},
        {"404: the retry pass from the second host",
         {{"http://primary.host/gamehub_3.exe", {0x10194, "", "requested URL not found"}}},
         {"http://primary.host/gamehub_3.exe", "http://second.host/gamehub_3.exe"},
         true},
        {"network errors everywhere: both addresses of both passes, then string 154",
         {{"http://primary.host/gamehub_3.exe", {0x20000 | 12029, "", "refused"}},
          {"http://second.host/gamehub_3.exe", {0x20000 | 12029, "", "refused"}}},
         {"http://primary.host/gamehub_3.exe", "http://127.0.0.11/gamehub_3.exe", "http://second.host/gamehub_3.exe",
          "http://127.0.0.12/gamehub_3.exe"},
         false},
        {"file error: shown, the retry pass",
         {{"http://primary.host/gamehub_3.exe", {0x30005, "", "access denied"}}},
         {"http://primary.host/gamehub_3.exe", "http://second.host/gamehub_3.exe"},
         true},
    };
    // Case one: a network error moves on to the first address within the pass; case two: the
    // scripted failure with text "requested URL not found" goes straight to the retry pass; case
    // three: all four sources fail; case four: the scripted failure with text "access denied" is
    // shown and retried in the retry pass.
    for (const Case& c : cases) {
        // SetUp restores release and the old files; the shell is reset after it, which drops
        // SetUp's script, so the answers are scripted again below.
        SetUp();
        shell = CScriptedShell{};
        // The download a previous case left in the update folder would otherwise carry over.
        files.files.erase(Key("update\\gamehub_3.exe"));
        for (const tagRelease& r : release) {
            shell.script["http://primary.host/" + r.name] = {0, r.bytes, ""};
            shell.script["http://second.host/" + r.name] = {0, r.bytes, ""};
        }
        for (const auto& [url, answer] : c.changes) shell.script[url] = answer;
        Run(&nexus);
        // The case's description is added to each failure.
        EXPECT_EQ(Asked("gamehub_3.exe"), c.asked) << c.what;
        EXPECT_EQ(files.files[Key("gamehub.exe")], c.installed ? "new lobby" : "old lobby") << c.what;
        EXPECT_EQ(shell.lobbies.size(), c.installed ? 1u : 0u) << c.what;
        // A file that fails everywhere shows string 154 and logs it with the file name.
        if (!c.installed) {
            EXPECT_EQ(shell.shown, std::vector<std::string>{"text154"}) << c.what;
            EXPECT_TRUE(Logged("text154#error#gamehub_3.exe")) << c.what;
        }
    }
}

// A download whose digest does not match is kept aside and fetched once more from the second host,
// which answers correctly.
TEST_F(Updater, AMismatchKeepsABackupAndIsFetchedOnceMoreFromTheSecondHost)
{
    shell.script["http://primary.host/gamehub_3.exe"] = {0, "tampered", ""};
    Run(&nexus);
    // Two requests only: the mismatch skips the first address and goes to the retry pass.
    EXPECT_EQ(Asked("gamehub_3.exe"), (std::vector<std::string>{"http://primary.host/gamehub_3.exe", "http://second.host/gamehub_3.exe"}));
    // The mismatching bytes stay under the .bak name in the update folder.
    EXPECT_EQ(files.files[Key("update\\gamehub_3.exe.bak")], "tampered");
    // The log gives the name, the digest received in brackets, and the digest the list expects.
    EXPECT_TRUE(Logged("gamehub_3.exe[" + Md5("tampered") + "] unsuited " + Md5("new lobby")));
    EXPECT_EQ(files.files[Key("gamehub.exe")], "new lobby");
    EXPECT_EQ(shell.lobbies.size(), 1u);
}

// Both hosts serve wrong bytes, so string 156 is asked; each answer is run from a fresh setup.
TEST_F(Updater, AnswerToString156)
{
    for (bool yes : {true, false}) {
        SetUp();
        shell = CScriptedShell{};
        for (const tagRelease& r : release) {
            shell.script["http://primary.host/" + r.name] = {0, r.bytes, ""};
            shell.script["http://second.host/" + r.name] = {0, r.bytes, ""};
        }
        shell.script["http://primary.host/gamehub_3.exe"] = {0, "tampered", ""};
        shell.script["http://second.host/gamehub_3.exe"] = {0, "tampered again", ""};
        // answerYes is the reply the shell gives to the question.
        shell.answerYes = yes;
        Run(&nexus);
        // Either answer shows string 156 and nothing else.
        EXPECT_EQ(shell.shown, std::vector<std::string>{"text156"});
        EXPECT_EQ(files.files[Key("gamehub.exe")], "old lobby") << yes;  // never the file that failed
        // Yes opens the portal, installs nothing and starts no lobby; no installs the files that
        // were verified and starts the lobby.
        if (yes) {
            EXPECT_EQ(shell.portalOpened, 1);
            EXPECT_TRUE(shell.lobbies.empty());
            EXPECT_EQ(files.files.count(Key("script\\socket.lua")), 0u);
        } else {
            EXPECT_EQ(files.files[Key("script\\socket.lua")], "return 'socket'");  // the verified ones are
            EXPECT_EQ(shell.lobbies.size(), 1u);
        }
        EXPECT_EQ(shell.closed, 1);
    }
}

// A list naming the same file twice shows string 150, installs nothing and starts no lobby.
TEST_F(Updater, DuplicateNamesShowString150)
{
    // A copy of the first line goes right after it.
    release.insert(release.begin() + 1, release.front());
    Run(&nexus);
    EXPECT_EQ(shell.shown, std::vector<std::string>{"text150"});
    EXPECT_EQ(shell.closed, 1);
    EXPECT_TRUE(shell.lobbies.empty());
    EXPECT_EQ(files.files[Key("gamehub.exe")], "old lobby");
}

// With only the primary host named, the first address and all of the retry pass are empty and
// skipped.
TEST_F(Updater, EmptySourcesAreSkippedAndWithNoneLeftTheFileFailsAtOnce)
{
    std::vector<BYTE> noSecond = Nexus("primary.host", 0, "", 0);
    // A network error that would otherwise move on to the first address.
    shell.script["http://primary.host/gamehub_3.exe"] = {0x20000 | 12007, "", "name not resolved"};
    Run(&noSecond);
    // One request only; with no source left the file fails at once and string 154 is shown.
    EXPECT_EQ(Asked("gamehub_3.exe"), std::vector<std::string>{"http://primary.host/gamehub_3.exe"});
    EXPECT_TRUE(Logged("no source to fetch from: gamehub_3.exe"));
    EXPECT_EQ(shell.shown, std::vector<std::string>{"text154"});
    EXPECT_EQ(shell.closed, 1);
}

// Without an address record the session uses HUB_DEFAULT_UPDATE_HOST and has no retry pass.
TEST_F(Updater, WithoutNexusTheBuiltInServersAndNoRetry)
{
    shell.script["http://" HUB_DEFAULT_UPDATE_HOST "/gamehub_3.exe"] = {0x10194, "", "requested URL not found"};
    // A null record in place of the parsed one.
    Run(nullptr);
    EXPECT_EQ(Asked("gamehub_3.exe"), std::vector<std::string>{"http://" HUB_DEFAULT_UPDATE_HOST "/gamehub_3.exe"});
    EXPECT_EQ(shell.shown, std::vector<std::string>{"text154"});
}

// When the update folder cannot be made, string 155 is shown with its path in brackets and nothing
// is requested.
TEST_F(Updater, AnUpdateFolderThatCannotBeMadeShowsString155)
{
    files.refusedFolders.insert(Key("update"));
    Run(nullptr);
    // The brackets hold the program folder followed by "update".
    EXPECT_EQ(shell.shown, std::vector<std::string>{"text155 [" + kProgram + "update]"});
    EXPECT_TRUE(shell.asked.empty());
}

// The first thread start is refused; the failure is logged as class 0x40000 and the file is
// fetched in the retry pass.
TEST_F(Updater, AThreadThatDoesNotStartIsAFailureOfClass4)
{
    // Only one start is refused, so the retry pass can start its thread.
    shell.refuseStarts = 1;
    Run(&nexus);
    EXPECT_TRUE(Logged("the download thread did not start#0x40000"));
    // Failed in the first pass, fetched in the retry pass.
    EXPECT_EQ(Asked("gamehub_3.exe"), (std::vector<std::string>{"http://primary.host/gamehub_3.exe", "http://second.host/gamehub_3.exe"}));
    EXPECT_EQ(files.files[Key("gamehub.exe")], "new lobby");
}

// A mismatching download whose check meets a sharing violation every time.
TEST_F(Updater, TheSharingViolationCheckStopsAfterTenTries)
{
    shell.script["http://primary.host/gamehub_3.exe"] = {0, "tampered", ""};
    // More violations than the check will ever wait out.
    files.sharingViolations = 100;
    Run(&nexus);
    // One pause between each two of the kSharingRetries tries, so ten tries make nine pauses.
    EXPECT_EQ(files.pauses, CVerifyWork::kSharingRetries - 1);
    EXPECT_EQ(files.files[Key("gamehub.exe")], "new lobby");  // fetched again all the same
}

// A download that cannot be read counts as failed in both passes and ends in string 156.
TEST_F(Updater, AnUnreadableDownloadFails)
{
    // The key names the downloaded file in the update folder, so every copy fetched of it is
    // unreadable.
    files.unreadable.insert(Key("update\\socket_3.lua"));
    shell.answerYes = false;
    Run(&nexus);
    EXPECT_TRUE(Logged("socket_3.lua cannot be read"));
    // One request per pass.
    EXPECT_EQ(Asked("socket_3.lua").size(), 2u);
    EXPECT_EQ(files.files.count(Key("script\\socket.lua")), 0u);
    EXPECT_EQ(shell.shown, std::vector<std::string>{"text156"});
}

TEST_F(Updater, AFileInUseGoesAsideAndComesBackWhenTheNewOneCannotMoveIn)
{
    files.inUse.insert(Key("gamehub.exe"));
    Run(&nexus);
    EXPECT_EQ(files.files[Key("gamehub.exe")], "new lobby");
    // The .bak file stays because the old file is still in use.
    EXPECT_EQ(files.files[Key("gamehub.exe.bak")], "old lobby");  // still in use: stays behind
    EXPECT_TRUE(Logged(kProgram + "gamehub.exe.bak"));

    // The new file cannot move in at all: the old one goes back in place.
    SetUp();
    // The shell is reset after SetUp, so the only answer is the one scripted below.
    shell = CScriptedShell{};
    // A one-line list, so only a.dll is installed in this run.
    release = {{"a_1.dll", "new"}};
    shell.script["http://primary.host/a_1.dll"] = {0, "new", ""};
    files.files[Key("a.dll")] = "old";
    files.inUse = {Key("a.dll")};
    // The download cannot be moved into place, so the old file moved aside must be put back.
    files.unmovable.insert(Key("update\\a_1.dll"));
    Run(&nexus);
    // The old file returns under its own name and no .bak remains.
    EXPECT_EQ(files.files[Key("a.dll")], "old");
    EXPECT_EQ(files.files.count(Key("a.dll.bak")), 0u);
    EXPECT_TRUE(Logged("cannot move in " + kProgram + "a.dll"));
}

// The verinfo key is written only for a package that opened and unpacked in full; the lobby still
// starts.
TEST_F(Updater, PackageKeyOnlyForAPackageExtractedWhole)
{
    std::string broken;
    // The second entry points outside the package folder, so this package cannot unpack whole.
    ASSERT_TRUE(CZipWriter::Build({{"logon/bg.png", "new picture"}, {"../outside.txt", "x"}}, broken));
    for (const std::string& bytes : {std::string("not a zip"), broken}) {
        SetUp();
        shell = CScriptedShell{};
        release = {{"res_3.zip", bytes}};
        shell.script["http://primary.host/res_3.zip"] = {0, bytes, ""};
        Run(&nexus);
        // Neither the non-zip bytes nor the broken package get a version entry.
        EXPECT_EQ(files.ini.count(Key("verinfo.ini") + "|Version|res"), 0u);
        // Which of the two messages appears depends on how far the package got; the body size
        // names the case.
        EXPECT_TRUE(Logged("res not recorded") || Logged("package does not open")) << bytes.size();
        EXPECT_EQ(shell.lobbies.size(), 1u);
    }
}

// Each run is cut off after one more file operation than the last: every
// target is then wholly old or wholly new (or, moved aside, whole under its
// .bak name), and a second run completes the update.
TEST_F(Updater, APowerFailureAfterEachOperationLeavesEveryTargetWholeAndASecondRunCompletes)
{
    // Each target with its content before the update ("" when it did not exist) and after it.
    const std::map<std::string, std::pair<std::string, std::string>> targets = {
        {"gamehub.exe", {"old lobby", "new lobby"}},
        {"update.exe_", {"", "new updater"}},
        {"script\\socket.lua", {"", "return 'socket'"}},
        {"script\\rules.lua", {"", "return 'rules'"}},
        {"res\\logon\\bg.png", {"old picture", "new picture"}},
        {"res\\face\\1.gif", {"", "GIF"}},
    };
    // A full run first counts the file operations, giving one cut point per operation.
    Run(&nexus);
    int total = files.operations;
    // More than ten operations, so the cuts cover a real sequence of operations.
    ASSERT_GT(total, 10);
    // Cuts run from 0 up to one less than the count, so every cut lands inside the install.
    for (int cut = 0; cut < total; ++cut) {
        SetUp();
        shell = CScriptedShell{};
        for (const tagRelease& r : release) shell.script["http://primary.host/" + r.name] = {0, r.bytes, ""};
        // The lobby in use makes each run move it aside, so cuts also fall between those steps.
        files.inUse.insert(Key("gamehub.exe"));  // the .bak path is taken too
        // The files throw PowerCut once that many operations have been made.
        files.cutAfter = cut;
        bool cutOff = false;
        try {
            Run(&nexus);
        } catch (const PowerCut&) {
            cutOff = true;
        }
        // Every cut must interrupt the run, otherwise the count above no longer matches.
        ASSERT_TRUE(cutOff) << cut;
        for (const auto& [name, contents] : targets) {
            auto it = files.files.find(Key(name));
            // A target that was moved aside is looked for under its .bak name.
            if (it == files.files.end()) it = files.files.find(Key(name + ".bak"));
            // Missing under both names counts as "", which is the old content of targets that did
            // not exist.
            std::string now = it == files.files.end() ? "" : it->second;
            EXPECT_TRUE(now == contents.first || now == contents.second) << "cut " << cut << ": " << name << " = " << now;
        }
        // The second run has no cut and nothing in use, and starts from the files the cut left
        // behind.
        files.cutAfter.reset();
        files.inUse.clear();
        shell = CScriptedShell{};
        for (const tagRelease& r : release) shell.script["http://primary.host/" + r.name] = {0, r.bytes, ""};
        // A fresh shell and script, so this run is judged only on its own requests and launches.
        Run(&nexus);
        for (const auto& [name, contents] : targets)
            EXPECT_EQ(files.files[Key(name)], contents.second) << "cut " << cut << ", second run: " << name;
        EXPECT_EQ(shell.lobbies.size(), 1u) << cut;
        // The package key is recorded once the second run has unpacked it whole.
        EXPECT_EQ(files.ini[Key("verinfo.ini") + "|Version|res"], Md5(package)) << cut;
    }
}

}  // namespace
