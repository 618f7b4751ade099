// The message proxy's portable steps: the face-code plan, face picture paths
// and the two bounded template expansions.
#include "MessageText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The plan written as text: runs as they are, pictures as [n].
std::string Describe(const std::string& text)
{
    // Neighbouring text stays in one run, so a string with no valid code comes out as a single
    // quoted run.
    std::string out;
    for (const tagFaceRun& run : PlanFaceCodes(text))
        out += run.bPicture ? "[" + std::to_string(run.nFace) + "]" : "'" + text.substr(run.nOffset, run.nLength) + "'";
    return out;
}

TEST(FaceCodes, PlanOfTextRunsAndPictures)
{
    // A code is "/:" followed by exactly two digits from 01 to 60, and it becomes face n - 1:
    // "/:05" gives [4] and "/:60" gives [59]. "/:00", "/:61", a single digit, letters or a code
    // cut off at the end stay text. A slash or "/:" just before a valid code also stays text
    // beside it.
    const std::pair<std::string, std::string> cases[] = {
        {"你好/:05啊", "'你好'[4]'啊'"},
        {"/:01", "[0]"},
        {"/:60", "[59]"},
        {"/:00/:61/:5", "'/:00/:61/:5'"},
        {"/:P1 /:p1", "'/:P1 /:p1'"},
        {"//:05", "'/'[4]"},
        {"/:/:05x", "'/:'[4]'x'"},
        {"/:01/:02", "[0][1]"},
        {"a/:0", "'a/:0'"},
        {"", ""},
        {"/:99/:10", "'/:99'[9]"},
    };
    for (const auto& [text, plan] : cases) EXPECT_EQ(Describe(text), plan) << text;
}

TEST(FaceCodes, PicturePathsAreBounded)
{
    std::string path;
    // The path is the folder, then "\res\Face\", the face number and ".gif". An empty folder or a
    // face outside 0 to 59 is refused.
    EXPECT_TRUE(FacePicturePath("C:\\Taloria", 4, path));
    EXPECT_EQ(path, "C:\\Taloria\\res\\Face\\4.gif");
    EXPECT_FALSE(FacePicturePath("", 4, path));
    EXPECT_FALSE(FacePicturePath("C:\\x", 60, path));
    std::string folder = "C:\\" + std::string(300, 'd');
    EXPECT_FALSE(FacePicturePath(folder, 0, path));
    folder = "C:\\" + std::string(260 - 3 - 17, 'd');  // "\res\Face\59.gif" plus the zero: 260 exactly
    EXPECT_TRUE(FacePicturePath(folder, 59, path));
    EXPECT_EQ(path.size(), 259u);
    // One more byte makes 260 characters, or 261 with the terminator, which is more than a
    // 260-byte path holds, so the path is refused.
    EXPECT_FALSE(FacePicturePath(folder + "d", 59, path));
}

TEST(TemplateExpansion, GreetingsAndCommandTextsWithinTheirBuffer)
{
    // size counts the whole buffer, terminator included, and link wraps the %1 name in <a></a>.
    // "%%", an unknown "%x" and a final "%" vanish. A two-byte character that would be cut is left
    // out whole: "x%2" keeps "x小" in 4 bytes but only "x" in 3.
    struct Case {
        const char* pattern;
        size_t size;
        bool link;
        std::string expected;
    } greetings[] = {
        {"欢迎%1进入%2", 512, true, "欢迎<a>abc</a>进入小明"},
        {"欢迎%1进入%2", 512, false, "欢迎abc进入小明"},
        {"a%%b%xc", 512, false, "abc"},
        {"end%", 512, false, "end"},
        {"%", 512, false, ""},
        {"%欢迎", 512, false, "迎"},  // the "%" and the whole character after it
        {"%1%1%1", 10, false, "abcabcabc"},
        {"%1%1%1", 9, false, "abcabcab"},
        {"%1%1%1", 1, false, ""},
        {"%2%2", 7, false, "小明小"},  // 6 bytes fit: the second 明 would be cut, so it goes whole
        {"%2%2", 6, false, "小明"},
        {"x%2", 5, false, "x小"},
        {"x%2", 4, false, "x小"},
        {"x%2", 3, false, "x"},
    };
    for (const Case& c : greetings) {
        // Four guard bytes of '#' after size reveal any write beyond the given buffer.
        std::vector<char> buffer(c.size + 4, '#');
        char* result = ExpandGreeting(buffer.data(), c.size, c.pattern, "abc", "小明", c.link);
        EXPECT_EQ(result, buffer.data());
        EXPECT_EQ(std::string(buffer.data()), c.expected) << c.pattern << " in " << c.size;
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer: " << c.pattern;
    }

    char buffer[64];
    // Null names insert nothing, not even the link tags. A null pattern gives an empty string, a
    // null buffer returns null, and size 0 writes nothing.
    EXPECT_STREQ(ExpandGreeting(buffer, sizeof(buffer), "%1和%2", nullptr, nullptr, true), "和");
    EXPECT_STREQ(ExpandGreeting(buffer, sizeof(buffer), nullptr, "a", "b", true), "");
    EXPECT_EQ(ExpandGreeting(nullptr, 64, "x", "a", "b", true), nullptr);
    buffer[0] = '#';
    ExpandGreeting(buffer, 0, "x", "a", "b", true);
    EXPECT_EQ(buffer[0], '#');

    // In command texts %a is the first name, %b the second, %n the third and %N the number. Other
    // escapes vanish as they do in greetings.
    EXPECT_STREQ(ExpandCommandText(buffer, sizeof(buffer), "%n对%a说%N", "甲", "乙", "丙", -42), "丙对甲说-42");
    EXPECT_STREQ(ExpandCommandText(buffer, sizeof(buffer), "%b%%%x%1%", "甲", "乙", nullptr, 7), "乙");
    // The smallest int, -2147483648, is cut to the 5 bytes a 6-byte buffer can hold. In 4 bytes
    // only the first 丙 fits whole.
    EXPECT_STREQ(ExpandCommandText(buffer, 6, "%N", nullptr, nullptr, nullptr, -2147483647 - 1), "-2147");
    EXPECT_STREQ(ExpandCommandText(buffer, 4, "%n", nullptr, nullptr, "丙丙", 0), "丙");
}

// The addresses a system line links, written as [address] in the text.
TEST(WebAddresses, WordsThatStartWithASchemeOrWww)
{
    const std::pair<std::string, std::string> cases[] = {
        {"会员 http://127.0.0.1/shop/vip 立即", "会员 [http://127.0.0.1/shop/vip] 立即"},
        {"http://a.cn", "[http://a.cn]"},
        {"HTTPS://A.CN/x?y=1&z", "[HTTPS://A.CN/x?y=1&z]"},
        {"see www.a.cn。", "see [www.a.cn]。"},  // a double-byte character ends it
        {"请访问http://a.cn了解", "请访问[http://a.cn]了解"},
        {"ftp://f mailto:a@b\tnews:x", "[ftp://f] [mailto:a@b]\t[news:x]"},
        {"xhttp://a.cn http: www. http:/", "xhttp://a.cn http: www. [http:/]"},
        // A trail byte that is a letter ("\xB0h") starts nothing.
        {"\xB0http://a.cn", "\xB0http://a.cn"},
        {"\xB0\xA1http://a.cn", "\xB0\xA1[http://a.cn]"},
        {"", ""},
    };
    for (const auto& [text, marked] : cases) {
        std::string out;
        // at marks where the last marked range ended, so the ranges must come in ascending order
        // and without overlap for the rebuilt text to match.
        std::size_t at = 0;
        for (const tagTextRange& range : FindWebAddresses(text)) {
            out += text.substr(at, range.nOffset - at) + "[" + text.substr(range.nOffset, range.nLength) + "]";
            at = range.nOffset + range.nLength;
        }
        EXPECT_EQ(out + text.substr(at), marked) << text;
    }
}

}  // namespace
