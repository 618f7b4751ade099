// The start-up check's request for the version list over scripted readers,
// and the comparison of the list with the installed files.
#include "ShellFiles.h"
#include "VersionFetch.h"
#include "VersionListCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

namespace {

// A reader that answers every address as scripted and records the calls.
class CScriptedReader : public IVersionReader {
public:
    // One scripted reply for an address. When `answered` is false, Open fails with `error`. When
    // `readFails` is set, Open succeeds but the first Read fails with the same `error`. When
    // `hasLength` is false, ContentLength still fills in a length but reports it as absent.
    struct tagAnswer {
        bool answered = true;
        DWORD error = 0;  // when not answered, or for a failing read
        DWORD status = 200;
        bool hasLength = true;
        // Because 0 here means "use the body's size", a Content-Length of 0 can only be scripted
        // by giving an empty body, as the "Content-Length 0" case does.
        DWORD length = 0;  // 0: the body's size
        std::string body;
        bool readFails = false;
    };
    // Any address that is not a key here fails to open with 12029. So a reader with an empty map
    // never answers at all.
    std::map<std::string, tagAnswer> answers;  // by address; others get no answer (12029)
    // Keeps, in call order, each address passed to Open, including opens that fail, plus the word
    // "close" for each Close.
    std::vector<std::string> calls;
    // Runs inside Open before the answer is looked up. A test can use it to change shared state,
    // such as a stop flag, while a request is in flight.
    std::function<void()> onOpen;  // what happens meanwhile

    bool Open(const std::string& url, DWORD& error) override
    {
        calls.push_back(url);
        if (onOpen) onOpen();
        auto found = answers.find(url);
        // An address with no entry and an entry scripted as unanswered both fail here. Only the
        // error code differs: 12029 for no entry, the scripted code otherwise.
        if (found == answers.end() || !found->second.answered) {
            error = found == answers.end() ? 12029 : found->second.error;
            return false;
        }
        // The answer is copied, so editing `answers` after a successful Open does not affect the
        // request already open. The read position starts again at the body's first byte.
        m_Current = found->second;
        m_At = 0;
        return true;
    }
    DWORD StatusCode() override { return m_Current.status; }
    bool ContentLength(DWORD& length) override
    {
        // Example: a body of kList with `length` 0 reports kList's size, while `length` =
        // kVersionListMax + 1 reports that number whatever the body holds.
        length = m_Current.length != 0 ? m_Current.length : DWORD(m_Current.body.size());
        return m_Current.hasLength;
    }
    long Read(void* buffer, DWORD size, DWORD& error) override
    {
        if (m_Current.readFails) {
            error = m_Current.error;
            return -1;
        }
        // The count is clamped to the bytes left, so `m_At` never passes the body's end. Once the
        // body is used up, each further Read returns 0.
        std::size_t count = std::min<std::size_t>(size, m_Current.body.size() - m_At);
        std::memcpy(buffer, m_Current.body.data() + m_At, count);
        m_At += count;
        return long(count);
    }
    void Close() override { calls.push_back("close"); }

private:
    // The answer of the last successful Open. StatusCode, ContentLength and Read all answer from
    // it.
    tagAnswer m_Current;
    std::size_t m_At = 0;
};

// The smallest list the fetch accepts. It has one item with a 32-character key, a name and a size.
const std::string kList =
    "<manifest><gameplaza><item key=\"0123456789abcdef0123456789abcdef\" name=\"a_1.exe\" size=\"5\"/></gameplaza></manifest>";

struct VersionFetch : ::testing::Test {
    CScriptedReader http, urlSocket;
    std::vector<std::string> log;
    // The readers are passed in order: `http` first, then `urlSocket`, which the tests below use
    // as the fallback. The third argument collects every text the fetch logs into `log`.
    CVersionFetch fetch{http, urlSocket, [this](const std::string& text) { log.push_back(text); }};
    std::string body;
    tagSyncFailure failure;

    // Scripts "u" on the first reader only, then makes one Fetch. Returns 0 on success, otherwise
    // the failure's code. `body` and `failure` are reused from call to call.
    DWORD CodeOf(const CScriptedReader::tagAnswer& answer)
    {
        http.answers["u"] = answer;
        return fetch.Fetch("u", body, failure) ? 0 : failure.dwCode;
    }
};

// Statuses 404, 503 and 199 each fail with the status itself as the code, yet 302 is accepted.
// Lengths of 21 bytes or less fail while 22 bytes pass, so 22 is the shortest body accepted. A
// body or a declared length of kVersionListMax + 1 fails.
TEST_F(VersionFetch, EachMisbehaviourHasItsCode)
{
    using Answer = CScriptedReader::tagAnswer;
    struct Case {
        const char* what;
        Answer answer;
        DWORD code;
    } cases[] = {
        {"a list", Answer{.body = kList}, 0},
        {"404", Answer{.status = 404, .body = "missing"}, 404},
        {"503", Answer{.status = 503, .body = "busy"}, 503},
        {"199", Answer{.status = 199, .body = kList}, 199},
        {"a redirect status", Answer{.status = 302, .body = kList}, 0},
        {"no Content-Length", Answer{.hasLength = false, .body = kList}, kSyncFailNoLength},
        {"Content-Length 0", Answer{.length = 0, .body = ""}, kSyncFailLength},
        {"21 bytes", Answer{.body = std::string(21, 'x')}, kSyncFailLength},
        {"22 bytes", Answer{.body = std::string(22, 'x')}, 0},  // not a list, but read: the reader finds out
        {"<html>", Answer{.body = "<html><body>portal login</body></html>"}, kSyncFailHtml},
        {"doctype", Answer{.body = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD\"><html></html>"}, kSyncFailDoctype},
        {"over 1 MiB", Answer{.body = std::string(kVersionListMax + 1, ' ')}, kSyncFailLength},
        {"length over 1 MiB", Answer{.length = DWORD(kVersionListMax + 1), .body = kList}, kSyncFailLength},
    };
    // The case's `what` is streamed into each expectation, so a failure names the row that broke.
    for (const Case& c : cases) {
        EXPECT_EQ(CodeOf(c.answer), c.code) << c.what;
        if (c.code == 0) {
            // On success the body must come back byte for byte, including the 22-byte body that is
            // not a list at all.
            EXPECT_EQ(body, c.answer.body) << c.what;
        }
    }
    // Every row got some answer from the first reader. None of them, failed status or bad body
    // alike, makes the fetch ask the second reader.
    EXPECT_TRUE(urlSocket.calls.empty());
}

TEST_F(VersionFetch, ABodyOverEightKibibytesIsReadWhole)
{
    // About 20 KB of padding puts the body well over eight kibibytes. The test checks that the
    // whole of it arrives, not just a first chunk.
    std::string longList = "<manifest><gameplaza>" + std::string(20000, ' ') + "</gameplaza></manifest>";
    http.answers["u"] = {.body = longList};
    ASSERT_TRUE(fetch.Fetch("u", body, failure));
    EXPECT_EQ(body, longList);
    // A successful Fetch leaves the failure code at 0.
    EXPECT_EQ(failure.dwCode, 0u);
}

TEST_F(VersionFetch, NoAnswerTriesTheUrlSocketAndKeepsTheFirstError)
{
    // The first reader gives no answer (12002). The second has nothing scripted, so it fails too,
    // with 12029, but the reported code stays 12002.
    http.answers["u"] = {.answered = false, .error = 12002, .body = {}};
    EXPECT_FALSE(fetch.Fetch("u", body, failure));
    EXPECT_EQ(failure.dwCode, 12002u);
    // The failure text is the code's description followed by a space and the address.
    EXPECT_EQ(failure.strText, "the http error code:#0x12002 u");
    EXPECT_EQ(log, (std::vector<std::string>{"u", "url-socket down request"}));
    // The second reader is closed even though its Open failed.
    EXPECT_EQ(urlSocket.calls, (std::vector<std::string>{"u", "close"}));

    // The second reader's own verdicts.
    urlSocket.answers["u"] = {.body = kList};
    EXPECT_TRUE(fetch.Fetch("u", body, failure));
    EXPECT_EQ(body, kList);
    // Without a Content-Length, the second reader's failure code is kSyncFailNotFound, not the
    // kSyncFailNoLength the first reader gives for the same answer.
    urlSocket.answers["u"] = {.hasLength = false, .body = kList};
    EXPECT_FALSE(fetch.Fetch("u", body, failure));
    EXPECT_EQ(failure.dwCode, kSyncFailNotFound);
    urlSocket.answers["u"] = {.body = "<html>a login page</html>"};
    EXPECT_FALSE(fetch.Fetch("u", body, failure));
    EXPECT_EQ(failure.dwCode, kSyncFailHtml);

    // A read of the first reader that fails counts as no answer.
    http.answers["u"] = {.error = 12030, .body = kList, .readFails = true};
    urlSocket.answers["u"] = {.body = kList};
    EXPECT_TRUE(fetch.Fetch("u", body, failure));
}

TEST_F(VersionFetch, AddressesAreTriedInOrderUntilOneAnswers)
{
    http.answers["a"] = {.status = 404, .body = "no"};
    http.answers["b"] = {.body = "<html><body>a login portal</body></html>"};
    http.answers["c"] = {.body = kList};
    std::vector<tagSyncFailure> failed;
    tagSyncFailure last;
    // "a" answers 404 and "b" answers a login page, so both are reported through the callback. "c"
    // succeeds, so "d" is never tried.
    ASSERT_TRUE(fetch.Run({"a", "b", "c", "d"}, body, [&](const tagSyncFailure& f) { failed.push_back(f); }, last));
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].dwCode, 404u);
    EXPECT_EQ(failed[0].strText, "requested URL not found a");
    EXPECT_EQ(failed[1].dwCode, kSyncFailHtml);
    // The HTML failure's text ends with its address, "b", just as the 404's does.
    EXPECT_EQ(failed[1].strText, "buffer being in collision with html1 error b");
    EXPECT_EQ(body, kList);

    failed.clear();
    // "x" is scripted on neither reader, so it fails with 12029 on both. `last` keeps that final
    // failure.
    EXPECT_FALSE(fetch.Run({"a", "x"}, body, [&](const tagSyncFailure& f) { failed.push_back(f); }, last));
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(last.dwCode, 12029u);  // the last failure travels in the UDP query
    // `body` held kList from the first Run. A failed Run leaves it empty.
    EXPECT_TRUE(body.empty());
}

// Once stopped (the splash closes), the address under way is the last: no
// second reader for it, no further address.
TEST_F(VersionFetch, AStopEndsThePassAfterTheRequestUnderWay)
{
    bool stopped = false;
    // The fourth constructor argument is a stop test that the fetch consults. Here it reads the
    // local flag.
    CVersionFetch stopping{http, urlSocket, [this](const std::string& text) { log.push_back(text); },
                           [&stopped] { return stopped; }};
    http.answers["a"] = {.answered = false, .error = 12017, .body = {}};  // the session closed under the request
    urlSocket.answers["a"] = {.body = kList};
    http.answers["b"] = {.body = kList};
    // Stopped before Run begins: neither reader is opened and no failure is reported, even though
    // both addresses would have answered.
    stopped = true;
    std::vector<tagSyncFailure> failed;
    tagSyncFailure last;
    EXPECT_FALSE(stopping.Run({"a", "b"}, body, [&](const tagSyncFailure& f) { failed.push_back(f); }, last));
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(urlSocket.calls.empty());
    EXPECT_TRUE(http.calls.empty());

    // Stopped while the first reader waited: the second is not asked, nor is "b".
    http.calls.clear();
    stopped = false;
    // The flag turns true during the first reader's Open of "a". That failure (12017) is still
    // reported and the first reader closed. The second reader is not asked, though it would have
    // answered, and "b" is not tried.
    http.onOpen = [&stopped] { stopped = true; };
    EXPECT_FALSE(stopping.Run({"a", "b"}, body, [&](const tagSyncFailure& f) { failed.push_back(f); }, last));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].dwCode, 12017u);
    EXPECT_TRUE(urlSocket.calls.empty());
    EXPECT_EQ(http.calls, (std::vector<std::string>{"a", "close"}));
}

TEST(VersionFetchText, DescriptionsOfTheCodes)
{
    // FailureText maps fixed codes to fixed texts. Code 3 has no entry and gives "unknown". Code
    // 401 falls back to the generic HTTP-error text with the code appended.
    EXPECT_EQ(CVersionFetch::FailureText(400), "unintelligble request");
    EXPECT_EQ(CVersionFetch::FailureText(405), "server does not support requested method");
    EXPECT_EQ(CVersionFetch::FailureText(500), "unknown server error");
    EXPECT_EQ(CVersionFetch::FailureText(599), "m_pInterFile is null");
    EXPECT_EQ(CVersionFetch::FailureText(600), "queryinfo func return error");
    EXPECT_EQ(CVersionFetch::FailureText(700), "reads length not match");
    EXPECT_EQ(CVersionFetch::FailureText(900), "buffer being in collision with html2 error");
    EXPECT_EQ(CVersionFetch::FailureText(3), "unknown");
    EXPECT_EQ(CVersionFetch::FailureText(401), "the http error code:#0x401");
}

// The installed files of a test: path -> digest, or "?" for unreadable.
struct VersionList : ::testing::Test {
    // Installed files by full path. A path that is absent reads as Missing. The value "?" reads as
    // Unreadable. Any other value is the file's digest.
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> packages;
    // When false, every package lookup fails, whatever `packages` holds.
    bool verinfo = true;
    // The check is rooted at the same folder that Path joins to. It gets one reader for file
    // digests and one for package digests.
    CVersionListCheck check{"C:\\game",
                            [this](const std::string& path, std::string& digest) {
                                auto found = files.find(path);
                                if (found == files.end()) return DigestRead::Missing;
                                if (found->second == "?") return DigestRead::Unreadable;
                                digest = found->second;
                                return DigestRead::Read;
                            },
                            [this](const std::string& package, std::string& digest) {
                                auto found = packages.find(package);
                                if (!verinfo || found == packages.end()) return false;
                                digest = found->second;
                                return true;
                            }};

    // Builds one item element with its attributes in key, name, size order.
    static std::string Item(const std::string& name, const std::string& key, const std::string& size)
    {
        return "<item key=\"" + key + "\" name=\"" + name + "\" size=\"" + size + "\"/>";
    }
    static std::string Doc(const std::string& items)
    {
        // Wraps the items in an XML declaration and the manifest and gameplaza elements that
        // CheckDocument needs.
        return "<?xml version=\"1.0\" encoding=\"gb2312\"?><manifest><gameplaza>" + items + "</gameplaza></manifest>";
    }
    static std::string Path(const std::string& relative) { return JoinPath("C:\\game", relative); }
};

const std::string kA = "0123456789abcdef0123456789abcdef";
const std::string kB = "fedcba9876543210fedcba9876543210";

// Each listed name carries a "_7" suffix that the installed file does not. The .exe is looked up
// under the root, the .lua under script\, and the .zip as the package "res". The upper-case key
// still matches the lower-case digest, so the digest comparison ignores case.
TEST_F(VersionList, CurrentFilesInEitherCaseMakeNoLines)
{
    files[Path("gamehub.exe")] = kA;
    files[Path("script\\socket.lua")] = kB;
    packages["res"] = kB;
    std::string upper = kA;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::string error;
    ASSERT_TRUE(check.CheckDocument(Doc(Item("gamehub_7.exe", upper, "100") + Item("socket_7.lua", kB, "9") +
                                        Item("res_7.zip", kB, "1234")),
                                    error));
    EXPECT_FALSE(check.HasStale());
    EXPECT_TRUE(check.Notes().empty());
}

TEST_F(VersionList, StaleFilesBecomeUpdateListLines)
{
    // A different digest is stale.
    files[Path("gamehub.exe")] = kB;          // changed
    files[Path("socket.lua")] = kA;           // a script is compared in script\, not here
    // An unreadable file is both stale and noted. welcome.exe is not installed at all and is stale
    // without a note.
    files[Path("citywry.dat")] = "?";          // unreadable
    packages["res"] = kA;
    std::string error;
    ASSERT_TRUE(check.CheckDocument(Doc(Item("gamehub_7.exe", kA, "100") + Item("socket_7.lua", kA, "9") +
                                        Item("res_7.zip", kB, "1234") + Item("citywry_7.dat", kA, "55") +
                                        Item("welcome.exe", kA, "1")),
                                    error));
    // Each stale item becomes one "name,key,size" line ending in CRLF, in the order the document
    // lists them.
    EXPECT_EQ(check.UpdateList(), "gamehub_7.exe," + kA + ",100\r\nsocket_7.lua," + kA + ",9\r\nres_7.zip," + kB +
                                      ",1234\r\ncitywry_7.dat," + kA + ",55\r\nwelcome.exe," + kA + ",1\r\n");
    EXPECT_EQ(check.Notes(), (std::vector<std::string>{"cannot read " + Path("citywry.dat")}));
}

TEST_F(VersionList, APackageWithoutVerinfoIsStale)
{
    // With the package digest unavailable, the package is stale even though its digest would have
    // matched.
    verinfo = false;
    packages["res"] = kA;
    // CheckItem adds to the same update list that a document's items feed.
    check.CheckItem("res_2.zip", kA, "10");
    EXPECT_EQ(check.UpdateList(), "res_2.zip," + kA + ",10\r\n");
}

// Every row breaks one rule: a parent or drive prefix, a comma or line break that would corrupt a
// line, a hidden or empty name, a device name before or after the suffix is removed, a 35-byte
// name, a key that is not exactly 32 characters, or a size that is not a whole number from 1 to
// 4294967295.
TEST_F(VersionList, ItemsThatCouldEscapeTheFolderOrTheListAreSkipped)
{
    struct Case {
        const char* name;
        std::string key;
        const char* size;
    } cases[] = {
        {"..\\gamehub.exe", kA, "1"},
        {"../x.exe", kA, "1"},
        {"C:x.exe", kA, "1"},
        {"a,b.exe", kA, "1"},
        {"a\r\nb.exe", kA, "1"},
        {".hidden", kA, "1"},
        {"", kA, "1"},
        {"con.exe", kA, "1"},
        {"con_2.txt", kA, "1"},  // installed as con.txt
        {"abcdefghijklmnopqrstuvwxyz01234.exe", kA, "1"},  // 35 bytes
        {"a.exe", "0123", "1"},
        {"a.exe", kA + ",x", "1"},
        {"a.exe", kA, "-1"},
        {"a.exe", kA, "0"},
        {"a.exe", kA, "1,2"},
        {"a.exe", kA, "4294967296"},
        {"a.exe", kA, ""},
    };
    for (const Case& c : cases) check.CheckItem(c.name, c.key, c.size);
    EXPECT_EQ(check.UpdateList(), "");
    // Each refused item adds exactly one note: 17 rows, 17 notes.
    EXPECT_EQ(check.Notes().size(), std::size(cases));
    // 4294967295, the largest DWORD, is accepted, while 4294967296, one past it, was refused
    // above.
    check.CheckItem("a.exe", kA, "4294967295");
    EXPECT_EQ(check.UpdateList(), "a.exe," + kA + ",4294967295\r\n");
}

TEST_F(VersionList, UnreadableListsGiveTheReadersError)
{
    // A truncated document, the wrong root element, a manifest with no gameplaza, an empty string
    // and plain text all fail, and each one fills in the reader's error.
    for (const std::string& doc :
         {std::string("<manifest><gameplaza>"), std::string("<other/>"), std::string("<manifest/>"), std::string(""),
          std::string("not xml at all")}) {
        std::string error;
        EXPECT_FALSE(check.CheckDocument(doc, error)) << doc;
        EXPECT_FALSE(error.empty()) << doc;
    }
    // Text ends at the first NUL.
    std::string error;
    std::string doc = Doc(Item("a.exe", kA, "1"));
    // A NUL placed 30 bytes in ends the text there, so what the reader sees is an unfinished
    // document, and the check fails.
    EXPECT_FALSE(check.CheckDocument(doc.substr(0, 30) + std::string(1, '\0') + doc.substr(30), error));
}

TEST_F(VersionList, UdpRecordsAreReadWithinTheirFields)
{
    // Three fixed-size records, checked from their raw bytes. Every field starts zeroed, so the
    // first record's name and digest end with a NUL.
    tagSyncFileItem records[3] = {};
    records[0].dwFileSize = 77;
    std::memcpy(records[0].szFileName, "gamehub_9.exe", 13);
    std::memcpy(records[0].szFileMD5, kA.data(), 32);
    // A name that fills its field without a NUL runs into the digest: read within the field it is 24 bytes.
    records[1].dwFileSize = 5;
    std::memset(records[1].szFileName, 'b', sizeof(records[1].szFileName));
    std::memcpy(records[1].szFileMD5, kB.data(), 32);
    // A digest that fills its field has 36 characters: refused.
    records[2].dwFileSize = 6;
    std::memcpy(records[2].szFileName, "c.exe", 5);
    std::memset(records[2].szFileMD5, 'a', sizeof(records[2].szFileMD5));
    // The length is given in bytes and here covers all three records. The third record's
    // 36-character digest is refused with a note, so only the first two become lines.
    ASSERT_TRUE(check.CheckRecords(records, sizeof(records)));
    EXPECT_EQ(check.UpdateList(), "gamehub_9.exe," + kA + ",77\r\n" + std::string(24, 'b') + "," + kB + ",5\r\n");
    EXPECT_EQ(check.Notes().size(), 1u);

    // A length of zero means no records: success, with nothing stale.
    EXPECT_TRUE(check.CheckRecords(records, 0));  // no record: nothing stale
    // A length of 100 bytes is refused.
    EXPECT_FALSE(check.CheckRecords(records, 100));
}

}  // namespace
