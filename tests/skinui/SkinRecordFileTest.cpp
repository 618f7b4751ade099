// Loading a skin record under Wine: a record that is missing, empty or
// damaged, or names pictures that do not load or fit, keeps the skin in force
// and answers false; a sound one brings its font and pictures, which follow
// the tint, and UninitSkinUi returns to the built-in skin.
#include "SkinAttribute.h"
#include "SkinMenu.h"
#include "SkinRecordFile.h"
#include "SkinSplitter.h"
#include "SkinTestDialogs.h"
#include "SkinUi.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A resource folder of the test's own with the pictures a record may name.
class TestSkinFolder {
public:
    // Builds the resource folder under the temp path, with the pictures each case needs. Scroll
    // pictures are 95 or 91 wide by 114 high. The splitter picture is either four 9-pixel cells,
    // 36 wide, or a 35-pixel-wide plain one.
    TestSkinFolder()
    {
        char temp[MAX_PATH];
        // The temp path ends in a separator, so the folder name is appended straight on.
        GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "skinrecord-" + std::to_string(std::random_device{}());
        CreateDirectoryA(m_folder.c_str(), nullptr);
        CreateDirectoryA((m_folder + "\\Skin").c_str(), nullptr);
        Picture("scroll.bmp", TestBmp::Plain(RGB(120, 140, 160), 95, 114));
        Picture("narrow.bmp", TestBmp::Plain(RGB(120, 140, 160), 91, 114));
        Picture("left.bmp", TestBmp::Plain(RGB(200, 0, 0), 4, 24));
        Picture("middle.bmp", TestBmp::Plain(RGB(0, 200, 0), 4, 24));
        Picture("right.bmp", TestBmp::Plain(RGB(0, 0, 200), 4, 24));
        Picture("split.bmp", TestBmp::Strip({RGB(10, 10, 10), RGB(20, 20, 20), RGB(30, 30, 30), RGB(40, 40, 40)}, 9, 48));
        Picture("split35.bmp", TestBmp::Plain(RGB(10, 10, 10), 35, 48));
    }
    // The pictures are released and the record deleted before the two folders, since
    // RemoveDirectoryA removes only an empty folder.
    ~TestSkinFolder()
    {
        m_pictures.clear();
        DeleteFileA(RecordPath().c_str());
        RemoveDirectoryA((m_folder + "\\Skin").c_str());
        RemoveDirectoryA(m_folder.c_str());
    }
    const std::string& Folder() const { return m_folder; }
    // This is where a CSkinRecordFile looks by default, as the first test checks.
    std::string RecordPath() const { return m_folder + "\\Skin\\SkinRecord.dat"; }

    // Replaces the whole file; an empty vector leaves an empty file.
    void WriteRecord(const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(RecordPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    void Picture(const char* name, const std::vector<std::vector<COLORREF>>& rows)
    {
        // The folder keeps each picture object until it is destroyed.
        m_pictures.push_back(std::make_unique<TestBmp>(rows, m_folder + "\\Skin\\" + name));
    }

    std::string m_folder;
    std::vector<std::unique_ptr<TestBmp>> m_pictures;
};

// Names only pictures the test folder holds, so a record written from this loads whole.
CSkinRecord FullRecord()
{
    CSkinRecord r;
    r.m_FontHeight = 14, r.m_FontWeight = 700, r.m_FontFace = "SimSun";
    r.m_ScrollPicture = "\\Skin\\scroll.bmp";
    r.m_MenuItemLeft = "\\Skin\\left.bmp", r.m_MenuItemMiddle = "Skin/middle.bmp", r.m_MenuItemRight = "\\Skin\\right.bmp";
    r.m_SplitterButton = "\\Skin\\split.bmp";
    return r;
}

// Answers a zeroed LOGFONTA if the handle holds no font.
LOGFONTA FontOf(HFONT font)
{
    LOGFONTA log{};
    GetObjectA(font, sizeof(log), &log);
    return log;
}

class SkinRecordFile : public ::testing::Test {
protected:
    // The library is started and then pointed at the test's folder; TearDown undoes the two steps
    // in reverse order.
    void SetUp() override
    {
        ASSERT_EQ(InitSkinUi(SKINUI_LEVEL), 1);
        CSkinAttribute::SetResourceDirectory(m_skin.Folder().c_str());
    }
    void TearDown() override
    {
        CSkinAttribute::SetResourceDirectory("");
        UninitSkinUi();
    }

    TestSkinFolder m_skin;
};

TEST_F(SkinRecordFile, MissingEmptyOrDamagedRecordKeepsTheSkinInForce)
{
    auto with = [](auto change) {
        CSkinRecord r = FullRecord();
        change(r);
        return r.Serialize();
    };
    std::vector<uint8_t> damaged = FullRecord().Serialize();
    // Flipping a byte in the middle spoils the checksum.
    damaged[damaged.size() / 2] ^= 0x40;
    struct Case {
        const char* name;
        bool write;
        std::vector<uint8_t> bytes;
    };
    // Only the first three cases are refused by the reader. The rest parse but name a picture that
    // is missing, too narrow, or 35 wide, which does not split into four equal cells.
    const Case cases[] = {
        {"no record", false, {}},
        {"empty record", true, {}},
        {"damaged record", true, damaged},
        {"scroll-bar picture missing", true, with([](CSkinRecord& r) { r.m_ScrollPicture = "\\Skin\\none.bmp"; })},
        {"scroll-bar picture too small", true, with([](CSkinRecord& r) { r.m_ScrollPicture = "\\Skin\\narrow.bmp"; })},
        {"a menu picture missing", true, with([](CSkinRecord& r) { r.m_MenuItemRight = "\\Skin\\none.bmp"; })},
        {"splitter picture not four cells", true, with([](CSkinRecord& r) { r.m_SplitterButton = "\\Skin\\split35.bmp"; })},
    };
    CSkinRecordFile record;  // at its default place below the resource folder
    EXPECT_EQ(record.GetRecordPath(), m_skin.RecordPath());
    // Every refused load below must leave this very handle in place.
    HFONT builtIn = CSkinAttribute::m_DefaultFont.GetSafeHandle();
    ASSERT_NE(builtIn, nullptr);
    for (const Case& c : cases) {
        // Deleting first means "no record" finds no file and each written case starts from
        // nothing.
        DeleteFileA(m_skin.RecordPath().c_str());
        if (c.write) m_skin.WriteRecord(c.bytes);
        EXPECT_FALSE(CSkinAttribute::LoadSkinAttribute(&record, true)) << c.name;
        EXPECT_EQ(CSkinAttribute::m_DefaultFont.GetSafeHandle(), builtIn) << c.name;
        EXPECT_TRUE(CSkinAttribute::m_DefaultScroll.IsNull()) << c.name;
        EXPECT_TRUE(CSkinMenu::GetSkinAttribute()->m_ImageItemLeft.IsNull()) << c.name;
        EXPECT_TRUE(CSkinSplitter::GetSkinButtonImage()->IsNull()) << c.name;
    }
    // A null object and one that serves no record are refused in the same way.
    EXPECT_FALSE(CSkinAttribute::LoadSkinAttribute(nullptr, true));
    CComponentObject<IUnknownEx> stranger;  // serves no record
    EXPECT_FALSE(CSkinAttribute::LoadSkinAttribute(&stranger, true));
}

TEST_F(SkinRecordFile, SoundRecordBringsItsFontAndPicturesUntilUninit)
{
    m_skin.WriteRecord(FullRecord().Serialize());
    CSkinRecordFile record;
    HFONT builtIn = CSkinAttribute::m_DefaultFont.GetSafeHandle();
    ASSERT_TRUE(CSkinAttribute::LoadSkinAttribute(&record, false));
    LOGFONTA font = FontOf(CSkinAttribute::m_DefaultFont.GetSafeHandle());
    // A record height of 14 becomes lfHeight -14, the character height in GDI's sign convention.
    EXPECT_EQ(font.lfHeight, -14);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_STREQ(font.lfFaceName, "SimSun");
    // The handle that was the built-in font must still be a font object after the swap.
    EXPECT_EQ(GetObjectType(builtIn), DWORD(OBJ_FONT));  // replaced, still a font for whoever holds it
    EXPECT_EQ(CSkinAttribute::m_DefaultScroll.GetWidth(), 95);
    EXPECT_EQ(CSkinAttribute::m_DefaultScroll.GetHeight(), 114);
    tagSkinMenuAttribute* menu = CSkinMenu::GetSkinAttribute();
    EXPECT_EQ(menu->m_ImageItemLeft.GetPixel(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(menu->m_ImageItemMiddle.GetPixel(0, 0), RGB(0, 200, 0));
    EXPECT_EQ(menu->m_ImageItemRight.GetPixel(0, 0), RGB(0, 0, 200));
    // Four cells of 9 pixels give 36.
    EXPECT_EQ(CSkinSplitter::GetSkinButtonImage()->GetWidth(), 36);

    // The pictures follow the tint.
    SetSkinColorHSL(120, 0, 0);
    double h, s, l;
    // A hue shift of 120 turns the red left piece to about hue 120, two degrees either way.
    SkinColorToHsl(menu->m_ImageItemLeft.GetPixel(0, 0), &h, &s, &l);
    EXPECT_NEAR(h, 120, 2);
    SetSkinColorHSL(0, 0, 0);
    // Going back to no shift gives the exact original pixel, so shifts do not build on one
    // another.
    EXPECT_EQ(menu->m_ImageItemLeft.GetPixel(0, 0), RGB(200, 0, 0));

    // A later record that fails changes nothing; one that loads repaints the
    // skinned windows when asked.
    HFONT loaded = CSkinAttribute::m_DefaultFont.GetSafeHandle();
    // This path names no file, so the load fails and the font and scroll picture stay.
    record.SetRecordPath((m_skin.Folder() + "\\Skin\\none.dat").c_str());
    EXPECT_FALSE(CSkinAttribute::LoadSkinAttribute(&record, true));
    EXPECT_EQ(CSkinAttribute::m_DefaultFont.GetSafeHandle(), loaded);
    EXPECT_EQ(CSkinAttribute::m_DefaultScroll.GetWidth(), 95);
    CNicknameDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ShowWindow(dialog.m_hWnd, SW_SHOWNA);
    for (bool repaint : {false, true}) {
        // Painting first clears any pending update, so a dirty region afterwards comes only from
        // this load.
        UpdateWindow(dialog.m_hWnd);
        CSkinRecord plain = FullRecord();
        plain.m_MenuItemLeft.clear(), plain.m_MenuItemMiddle.clear(), plain.m_MenuItemRight.clear();
        m_skin.WriteRecord(plain.Serialize());
        // An empty path returns the record to its default place, where the record without menu
        // pictures was just written.
        record.SetRecordPath("");
        EXPECT_TRUE(CSkinAttribute::LoadSkinAttribute(&record, repaint));
        RECT dirty;
        // A region is left to paint only when the load was asked to repaint.
        EXPECT_EQ(GetUpdateRect(dialog.m_hWnd, &dirty, FALSE) != FALSE, repaint);
    }
    EXPECT_TRUE(menu->m_ImageItemLeft.IsNull());  // that record has no menu pictures
    EXPECT_EQ(GetObjectType(loaded), DWORD(OBJ_FONT));
    dialog.DestroyWindow();

    // The end of the library returns to the built-in skin.
    UninitSkinUi();
    EXPECT_TRUE(CSkinAttribute::m_DefaultScroll.IsNull());
    EXPECT_TRUE(CSkinSplitter::GetSkinButtonImage()->IsNull());
    EXPECT_EQ(CSkinAttribute::m_DefaultFont.GetSafeHandle(), nullptr);
    ASSERT_EQ(InitSkinUi(SKINUI_LEVEL), 1);
    EXPECT_EQ(FontOf(CSkinAttribute::m_DefaultFont.GetSafeHandle()).lfHeight, -12);
}

TEST_F(SkinRecordFile, ShippedSkinLoadsWhole)
{
    CSkinAttribute::SetResourceDirectory(DIST_RES);
    CSkinRecordFile record;
    // The shipped skin is read from its own resource folder, not the test's, and failure reports
    // the path tried.
    ASSERT_TRUE(CSkinAttribute::LoadSkinAttribute(&record, false)) << record.GetRecordPath();
    EXPECT_STREQ(FontOf(CSkinAttribute::m_DefaultFont.GetSafeHandle()).lfFaceName, "宋体");
    EXPECT_GE(CSkinAttribute::m_DefaultScroll.GetWidth(), CSkinRecord::kMinScrollWidth);
    EXPECT_GE(CSkinAttribute::m_DefaultScroll.GetHeight(), CSkinRecord::kMinScrollHeight);
    tagSkinMenuAttribute* menu = CSkinMenu::GetSkinAttribute();
    for (CSkinImage* piece : {&menu->m_ImageItemLeft, &menu->m_ImageItemMiddle, &menu->m_ImageItemRight})
        EXPECT_EQ(piece->GetHeight(), CSkinMenu::kItemHeight - 1);  // an entry less its bottom pixel
    // The splitter picture must split into four cells of equal width.
    EXPECT_EQ(CSkinSplitter::GetSkinButtonImage()->GetWidth() % 4, 0);
}

}  // namespace
