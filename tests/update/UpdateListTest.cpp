// The updater's names and lists: tables of lines, names and addresses.
#include "ServerAddress.h"
#include "UpdateList.h"
#include "UpdateNames.h"

#include <gtest/gtest.h>

namespace {

const std::string kDigest = "0123456789abcdefABCDEF0123456789";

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
    for (const Case& c : cases) EXPECT_EQ(MakeLocalName(c.server), c.local) << c.server;
}

TEST(UpdateNames, PlainNames)
{
    const std::string plain[] = {"gamehub_3.exe", "a", "A-b_c.9", std::string(31, 'x')};
    for (const std::string& name : plain) EXPECT_TRUE(IsPlainUpdateName(name)) << name;
    const std::string refused[] = {"", ".hidden", "a/b", "a\\b", "..", "con", "Nul.txt", "com1.dll", "a b", "a:b",
                                   std::string(32, 'x'), "\xD6\xD0.txt", "a%20b"};
    for (const std::string& name : refused) EXPECT_FALSE(IsPlainUpdateName(name)) << name;
    EXPECT_TRUE(IsDigestText(kDigest));
    EXPECT_FALSE(IsDigestText(kDigest.substr(1)));
    EXPECT_FALSE(IsDigestText(kDigest.substr(1) + "g"));
}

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
        std::unique_ptr<FileItem> item = CUpdateList::ReadLine(c.line);
        EXPECT_EQ(item != nullptr, c.taken) << c.line;
        if (item) {
            EXPECT_EQ(item->m_dwSize, c.size) << c.line;
        }
    }
}

TEST(UpdateList, LongLinesAreSkippedWholeAndEveryRefusalIsReported)
{
    std::string longName = std::string(120, 'x') + "," + kDigest + ",5";  // no tail to misread as a line
    std::string text = "a_1.dll," + kDigest + ",10\r\n" + longName + "\r\n\r\nbad line\r\nb.lua," + kDigest + ",20";
    std::vector<std::string> rejected;
    auto items = CUpdateList::Read(text, rejected);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->m_szServerName, "a_1.dll");
    EXPECT_EQ(items[0]->m_szLocalName, "a.dll");
    EXPECT_EQ(items[0]->m_szMD5, kDigest);
    EXPECT_EQ(items[1]->m_szServerName, "b.lua");
    ASSERT_EQ(rejected.size(), 2u);
    EXPECT_EQ(rejected[0].size(), CUpdateList::kMaxLine);
    EXPECT_EQ(rejected[1], "bad line");
}

TEST(ServerAddress, RecordAndBases)
{
    std::vector<BYTE> bytes(8 + 136, 0);
    bytes[8] = 127, bytes[9] = 0, bytes[10] = 0, bytes[11] = 2;  // 127.0.0.2
    std::memcpy(&bytes[16], "127.0.0.1:8080", 14);
    std::memset(&bytes[80], 'h', 64);  // no terminator within its 64 bytes
    tagServerAddress address;
    ASSERT_TRUE(CServerAddress::Parse(bytes, address));
    EXPECT_EQ(CServerAddress::HostBase(address.szFirstHost), "http://127.0.0.1:8080/");
    EXPECT_EQ(CServerAddress::AddressBase(address.dwFirstAddress), "http://127.0.0.2/");
    EXPECT_EQ(CServerAddress::AddressBase(address.dwSecondAddress), "");
    EXPECT_EQ(std::string(address.szSecondHost).size(), 63u);
    bytes.pop_back();
    EXPECT_FALSE(CServerAddress::Parse(bytes, address));
    const char* refusedHosts[] = {"", "a/b", "a b", "host:1:2", ":80", "x?y", "a@b"};
    for (const char* host : refusedHosts) EXPECT_EQ(CServerAddress::HostBase(host), "") << host;
}

}  // namespace
