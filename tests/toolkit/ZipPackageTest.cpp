// The archive layer: the Part's edge cases, then a table of hostile archives
// written by hand, each extracted into memory, then the disk of the host.
#include "DiskZipFileSystem.h"
#include "MemoryZipFileSystem.h"
#include "TempFolder.h"
#include "ZipBuilder.h"
#include "ZipItemName.h"
#include "ZipPackage.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::uint64_t Ticks(const FILETIME& time)
{
    // Joins the two halves of a FILETIME into one 64-bit count of 100-nanosecond ticks.
    return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

std::uint64_t TicksOfUnix(std::int64_t seconds)
{
    // Seconds times 10^7 ticks, plus the ticks between the FILETIME epoch and the Unix epoch; Unix
    // second 0 gives 116444736000000000.
    return std::uint64_t(seconds * 10000000 + 116444736000000000LL);
}

// One archive in memory, extracted into a memory file system.
struct MemoryArchive {
    // The bytes are moved into zip, and files is constructed, before the body hands their
    // addresses to Open. A failed Open leaves handle null, which the destructor checks.
    explicit MemoryArchive(std::string bytes) : zip(std::move(bytes))
    {
        handle = CZipPackage::Open(zip.data(), zip.size(), nullptr, &files);
    }
    ~MemoryArchive()
    {
        if (handle != nullptr) CZipPackage::Close(handle);
    }
    DWORD Extract(int index, const std::string& target) { return CZipPackage::ExtractItem(handle, index, target.c_str()); }
    // The item is zero-initialised, so a failed lookup returns empty fields; the code is stored
    // only when a pointer is given.
    tagZipItem Item(int index, DWORD* code = nullptr)
    {
        tagZipItem item{};
        DWORD result = CZipPackage::GetItem(handle, index, item);
        if (code != nullptr) *code = result;
        return item;
    }

    std::string zip;
    CMemoryZipFileSystem files;
    HZIPPACKAGE handle = nullptr;
};

TEST(ZipNames, SanitiseKeepsThePartsRule)
{
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"D:\\..\\..\\Windows\\x.dll", "Windows\\x.dll"},
        {"/etc/passwd", "etc/passwd"},
        {"a/b/../c", "c"},
        {"\\\\server\\share\\x", "server\\share\\x"},
        {"C:/a", "a"},
        {"plain.txt", "plain.txt"},
        {"../up", "../up"},  // no leading separator: left for the check to refuse
    };
    // Separators that remain keep their form: the backslashes in Windows\x.dll and server\share\x
    // stay backslashes.
    for (const Case& c : cases) EXPECT_EQ(SanitiseZipItemName(c.name), c.expected) << c.name;
}

TEST(ZipNames, PlainRelativeCheck)
{
    // Names that merely start like a device (COMA.txt, console.dll) pass, as do LPT0, one trailing
    // slash and a . step. A device name is refused in any case, with an extension or in a later
    // component, and so are empty components.
    const char* plain[] = {"a.txt", "res/x/y.png", "res\\y.png", "folder/", "a/./b", "COMA.txt", "console.dll", "LPT0"};
    for (const char* name : plain) EXPECT_TRUE(IsPlainRelativeZipName(name)) << name;
    const char* refused[] = {"",        "../x",     "a/../b",  "a/..",     "x:y",     "C:\\x",     "/abs",
                             "\\abs",   "CON",      "nul.txt", "a/Com1.dll", "lpt9",  "aux ",      "conin$",
                             "x.",      "x ",       "a./b",    "a\x01z",   "a\x7f",   "a//b",      "folder//"};
    for (const char* name : refused) EXPECT_FALSE(IsPlainRelativeZipName(name)) << name;
    // 259 bytes is the longest name accepted.
    EXPECT_TRUE(IsPlainRelativeZipName(std::string(259, 'a')));
    EXPECT_FALSE(IsPlainRelativeZipName(std::string(260, 'a')));
}

TEST(ZipPackage, CountDescriptionAndIndexes)
{
    MemoryArchive archive(CZipBuilder().Add(ZipFile("a.txt", "alpha")).Add(ZipFile("b/c.txt", "gamma", 0)).Build());
    ASSERT_TRUE(CZipPackage::IsUnzipHandle(archive.handle));
    DWORD code = 1;
    tagZipItem count = archive.Item(-1, &code);
    EXPECT_EQ(code, kZipOk);
    // Index -1 describes the archive itself: index holds the item count, 2, with an empty name and
    // no attributes.
    EXPECT_EQ(count.index, 2);
    EXPECT_STREQ(count.name, "");
    EXPECT_EQ(count.attributes, 0u);
    // Valid indexes run from 0 to count - 1; both 2 and -2 fail with kZipArgument, which
    // GetLastResult also reports.
    archive.Item(2, &code);
    EXPECT_EQ(code, kZipArgument);
    EXPECT_EQ(CZipPackage::GetLastResult(), kZipArgument);
    archive.Item(-2, &code);
    EXPECT_EQ(code, kZipArgument);
    tagZipItem second = archive.Item(1, &code);
    EXPECT_EQ(code, kZipOk);
    EXPECT_STREQ(second.name, "b/c.txt");
    // Item 1 is stored with method 0, so both sizes are the five bytes of gamma.
    EXPECT_EQ(second.uncompressedSize, 5);
    EXPECT_EQ(second.compressedSize, 5);
    // Back to an earlier item after a later one.
    EXPECT_STREQ(archive.Item(0).name, "a.txt");
    // Extracting out of order works, and the nested target creates the folder out/b on the way.
    EXPECT_EQ(archive.Extract(1, "out/b/c.txt"), kZipOk);
    EXPECT_EQ(archive.Extract(0, "out/a.txt"), kZipOk);
    EXPECT_EQ(archive.files.m_Files["/work/out/a.txt"].bytes, "alpha");
    EXPECT_EQ(archive.files.m_Files["/work/out/b/c.txt"].bytes, "gamma");
    EXPECT_EQ(archive.files.m_Folders.count("/work/out/b"), 1u);
}

TEST(ZipPackage, BadHandlesAndArguments)
{
    tagZipItem item;
    EXPECT_EQ(CZipPackage::GetItem(nullptr, -1, item), kZipArgument);
    EXPECT_EQ(CZipPackage::Close(nullptr), kZipArgument);
    EXPECT_FALSE(CZipPackage::IsUnzipHandle(nullptr));
    // A null buffer and bytes with no archive structure both fail to open; the second leaves
    // kZipOpenFailed as the last result.
    EXPECT_EQ(CZipPackage::Open(static_cast<const void*>(nullptr), 0, nullptr), nullptr);
    std::string notZip = "this is not an archive";
    EXPECT_EQ(CZipPackage::Open(notZip.data(), notZip.size(), nullptr), nullptr);
    EXPECT_EQ(CZipPackage::GetLastResult(), kZipOpenFailed);
    MemoryArchive archive(CZipBuilder().Add(ZipFile("a", "x")).Build());
    // With one item, only index 0 can be extracted; -1 does not ask for the count here.
    EXPECT_EQ(archive.Extract(-1, "t"), kZipArgument);
    EXPECT_EQ(archive.Extract(1, "t"), kZipArgument);
}

TEST(ZipPackage, PartEdgeCasesOfNamesFoldersAndTimes)
{
    tagZipPlan windows = ZipFile("D:\\..\\..\\Windows\\x.dll", "dll");
    tagZipPlan passwd = ZipFile("/etc/passwd", "root");
    tagZipPlan folder = ZipFile("made/", "", 0);
    // 0x10 is the directory attribute; together with the trailing slash it makes this item a
    // folder, not a file.
    folder.external = 0x10;
    tagZipPlan stamped = ZipFile("stamped.txt", "s");
    // Flags 1 stamp only the write time.
    stamped.extra = TimestampBlock(1, {1700000000});
    tagZipPlan dos = ZipFile("dos.txt", "d");
    MemoryArchive archive(CZipBuilder().Add(windows).Add(passwd).Add(folder).Add(stamped).Add(dos).Build());
    ASSERT_NE(archive.handle, nullptr);
    // Descriptions already carry the sanitised names, so targets built from them stay under T.
    EXPECT_STREQ(archive.Item(0).name, "Windows\\x.dll");
    EXPECT_STREQ(archive.Item(1).name, "etc/passwd");
    for (int i = 0; i < 5; ++i) {
        // The prefix uses a backslash, yet the files land at /work/T/... with forward slashes.
        std::string target = std::string("T\\") + archive.Item(i).name;
        EXPECT_EQ(archive.Extract(i, target), kZipOk) << i;
    }
    EXPECT_EQ(archive.files.m_Files.count("/work/T/Windows/x.dll"), 1u);
    EXPECT_EQ(archive.files.m_Files.count("/work/T/etc/passwd"), 1u);
    EXPECT_EQ(archive.files.m_Folders.count("/work/T/made"), 1u);
    EXPECT_EQ(archive.files.m_Files.count("/work/T/made"), 0u);
    EXPECT_EQ(archive.Item(2).attributes & 0x10, 0x10u);

    const auto& stampedFile = archive.files.m_Files["/work/T/stamped.txt"];
    EXPECT_EQ(Ticks(stampedFile.times.lastWrite), TicksOfUnix(1700000000));
    std::tm local{};
    // Local noon on the builder's default MS-DOS date: tm_year counts from 1900, and tm_isdst -1
    // lets mktime choose daylight saving, so this matches a DOS time read as local time.
    local.tm_year = 125, local.tm_mon = 0, local.tm_mday = 1, local.tm_hour = 12, local.tm_isdst = -1;
    std::uint64_t noon = TicksOfUnix(std::mktime(&local));
    const auto& dosFile = archive.files.m_Files["/work/T/dos.txt"];
    EXPECT_EQ(Ticks(dosFile.times.lastWrite), noon);
    EXPECT_EQ(Ticks(dosFile.times.creation), noon);
    EXPECT_EQ(Ticks(stampedFile.times.creation), noon);  // only the write time was stamped
}

TEST(ZipPackage, ExtendedTimestampsAreWalkedInsideTheirBlocks)
{
    // Flag bits 0, 1 and 2 promise the write, access and creation times, in that order. The cases
    // show the walker skipping a foreign block (xy, size 2) to reach UT and taking what a short
    // block holds. They also show it ignoring a block whose size runs past the field, a size of
    // zero, or a head cut after three bytes.
    struct Case {
        const char* what;
        std::string extra;
        bool stamped;  // last write from the block, else the MS-DOS time
        std::uint32_t access;  // 0: the MS-DOS time
    } cases[] = {
        {"write, access and creation", TimestampBlock(7, {1600000000, 1600000100, 1600000200}), true, 1600000100},
        {"after another block", std::string("xy\x02\x00zz", 6) + TimestampBlock(1, {1600000000}), true, 0},
        {"flags promise more than the block holds", TimestampBlock(3, {1600000000}), true, 0},
        {"a block whose size passes the field", TimestampBlock(1, {1600000000}, 40), false, 0},
        {"a block of size zero", std::string("UT\x00\x00", 4), false, 0},
        {"a truncated head", std::string("UT\x05", 3), false, 0},
    };
    for (const Case& c : cases) {
        tagZipPlan plan = ZipFile("t.txt", "t");
        plan.extra = c.extra;
        MemoryArchive archive(CZipBuilder().Add(plan).Build());
        ASSERT_NE(archive.handle, nullptr) << c.what;
        tagZipItem item = archive.Item(0);
        tagZipPlan plain = ZipFile("p", "p");
        MemoryArchive reference(CZipBuilder().Add(plain).Build());
        // A plan with no extra field gives the time from the MS-DOS fields alone, which is the
        // fallback for each unstamped case.
        std::uint64_t dos = Ticks(reference.Item(0).lastWrite);
        EXPECT_EQ(Ticks(item.lastWrite), c.stamped ? TicksOfUnix(1600000000) : dos) << c.what;
        EXPECT_EQ(Ticks(item.lastAccess), c.access != 0 ? TicksOfUnix(c.access) : dos) << c.what;
    }
}

TEST(ZipPackage, AttributesByHost)
{
    // madeBy's high byte names the host: 0 is MS-DOS, 0x0B is NTFS and 3 is Unix. Unix keeps its
    // mode in the high 16 bits of external: 0x81A4 is a regular file with mode 644 and gives
    // archive 0x20, 0x8124 has no write bit and adds read-only 0x01, and 0x41ED is a directory and
    // gives 0x10 | 0x20. NTFS 0xFF is masked to read-only, hidden, system, directory and archive,
    // 0x37.
    struct Case {
        std::uint16_t madeBy;
        std::uint32_t external;
        DWORD expected;
    } cases[] = {
        {0x0014, 0x27, 0x27},                       // MS-DOS: read-only, hidden, system, archive
        {0x0B14, 0xFF, 0x37},                       // NTFS: only the five bits
        {0x0314, 0x81A40000u, 0x20},                // Unix rw-r--r--: archive
        {0x0314, 0x81240000u, 0x21},                // Unix r--r--r--: read-only
        {0x0314, 0x41ED0000u, 0x30},                // Unix folder
    };
    for (const Case& c : cases) {
        tagZipPlan plan = ZipFile("f", "x");
        plan.madeBy = c.madeBy;
        plan.external = c.external;
        MemoryArchive archive(CZipBuilder().Add(plan).Build());
        EXPECT_EQ(archive.Item(0).attributes, c.expected) << std::hex << c.madeBy << " " << c.external;
    }
}

// Each hostile item stands after a good one; the good one is extracted, the
// hostile one fails with its code and leaves its target as it was.
TEST(ZipPackage, HostileItemsFailAndLeaveTheirTargetWhole)
{
    // 100000 identical bytes deflate to very little, so a huge declared size gives a ratio the
    // layer refuses.
    std::string big(100000, 'z');
    // Copies a plan, applies one change and returns the copy, so each case lies about a single
    // field.
    auto lie = [](tagZipPlan plan, auto change) {
        change(plan);
        return plan;
    };
    // Refusals come from names and declared headers, and inflate failures from data that disagrees
    // with its CRC or declared size. GOOD.TXT clashes with good.txt, the link case sets a Unix
    // mode of type 0xA000 (symbolic link) with mode 777, method 99 fails the header, and flag bit
    // 0 (encryption) gives kZipPassword.
    struct Case {
        const char* what;
        tagZipPlan plan;
        DWORD code;
    } cases[] = {
        {"parent step", ZipFile("../evil", "x"), kZipRefused},
        {"parent step inside", ZipFile("a/..", "x"), kZipRefused},
        {"colon inside", ZipFile("x/a:b", "x"), kZipRefused},
        {"device", ZipFile("res/NUL.txt", "x"), kZipRefused},
        {"device without extension", ZipFile("com1", "x"), kZipRefused},
        {"trailing dot", ZipFile("x.", "x"), kZipRefused},
        {"trailing space", ZipFile("x ", "x"), kZipRefused},
        {"control character", ZipFile("a\tb", "x"), kZipRefused},
        {"name of 260 bytes", ZipFile(std::string(260, 'n'), "x"), kZipRefused},
        {"duplicate ignoring case", ZipFile("GOOD.TXT", "x"), kZipRefused},
        {"symbolic link", lie(ZipFile("link", "/etc/passwd"), [](tagZipPlan& s) { s.madeBy = 0x0314, s.external = 0xA1FF0000u; }), kZipRefused},
        {"stored claims more", lie(ZipFile("s", "abc", 0), [](tagZipPlan& s) { s.uncompressedSize = 4; }), kZipRefused},
        {"deflate past its ratio", lie(ZipFile("bomb", big), [](tagZipPlan& s) { s.uncompressedSize = s.compressedSize.value_or(0); s.uncompressedSize = 0x7FFFFFFF; }), kZipRefused},
        {"CRC mismatch", lie(ZipFile("crc", "content"), [](tagZipPlan& s) { s.crc = 1; }), kZipInflateFailed},
        {"data shorter than declared", lie(ZipFile("short", "content"), [](tagZipPlan& s) { s.uncompressedSize = 8; }), kZipInflateFailed},
        {"data longer than declared", lie(ZipFile("long", "content"), [](tagZipPlan& s) { s.uncompressedSize = 3; }), kZipInflateFailed},
        {"stored data longer than declared", lie(ZipFile("slong", "content", 0), [](tagZipPlan& s) { s.uncompressedSize = 3; }), kZipInflateFailed},
        {"corrupt deflate stream", lie(ZipFile("bad", "content"), [](tagZipPlan& s) { s.payload = std::string("\xff\xff\xff\xff\xff\xff", 6); }), kZipInflateFailed},
        {"unknown method", lie(ZipFile("m", "content", 0), [](tagZipPlan& s) { s.method = 99; }), kZipHeaderFailed},
        {"encrypted", lie(ZipFile("e", "content", 0), [](tagZipPlan& s) { s.flag = 1; }), kZipPassword},
    };
    for (const Case& c : cases) {
        // The good item comes first, so each case also shows that a bad neighbour does not stop
        // it.
        MemoryArchive archive(CZipBuilder().Add(ZipFile("good.txt", "good")).Add(c.plan).Build());
        ASSERT_NE(archive.handle, nullptr) << c.what;
        // The failing item's target already holds old bytes, which must survive the failed
        // extraction.
        archive.files.m_Files["/work/t/old"] = {"old bytes", 0, {}};
        EXPECT_EQ(archive.Extract(0, "t/good.txt"), kZipOk) << c.what;
        EXPECT_EQ(archive.Extract(1, "t/old"), c.code) << c.what;
        EXPECT_EQ(archive.files.m_Files["/work/t/old"].bytes, "old bytes") << c.what;
        // No file is left open after either extraction.
        EXPECT_EQ(archive.files.m_nOpen, 0) << c.what;
        // A refused item is refused already when it is described, not only when it is extracted.
        if (c.code == kZipRefused) {
            DWORD described = 0;
            archive.Item(1, &described);
            EXPECT_EQ(described, kZipRefused) << c.what;
        }
    }
}

// An item repeats an earlier one when Windows would open the same file for
// both: single-byte letters without case, either separator. A double-byte
// character's trail byte belongs to the character, whatever letter it looks
// like, so distinct Chinese names stay distinct.
TEST(ZipPackage, DuplicateNamesAreTheOnesWindowsTakesForOne)
{
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        bool duplicate;
    } cases[] = {
        {"letters differing in case", "A.txt", "a.txt", true},
        {"either separator", "res/Skin/x.png", "RES\\skin\\X.PNG", true},
        {"one Chinese name in two cases of its extension", "\xD6\xD0\xCE\xC4.txt", "\xD6\xD0\xCE\xC4.TXT", true},
        {"trail bytes 0x41 and 0x61", "\x81\x41.txt", "\x81\x61.txt", false},
        {"trail bytes 0x5A and 0x7A in a folder's name", "\xB0\x5A/a.txt", "\xB0\x7A/a.txt", false},
    };
    for (const Case& c : cases) {
        // The targets one and two differ, so a refusal can come only from comparing the two item
        // names.
        MemoryArchive archive(CZipBuilder().Add(ZipFile(c.first, "1")).Add(ZipFile(c.second, "2")).Build());
        ASSERT_NE(archive.handle, nullptr) << c.what;
        const DWORD expected = c.duplicate ? kZipRefused : kZipOk;
        DWORD described = 0;
        archive.Item(1, &described);
        EXPECT_EQ(described, expected) << c.what;
        EXPECT_EQ(archive.Extract(0, "one"), kZipOk) << c.what;
        EXPECT_EQ(archive.Extract(1, "two"), expected) << c.what;
    }
}

TEST(ZipPackage, TruncatedArchivesDoNotOpenOrFailTheirItems)
{
    std::string whole = CZipBuilder().Add(ZipFile("a.txt", std::string(5000, 'a') + "tail")).Build();
    // The cuts are at nothing, at ten bytes, at half, and just before the 22-byte end record; none
    // of them opens.
    for (std::size_t keep : {std::size_t(0), std::size_t(10), whole.size() / 2, whole.size() - 22}) {
        std::string cut = whole.substr(0, keep);
        HZIPPACKAGE handle = CZipPackage::Open(cut.data(), cut.size(), nullptr);
        EXPECT_EQ(handle, nullptr) << keep;
        EXPECT_EQ(CZipPackage::GetLastResult(), kZipOpenFailed) << keep;
    }
    // The directory whole, the data cut short: the item fails.
    tagZipPlan plan = ZipFile("a.txt", std::string(5000, 'a') + "tail");
    std::string stored = Deflate(plan.data);
    // Half the deflated bytes are stored while the header claims all of them, so reading runs into
    // the central directory. The directory itself is whole, so the archive still opens.
    plan.payload = stored.substr(0, stored.size() / 2);
    plan.compressedSize = std::uint32_t(stored.size());
    MemoryArchive archive(CZipBuilder().Add(plan).Build());
    ASSERT_NE(archive.handle, nullptr);
    DWORD code = archive.Extract(0, "a.txt");
    // Either failure is accepted, but no file may be created.
    EXPECT_TRUE(code == kZipInflateFailed || code == kZipHeaderFailed) << std::hex << code;
    EXPECT_EQ(archive.files.m_Files.count("/work/a.txt"), 0u);
}

TEST(ZipPackage, WriteLimitStopsTheArchive)
{
    MemoryArchive archive(CZipBuilder()
                              .Add(ZipFile("one", std::string(600, '1')))
                              .Add(ZipFile("two", std::string(600, '2')))
                              .Add(ZipFile("three", std::string(400, '3')))
                              .Build());
    // The limit counts bytes written across the handle. 600 passes; another 600 would make 1200,
    // so it fails with nothing written; 400 brings the total to exactly 1000 and passes; and the
    // same 400 again would pass the limit.
    ASSERT_EQ(CZipPackage::SetWriteLimit(archive.handle, 1000), kZipOk);
    EXPECT_EQ(archive.Extract(0, "one"), kZipOk);
    EXPECT_EQ(archive.Extract(1, "two"), kZipWriteLimit);
    EXPECT_EQ(archive.Extract(2, "three"), kZipOk);
    EXPECT_EQ(archive.Extract(2, "again"), kZipWriteLimit);
    EXPECT_EQ(archive.files.m_Files.count("/work/two"), 0u);
}

TEST(ZipPackage, RepeatedDescriptionIsTheSame)
{
    MemoryArchive archive(CZipBuilder().Add(ZipFile("a", "1")).Add(ZipFile("b", "2")).Build());
    tagZipItem first = archive.Item(1), again = archive.Item(1);
    EXPECT_EQ(std::memcmp(&first, &again, sizeof(first)), 0);
}

TEST(ZipPackageOnDisk, OpensFromNameAndHandleAndReplacesOnlyWhenWhole)
{
    TempFolder folder;
    std::string zip = CZipBuilder()
                          .Add(ZipFile("sub/new.txt", "new content"))
                          .Add([] {
                              tagZipPlan bad = ZipFile("bad.txt", "bad content");
                              bad.crc = 7;
                              return bad;
                          }())
                          .Build();
    // Item 1 declares CRC 7, which its content does not match, so its extraction fails.
    std::string path = folder.Write("package.zip", zip);
    std::filesystem::create_directories(folder.File("out/sub"));
    folder.Write("out/bad.txt", "old");
    // The target is made read-only for its owner and holds old; the failed item must leave it as
    // it was, with no temporary file beside it.
    std::filesystem::permissions(folder.File("out/bad.txt"), std::filesystem::perms::owner_read);

    HZIPPACKAGE byName = CZipPackage::Open(path.c_str(), nullptr);
    ASSERT_NE(byName, nullptr);
    // A backslash joins the rest of this disk path, and extraction must still reach out/sub.
    EXPECT_EQ(CZipPackage::ExtractItem(byName, 0, (folder.File("out") + "\\sub\\new.txt").c_str()), kZipOk);
    EXPECT_EQ(CZipPackage::ExtractItem(byName, 1, folder.File("out/bad.txt").c_str()), kZipInflateFailed);
    EXPECT_EQ(CZipPackage::Close(byName), kZipOk);
    EXPECT_EQ(TempFolder::Read(folder.File("out/sub/new.txt")), "new content");
    EXPECT_EQ(TempFolder::Read(folder.File("out/bad.txt")), "old");
    EXPECT_FALSE(std::filesystem::exists(CDiskZipFileSystem::TemporaryName(folder.File("out/bad.txt"))));

    // From a handle positioned after a prefix (a payload behind a program).
    std::string prefixed = folder.Write("prefixed.bin", std::string(123, 'P') + zip);
    // POSIX open and lseek place the descriptor past a 123-byte prefix, and Open reads the archive
    // from that position.
    int file = open(prefixed.c_str(), O_RDONLY);
    ASSERT_GE(file, 0);
    lseek(file, 123, SEEK_SET);
    HZIPPACKAGE byHandle = CZipPackage::Open(file, nullptr);
    ASSERT_NE(byHandle, nullptr);
    // Removed so that the second extraction has to create the file again.
    std::filesystem::remove(folder.File("out/sub/new.txt"));
    EXPECT_EQ(CZipPackage::ExtractItem(byHandle, 0, folder.File("out/sub/new.txt").c_str()), kZipOk);
    EXPECT_EQ(CZipPackage::Close(byHandle), kZipOk);
    close(file);
    EXPECT_EQ(TempFolder::Read(folder.File("out/sub/new.txt")), "new content");
    // -1 is no descriptor, so Open fails with kZipHandlePosition.
    EXPECT_EQ(CZipPackage::Open(-1, nullptr), nullptr);
    EXPECT_EQ(CZipPackage::GetLastResult(), kZipHandlePosition);
}

TEST(ZipPackageOnDisk, CreateFoldersMakesEveryLevel)
{
    TempFolder folder;
    CDiskZipFileSystem disk;
    // Each level of a\b/c except the last is created under base, across both separators; c is
    // taken as a file name.
    CZipPackage::CreateFolders(disk, folder.File("base") + "/", "a\\b/c");
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("base/a/b")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("base/a/b/c")));
}

}  // namespace
