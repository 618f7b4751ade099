// Arbitrary bytes as a skin record: a record that is taken holds only sound
// values, is written back to the same bytes (nothing in it is lost or
// invented), and a refused one leaves the object as it was.
#include "FuzzTarget.h"
#include "SkinRecord.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);  // exact size: reads past the end are caught
    CSkinRecord record;
    record.m_FontFace = "before";
    if (!record.Parse(bytes.empty() ? nullptr : bytes.data(), bytes.size())) {
        FUZZ_CHECK(record.m_FontFace == "before" && record.m_ScrollPicture.empty());
        return 0;
    }
    FUZZ_CHECK(record.m_FontHeight >= 8 && record.m_FontHeight <= 72);
    FUZZ_CHECK(record.m_FontWeight >= 100 && record.m_FontWeight <= 900);
    FUZZ_CHECK(!record.m_FontFace.empty() && record.m_FontFace.size() <= 31);
    FUZZ_CHECK(CSkinRecord::IsPictureName(record.m_ScrollPicture));
    for (const std::string* name : {&record.m_MenuItemLeft, &record.m_MenuItemMiddle, &record.m_MenuItemRight,
                                    &record.m_SplitterButton})
        FUZZ_CHECK(name->empty() || CSkinRecord::IsPictureName(*name));
    // Read back through the writer: the same content (entries of later skins
    // are not kept, so only the content is compared).
    std::vector<std::uint8_t> again = record.Serialize();
    FUZZ_CHECK(!again.empty());
    CSkinRecord reread;
    FUZZ_CHECK(reread.Parse(again.data(), again.size()));
    FUZZ_CHECK(reread.m_FontHeight == record.m_FontHeight && reread.m_FontWeight == record.m_FontWeight);
    FUZZ_CHECK(reread.m_FontFace == record.m_FontFace && reread.m_ScrollPicture == record.m_ScrollPicture);
    FUZZ_CHECK(reread.m_MenuItemLeft == record.m_MenuItemLeft && reread.m_MenuItemMiddle == record.m_MenuItemMiddle);
    FUZZ_CHECK(reread.m_MenuItemRight == record.m_MenuItemRight && reread.m_SplitterButton == record.m_SplitterButton);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto bytes = [](const CSkinRecord& record) {
        std::vector<std::uint8_t> b = record.Serialize();
        return std::string(b.begin(), b.end());
    };
    CSkinRecord plain;
    plain.m_FontHeight = 12, plain.m_FontWeight = 400, plain.m_FontFace = "\xCB\xCE\xCC\xE5";  // 宋体 in GBK
    plain.m_ScrollPicture = "\\Skin\\ScrollBar.png";
    CSkinRecord full = plain;
    full.m_MenuItemLeft = "\\Skin\\MenuItemLeft.png", full.m_MenuItemMiddle = "\\Skin\\MenuItemMiddle.png";
    full.m_MenuItemRight = "\\Skin\\MenuItemRight.png", full.m_SplitterButton = "Skin/SplitterButton.png";
    return {bytes(plain), bytes(full), std::string("TSKR\x01\x00", 6)};
}
