// The archive layer on Windows: opened from memory, a handle and a name;
// attributes and times read back from the files it wrote; read-only and
// hidden targets replaced, and left whole when an item fails.
#include "ZipBuilder.h"
#include "ZipPackage.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// Each test gets its own temporary folder and an in-memory archive of three items. ExtractAndCheck
// then plants older copies of the targets, extracts over them, and checks the contents, attributes
// and time of what was written.
class ZipOnWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        // The process id in the folder name keeps test processes that run at the same time from
        // sharing one folder.
        m_folder = std::string(temp) + "zip layer " + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_folder.c_str(), nullptr);
        tagZipPlan hidden = ZipFile("hidden.txt", "hidden new");
        hidden.external = 0x22;  // hidden, archive
        hidden.extra = TimestampBlock(1, {1600000000});
        tagZipPlan readOnly = ZipFile("sub/readonly.txt", "read-only new", 0);
        // This sets read-only plus archive. The item sits under "sub", so extraction has to write
        // below a folder that already holds a read-only file.
        readOnly.external = 0x21;
        tagZipPlan broken = ZipFile("broken.txt", "broken new");
        // The test expects extraction of this third item to fail with kZipInflateFailed and leave
        // the planted file untouched.
        broken.crc = 3;
        m_zip = CZipBuilder().Add(hidden).Add(readOnly).Add(broken).Build();
    }
    void TearDown() override
    {
        // Attributes go back to normal first, because DeleteFileA fails on a read-only file.
        for (const char* name : {"hidden.txt", "sub\\readonly.txt", "broken.txt", "package.zip"}) {
            SetFileAttributesA(Path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(Path(name).c_str());
        }
        // "sub" must go before the test folder, since RemoveDirectoryA removes only empty folders.
        RemoveDirectoryA(Path("sub").c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

    std::string Path(const char* name) const { return m_folder + "\\" + name; }

    void WriteFile(const char* name, const std::string& bytes, DWORD attributes)
    {
        HANDLE file = CreateFileA(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
        CloseHandle(file);
        // The attributes are applied only after the content is written and the handle closed.
        SetFileAttributesA(Path(name).c_str(), attributes);
    }

    std::string ReadFile(const char* name)
    {
        HANDLE file = CreateFileA(Path(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        // "<missing>" is a marker that can never equal any of the expected contents.
        if (file == INVALID_HANDLE_VALUE) return "<missing>";
        // Only the first 256 bytes are read, which is more than any content written here.
        char buffer[256];
        DWORD read = 0;
        ::ReadFile(file, buffer, sizeof(buffer), &read, nullptr);
        CloseHandle(file);
        return std::string(buffer, read);
    }

    // Extracts every item below the folder and checks what was written.
    void ExtractAndCheck(HZIPPACKAGE zip)
    {
        // A null package means Open failed, so nothing below can run.
        ASSERT_NE(zip, nullptr);
        CreateDirectoryA(Path("sub").c_str(), nullptr);
        // The old copies are hidden or read-only, so each extraction has to replace a protected
        // target.
        WriteFile("hidden.txt", "hidden old", FILE_ATTRIBUTE_HIDDEN);
        WriteFile("sub\\readonly.txt", "read-only old", FILE_ATTRIBUTE_READONLY);
        // The broken target gets both attributes so the check can show a failed item leaves even a
        // protected file whole.
        WriteFile("broken.txt", "broken old", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
        tagZipItem item;
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(CZipPackage::GetItem(zip, i, item), kZipOk);
            std::string target = m_folder + "\\" + item.name;
            // The loop assumes items come back in the order they were added: the first two succeed
            // and the third fails.
            EXPECT_EQ(CZipPackage::ExtractItem(zip, i, target.c_str()), i < 2 ? kZipOk : kZipInflateFailed) << item.name;
        }
        EXPECT_EQ(CZipPackage::Close(zip), kZipOk);

        EXPECT_EQ(ReadFile("hidden.txt"), "hidden new");
        EXPECT_EQ(ReadFile("sub\\readonly.txt"), "read-only new");
        EXPECT_EQ(ReadFile("broken.txt"), "broken old");
        // The mask 0x27 keeps the read-only, hidden, system and archive bits, so other bits do not
        // matter. The file must end up with the archive's attributes, not the planted ones.
        EXPECT_EQ(GetFileAttributesA(Path("hidden.txt").c_str()) & 0x27, DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
        EXPECT_EQ(GetFileAttributesA(Path("sub\\readonly.txt").c_str()) & 0x27,
                  DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
        // After the failure, no side file named with the "unzip~" suffix may be left behind.
        EXPECT_EQ(GetFileAttributesA(Path("broken.txt.unzip~").c_str()), INVALID_FILE_ATTRIBUTES);

        HANDLE file = CreateFileA(Path("hidden.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME creation, access, write;
        ASSERT_TRUE(GetFileTime(file, &creation, &access, &write));
        CloseHandle(file);
        ULARGE_INTEGER ticks{{write.dwLowDateTime, write.dwHighDateTime}};
        // The expected value is 1600000000 seconds times 10^7 ticks per second, plus the count of
        // 100-nanosecond ticks between the FILETIME epoch of 1601 and 1970.
        EXPECT_EQ(ticks.QuadPart, 1600000000ULL * 10000000 + 116444736000000000ULL);
    }

    std::string m_folder;
    std::string m_zip;
};

TEST_F(ZipOnWindows, FromMemory)
{
    ExtractAndCheck(CZipPackage::Open(m_zip.data(), m_zip.size(), nullptr));
}

TEST_F(ZipOnWindows, FromAHandlePositionedAfterAPrefix)
{
    // The 77 bytes placed before the archive mean Open must take the handle's current position as
    // the start of the archive.
    std::string prefixed = std::string(77, 'P') + m_zip;
    WriteFile("package.zip", prefixed, FILE_ATTRIBUTE_NORMAL);
    HANDLE file = CreateFileA(Path("package.zip").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SetFilePointer(file, 77, nullptr, FILE_BEGIN);
    ExtractAndCheck(CZipPackage::Open(file, nullptr));
    CloseHandle(file);
}

TEST_F(ZipOnWindows, FromAName)
{
    WriteFile("package.zip", m_zip, FILE_ATTRIBUTE_NORMAL);
    ExtractAndCheck(CZipPackage::Open(Path("package.zip").c_str(), nullptr));
    EXPECT_EQ(CZipPackage::Open(Path("missing.zip").c_str(), nullptr), nullptr);
    // An invalid handle must also give null, and the last result has to name the handle position
    // as the cause.
    EXPECT_EQ(CZipPackage::Open(INVALID_HANDLE_VALUE, nullptr), nullptr);
    EXPECT_EQ(CZipPackage::GetLastResult(), kZipHandlePosition);
}

}  // namespace
