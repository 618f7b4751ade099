// The updater's names and lists: tables of lines, names and addresses.
#include "ServerAddress.h"
#include "UpdateSession.h"
#include "UpdateList.h"
#include "UpdateNames.h"

#include <gtest/gtest.h>

namespace {

// Exactly 32 hex characters mixing lower and upper case, so the digest tests below show both cases
// accepted.
const std::string kDigest = "0123456789abcdefABCDEF0123456789";

// Traced: "a_b_c.d.e" keeps "a" (before the first "_") and ".d.e" (from the first "."), giving
// "a.d.e"; "_7.lua" keeps nothing before the "_" and gives ".lua".
TEST(UpdateNames, LocalNameIsTheTextBeforeTheFirstUnderscoreAndFromTheFirstDot)
{
    struct Case {
        const char* server;
        const char* local;
    } cases[] = {
        {"name_123.ext", "name.ext"}, {"res_3.zip", "res.zip"},     {"plain.dll", "plain.dll"},
        {"no_dot", "no_dot"},         {"a_b_c.d.e", "a.d.e"},       {"_7.lua", ".lua"},
        {"a.b_c.d", "a.b.b_c.d"},  // the first "." lies before the "_": the rule as the lobby applies it
    };
    // Streaming the server name names the failing case in the report.
    for (const Case& c : cases) EXPECT_EQ(MakeLocalName(c.server), c.local) << c.server;
}

TEST(UpdateNames, PlainNames)
{
    // The 31-character name is accepted and the 32-character one below refused, which places the
    // length limit between them.
    const std::string plain[] = {"gamehub_3.exe", "a", "A-b_c.9", std::string(31, 'x')};
    for (const std::string& name : plain) EXPECT_TRUE(IsPlainUpdateName(name)) << name;
    // Refused: empty, leading dot, either separator, the parent name, device names in any case and
    // with an extension, blank, colon, trailing dot, over-long, bytes above ASCII and a percent
    // sign.
    const std::string refused[] = {"", ".hidden", "a/b", "a\\b", "..", "con", "Nul.txt", "com1.dll", "a b", "a:b", "a.",
                                   std::string(32, 'x'), "\xD6\xD0.txt", "a%20b"};
    for (const std::string& name : refused) EXPECT_FALSE(IsPlainUpdateName(name)) << name;
    // A digest must be exactly 32 hex characters: 31 fails, and 32 ending in "g" fails too.
    EXPECT_TRUE(IsDigestText(kDigest));
    EXPECT_FALSE(IsDigestText(kDigest.substr(1)));
    EXPECT_FALSE(IsDigestText(kDigest.substr(1) + "g"));
}

// Every name the updater derives from a listed one passes the one plain-name
// rule, devices judged as Windows judges them (the part before the first dot).
TEST(UpdateNames, ListedNamesInstallOnlyUnderPlainNames)
{
    // Each name is put both to IsInstallableUpdateName and to a full list line, and the two must
    // agree with the expected verdict.
    const struct {
        const char* listed;
        bool taken;
        const char* why;
    } cases[] = {
        {"gamehub_3.exe", true, ""},
        {"res_3.zip", true, ""},
        {"socket_7.lua", true, ""},
        {"a.b_c.zip", true, "installs as a.b.b_c.zip into a.b.b_c"},
        {"plain.dll", true, ""},
        {"com10_1.txt", true, "COM10 is no device"},
        {"console_1.txt", true, ""},
        {"_...zip", false, "installs as ...zip, unpacked into .."},
        {"_..", false, "installs as .., the parent folder"},
        {"a_..zip", false, "unpacked into a."},
        {"_.zip", false, "unpacked into a folder without a name"},
        {"a_1.", false, "installs as a."},
        {"x_3.zip ", false, "a trailing blank"},
        {"con_2.dll", false, "installs as con.dll"},
        {"com1_4.txt", false, "installs as com1.txt, the port COM1"},
        {"aux_1.txt", false, "installs as aux.txt"},
        {"lpt1_5.txt", false, "installs as lpt1.txt"},
        {"nul_3.txt", false, "installs as nul.txt"},
        {"Prn_1.tar.zip", false, "installs as Prn.tar.zip"},
        {"com1.txt", false, "a device as listed"},
    };
    // List lines have the form name,digest,size; only the name varies here, so a refusal can only
    // come from the name.
    const std::string digest = "0123456789abcdef0123456789abcdef";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.listed) + ": " + c.why);
        // SCOPED_TRACE above adds the listed name and its reason to any failure in this loop.
        EXPECT_EQ(IsInstallableUpdateName(c.listed), c.taken);
        EXPECT_EQ(CUpdateList::ReadLine(std::string(c.listed) + "," + digest + ",10") != nullptr, c.taken);
    }
    // PackageFolderName drops the trailing ".zip" only: "a.b.zip" keeps its inner dot, and
    // "...zip" leaves "..", the reason "_...zip" is refused.
    EXPECT_EQ(PackageFolderName("res.zip"), "res");
    EXPECT_EQ(PackageFolderName("a.b.zip"), "a.b");
    EXPECT_EQ(PackageFolderName("...zip"), "..");
}

// The list argument names one plain file of the program folder.
TEST(UpdateList, TheArgumentNamesAFileOfTheProgramFolderOnly)
{
    // The folder ends with a backslash, so an argument must begin with a separator to be joined; a
    // leading "/" is also accepted and written as a backslash.
    const std::string folder = "C:\\Game Folder\\";
    const struct {
        std::string argument;
        std::string path;
    } cases[] = {
        {"\\update.dat", "C:\\Game Folder\\update.dat"},
        {"/update.dat", "C:\\Game Folder\\update.dat"},
        {"\\\xB8\xFC\xD0\xC2.dat", "C:\\Game Folder\\\xB8\xFC\xD0\xC2.dat"},  // GBK text
        {"update.dat", ""},  // appended as it stands, it would name "C:\Game Folderupdate.dat"
        {"\\..\\..\\Users\\Public\\l.dat", ""},
        {"\\..", ""},
        {"\\.", ""},
        {"\\", ""},
        {"", ""},
        {"\\sub\\update.dat", ""},
        {"\\sub/update.dat", ""},
        {"\\\\server\\share\\l.dat", ""},
        {"\\C:\\l.dat", ""},
        {"\\update.dat:stream", ""},
        {"\\update.dat.", ""},
        {"\\update.dat ", ""},
        {"\\con", ""},
        {"\\nul.dat", ""},
        {"\\a?.dat", ""},  // a character the code page lacks
        {"\\" + std::string(300, 'x'), ""},
    };
    // An empty result means the argument was refused.
    for (const auto& c : cases) EXPECT_EQ(CUpdateSession::ListPathFromArgument(folder, c.argument), c.path) << c.argument;
}

// Sizes are unsigned decimal DWORDs: blanks around the digits are allowed, 4294967295 is the
// largest, and overflow, zero, signs, empty and trailing letters are refused, as are a missing
// size, a short or non-hex digest, a path in the name and a device name.
TEST(UpdateList, LinesTakenAndRefused)
{
    struct Case {
        std::string line;
        bool taken;
        DWORD size;
    } cases[] = {
        {"gamehub_3.exe," + kDigest + ",1024", true, 1024},
        {"a.dll," + kDigest + ",  77 ", true, 77},
        {"a.dll," + kDigest + ",4294967295", true, 0xFFFFFFFFu},
        {"a.dll," + kDigest + ",4294967296", false, 0},
        {"a.dll," + kDigest + ",0", false, 0},
        {"a.dll," + kDigest + ",-5", false, 0},
        {"a.dll," + kDigest + ",+5", false, 0},
        {"a.dll," + kDigest + ",", false, 0},
        {"a.dll," + kDigest + ",12x", false, 0},
        {"a.dll," + kDigest, false, 0},
        {"a.dll", false, 0},
        {"..\\..\\evil.dll," + kDigest + ",5", false, 0},
        {"a.dll," + kDigest.substr(0, 31) + ",5", false, 0},
        {"a.dll,zz" + kDigest.substr(2) + ",5", false, 0},
        {"aux.dll," + kDigest + ",5", false, 0},
    };
    for (const Case& c : cases) {
        // ReadLine returns an owning pointer that is null on refusal.
        std::unique_ptr<FileItem> item = CUpdateList::ReadLine(c.line);
        EXPECT_EQ(item != nullptr, c.taken) << c.line;
        if (item) {
            // The size is only checked for lines that were taken.
            EXPECT_EQ(item->m_dwSize, c.size) << c.line;
        }
    }
}

TEST(UpdateList, LongLinesAreSkippedWholeAndEveryRefusalIsReported)
{
    // The 120-character name makes the line longer than kMaxLine.
    std::string longName = std::string(120, 'x') + "," + kDigest + ",5";  // no tail to misread as a line
    // Lines end in CRLF; the empty line is neither an item nor a refusal, and the last line is
    // read without a trailing CRLF.
    std::string text = "a_1.dll," + kDigest + ",10\r\n" + longName + "\r\n\r\nbad line\r\nb.lua," + kDigest + ",20";
    std::vector<std::string> rejected;
    auto items = CUpdateList::Read(text, rejected);
    ASSERT_EQ(items.size(), 2u);
    // The server name is kept as listed and the local name is derived from it: "a_1.dll" becomes
    // "a.dll".
    EXPECT_EQ(items[0]->m_szServerName, "a_1.dll");
    EXPECT_EQ(items[0]->m_szLocalName, "a.dll");
    EXPECT_EQ(items[0]->m_szMD5, kDigest);
    EXPECT_EQ(items[1]->m_szServerName, "b.lua");
    ASSERT_EQ(rejected.size(), 2u);
    // The long line is reported cut to kMaxLine characters.
    EXPECT_EQ(rejected[0].size(), CUpdateList::kMaxLine);
    EXPECT_EQ(rejected[1], "bad line");
}

TEST(ServerAddress, RecordAndBases)
{
    // The record is 144 bytes after the first 8: the first address at 8, the second at 12, the
    // first host at 16 and the second host at 80, 64 bytes each.
    std::vector<BYTE> bytes(8 + 136, 0);
    bytes[8] = 127, bytes[9] = 0, bytes[10] = 0, bytes[11] = 2;  // 127.0.0.2
    std::memcpy(&bytes[16], "127.0.0.1:8080", 14);
    std::memset(&bytes[80], 'h', 64);  // no terminator within its 64 bytes
    tagServerAddress address;
    ASSERT_TRUE(CServerAddress::Parse(bytes, address));
    EXPECT_EQ(CServerAddress::HostBase(address.szFirstHost), "http://127.0.0.1:8080/");
    EXPECT_EQ(CServerAddress::AddressBase(address.dwFirstAddress), "http://127.0.0.2/");
    // An all-zero address gives no base.
    EXPECT_EQ(CServerAddress::AddressBase(address.dwSecondAddress), "");
    // Parse keeps at most 63 characters of a host field, so 64 unterminated bytes still end in a
    // terminator.
    EXPECT_EQ(std::string(address.szSecondHost).size(), 63u);
    // One byte fewer than 144 makes Parse refuse the record.
    bytes.pop_back();
    EXPECT_FALSE(CServerAddress::Parse(bytes, address));
    // Refused hosts: empty, slash, blank, two colons, a port without a name, a question mark and
    // an at sign.
    const char* refusedHosts[] = {"", "a/b", "a b", "host:1:2", ":80", "x?y", "a@b"};
    for (const char* host : refusedHosts) EXPECT_EQ(CServerAddress::HostBase(host), "") << host;
}

}  // namespace
