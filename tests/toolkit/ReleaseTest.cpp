// The release tool's archives and release trees, read back through the
// archive layer and the update names.
#include "MemoryZipFileSystem.h"
#include "ReleaseBuilder.h"
#include "TempFolder.h"
#include "UpdateNames.h"
#include "ZipPackage.h"
#include "ZipWriter.h"

#include "MD5Checksum.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The two lists hold the same entries in different orders, one of them with a backslash path, and
// the archives must still match byte for byte.
TEST(ZipWriter, SameEntriesGiveTheSameBytesSortedWithFixedTimes)
{
    std::string first, second;
    ASSERT_TRUE(CZipWriter::Build({{"b/z.txt", "zz"}, {"a.txt", "aa"}, {"b\\y.txt", std::string(5000, 'y')}}, first));
    ASSERT_TRUE(CZipWriter::Build({{"b\\y.txt", std::string(5000, 'y')}, {"a.txt", "aa"}, {"b/z.txt", "zz"}}, second));
    EXPECT_EQ(first, second);

    CMemoryZipFileSystem files;
    // The memory file system roots relative targets at /work, so item b/y.txt lands at
    // /work/b/y.txt.
    HZIPPACKAGE zip = CZipPackage::Open(first.data(), first.size(), nullptr, &files);
    ASSERT_NE(zip, nullptr);
    const char* expected[] = {"a.txt", "b/y.txt", "b/z.txt"};
    tagZipItem items[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(CZipPackage::GetItem(zip, i, items[i]), kZipOk);
        EXPECT_STREQ(items[i].name, expected[i]);
        EXPECT_EQ(items[i].attributes, 0x20u);
        EXPECT_EQ(CZipPackage::ExtractItem(zip, i, items[i].name), kZipOk);
    }
    EXPECT_EQ(std::memcmp(&items[0].lastWrite, &items[2].lastWrite, sizeof(FILETIME)), 0);
    EXPECT_EQ(files.m_Files["/work/b/y.txt"].bytes, std::string(5000, 'y'));
    CZipPackage::Close(zip);
}

TEST(ReleaseBuilder, ServerNamesComeBackAsTheInstalledName)
{
    struct Case {
        const char* local;
        const char* server;
    } cases[] = {
        {"gamehub.exe", "gamehub_7.exe"},
        {"update.exe", "update_7.exe"},
        {"socket.lua", "socket_7.lua"},
        {"res.zip", "res_7.zip"},
        {"README", "README"},
        {"libgcc_s_dw2-1.dll", ""},
        {"libstdc++-6.dll", ""},
        {"a.tar.gz", "a_7.tar.gz"},
    };
    for (const Case& c : cases) {
        // The version goes in before the first dot (a.tar.gz gives a_7.tar.gz), a name without a
        // dot is kept, and the runtime DLLs get an empty name.
        EXPECT_EQ(CReleaseBuilder::ServerName(c.local, "7"), c.server) << c.local;
        // An empty server name means the file is left out, so there is nothing to map back.
        if (*c.server != '\0') {
            EXPECT_EQ(MakeLocalName(c.server), c.local) << c.local;
        }
    }
}

TEST(ReleaseBuilder, MakesTheServerTreeAndItsLists)
{
    TempFolder folder;
    std::string staged = folder.File("dist"), out = folder.File("release");
    std::filesystem::create_directories(staged + "/res/logon");
    std::filesystem::create_directories(staged + "/script");
    folder.Write("dist/gamehub.exe", "lobby");
    folder.Write("dist/libgcc_s_dw2-1.dll", "runtime");
    folder.Write("dist/script/socket.lua", "return 1");
    folder.Write("dist/res/logon/bg.png", "picture");

    CReleaseBuilder builder;
    // The staged DLL must appear only among the skipped names, while three items come back.
    ASSERT_TRUE(builder.Make(staged, out, "3")) << builder.Error();
    ASSERT_EQ(builder.Items().size(), 3u);
    EXPECT_EQ(builder.Skipped(), std::vector<std::string>{"libgcc_s_dw2-1.dll"});
    EXPECT_EQ(TempFolder::Read(out + "/gamehub_3.exe"), "lobby");
    // The script leaves its subfolder and lands at the top of the release tree with the version in
    // its name.
    EXPECT_EQ(TempFolder::Read(out + "/socket_3.lua"), "return 1");
    std::string list = TempFolder::Read(out + "/update.dat");
    // Each update.dat line is the name, the MD5 of the content and the byte size, ended by CRLF:
    // the five-byte lobby gives gamehub_3.exe,<digest>,5.
    EXPECT_NE(list.find("gamehub_3.exe," + CMD5Checksum::GetMD5("lobby", 5) + ",5\r\n"), std::string::npos) << list;
    std::string package = TempFolder::Read(out + "/res_3.zip");
    std::string digest = CMD5Checksum::GetMD5(package.data(), package.size());
    // Both verinfo.ini and verify.xml identify the res package by the MD5 of its whole bytes.
    EXPECT_EQ(TempFolder::Read(out + "/verinfo.ini"), "[Version]\r\nres=" + digest + "\r\n");
    std::string xml = TempFolder::Read(out + "/verify.xml");
    EXPECT_NE(xml.find("<item key=\"" + digest + "\" name=\"res_3.zip\" size=\"" + std::to_string(package.size()) + "\"/>"),
              std::string::npos);

    CMemoryZipFileSystem files;
    HZIPPACKAGE zip = CZipPackage::Open(package.data(), package.size(), nullptr, &files);
    ASSERT_NE(zip, nullptr);
    tagZipItem item;
    ASSERT_EQ(CZipPackage::GetItem(zip, 0, item), kZipOk);
    // Paths in the package are relative to res, so res/logon/bg.png is stored as logon/bg.png.
    EXPECT_STREQ(item.name, "logon/bg.png");
    CZipPackage::Close(zip);
}

}  // namespace
