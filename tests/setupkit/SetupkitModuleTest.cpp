// What the built setupkit.exe carries, read from the file as data: the
// embedded manifest asking for administrator rights, its texts in GBK, the
// version that becomes "DisplayVersion", the licence and the payload.
#include "SetupkitIds.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Opens the built setupkit.exe from the test program's own folder as a data file and reads its
// resources.
class SetupkitModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        char path[MAX_PATH];
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        m_strPath = path;
        m_strPath = m_strPath.substr(0, m_strPath.find_last_of('\\') + 1) + "setupkit.exe";
        m_hModule = LoadLibraryExA(m_strPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        // A failed ASSERT here ends the test; TearDown then skips FreeLibrary because the handle
        // stays null.
        ASSERT_NE(m_hModule, nullptr) << m_strPath;
    }
    void TearDown() override
    {
        if (m_hModule != nullptr) FreeLibrary(m_hModule);
    }
    // Returns the resource's bytes, or an empty string when any step fails, so a missing resource
    // and an empty one look the same.
    std::string Resource(LPCSTR type, UINT id) const
    {
        HRSRC found = FindResourceA(m_hModule, MAKEINTRESOURCEA(id), type);
        HGLOBAL loaded = found != nullptr ? LoadResource(m_hModule, found) : nullptr;
        const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        // The length comes from SizeofResource, so embedded zero bytes are kept.
        return bytes != nullptr ? std::string(bytes, SizeofResource(m_hModule, found)) : std::string();
    }

    std::string m_strPath;
    HMODULE m_hModule = nullptr;
};

TEST_F(SetupkitModule, TheManifestAsksForAdministratorRights)
{
    std::string manifest = Resource(MAKEINTRESOURCEA(24), 1);  // RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID
    EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos) << manifest;
}

TEST_F(SetupkitModule, TextsComeBackInGbk)
{
    char text[256] = {};
    // LoadStringA returns the number of characters copied and 0 when the string is missing.
    ASSERT_GT(LoadStringA(m_hModule, IDS_QUIT, text, sizeof(text)), 0);
    // "您确定要退出澄岚世界安装过程？" in GBK.
    EXPECT_EQ(std::string(text), "\xC4\xFA\xC8\xB7\xB6\xA8\xD2\xAA\xCD\xCB\xB3\xF6\xB3\xCE\xE1\xB0\xCA\xC0\xBD\xE7"
                                 "\xB0\xB2\xD7\xB0\xB9\xFD\xB3\xCC\xA3\xBF");
    // Every string id from IDS_QUIT through IDS_COPY_FAILED must load, apart from the one skipped.
    for (UINT id = IDS_QUIT; id <= IDS_COPY_FAILED; ++id) {
        if (id == 154) continue;  // not used
        EXPECT_GT(LoadStringA(m_hModule, id, text, sizeof(text)), 0) << id;
    }
}

TEST_F(SetupkitModule, VersionLicenceAndPayload)
{
    // The size is 0 when the file carries no version resource.
    DWORD ignored = 0, size = GetFileVersionInfoSizeA(m_strPath.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::string data(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(m_strPath.c_str(), 0, size, data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // The root block "\\" yields the VS_FIXEDFILEINFO structure.
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    // Each DWORD holds two version parts, high word first, so these two checks together read
    // 2.0.2.5.
    EXPECT_EQ(fixed->dwProductVersionMS, DWORD(0x00020000));
    EXPECT_EQ(fixed->dwProductVersionLS, DWORD(0x00020005));

    std::string licence = Resource("TXT", IDT_LICENCE);
    EXPECT_GE(licence.size(), 1u);
    // The licence must hold between 1 and 4095 bytes.
    EXPECT_LE(licence.size(), 4095u);
    std::string payload = Resource("QVI", IDR_PAYLOAD);
    // A ZIP needs at least its 22-byte end-of-central-directory record, and the first file begins
    // with the local header signature "PK\3\4".
    ASSERT_GT(payload.size(), 22u);
    EXPECT_EQ(payload.substr(0, 4), std::string("PK\x03\x04", 4));
    // Every PNG id from IDP_BACKGROUND_LICENCE through 149 must be present and non-empty.
    for (UINT png = IDP_BACKGROUND_LICENCE; png <= 149; ++png) EXPECT_FALSE(Resource("PNG", png).empty()) << png;
}

}  // namespace
