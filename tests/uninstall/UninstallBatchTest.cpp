/*
 * Checks the batch file that UninstallBatchText writes for an install folder. One test compares
 * every line for a single folder; the other checks, for awkward folders, only the lines that carry
 * the folder's paths, which must be quoted with percent signs doubled.
 */
#include "UninstallBatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Splits the text on CR LF and expects it to end with one. For example, "a\r\nb\r\n" gives {"a",
// "b"}, and start ends at 6, the text's size. Text after the last CR LF is dropped and fails the
// check.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line ends with CR LF";
    return lines;
}

TEST(UninstallBatch, WaitsForTheUninstallerThenRemovesTrgameAndItself)
{
    // The batch kills and deletes the uninstaller until it is gone, counting tries and pausing
    // with ping between them. At 60 tries it jumps to :2 and skips the folder's removal. Otherwise
    // it goes to the folder from the drive root, steps up one level, removes the folder by its
    // last name and finally deletes itself.
    const std::vector<std::string> expected = {
        "set trgame_tries=0",
        ":0",
        "taskkill /F /IM \"C:\\Program Files\\trgame\\uninstall.exe\"",
        "del \"C:\\Program Files\\trgame\\uninstall.exe\"",
        "if not exist \"C:\\Program Files\\trgame\\uninstall.exe\" goto 1",
        "set /a trgame_tries+=1",
        "if %trgame_tries% geq 60 goto 2",
        "ping -n 2 127.0.0.1 >nul",
        "goto 0",
        ":1",
        "cd\\",
        "C:",
        "cd \"Program Files\\trgame\"",
        "cd..",
        "rd trgame",
        ":2",
        "del \"%~f0\"",
    };
    EXPECT_EQ(Lines(UninstallBatchText("C:\\Program Files\\trgame\\")), expected);
}

TEST(UninstallBatch, QuotesEveryPathAndDoublesPercentSigns)
{
    const struct {
        std::string folder, uninstaller, below;
    } cases[] = {
        // Deep, with spaces, and on another drive.
        {"E:\\My Games\\Card Games\\Taloria World\\v 2012\\trgame\\",
         "\"E:\\My Games\\Card Games\\Taloria World\\v 2012\\trgame\\uninstall.exe\"",
         "cd \"My Games\\Card Games\\Taloria World\\v 2012\\trgame\""},
        // cmd would expand %PATH% and drop a lone percent sign.
        {"D:\\100% fun\\%PATH%\\trgame\\", "\"D:\\100%% fun\\%%PATH%%\\trgame\\uninstall.exe\"",
         "cd \"100%% fun\\%%PATH%%\\trgame\""},
        // Characters cmd treats as operators outside quotes.
        {"D:\\a&b (c)^d\\trgame\\", "\"D:\\a&b (c)^d\\trgame\\uninstall.exe\"", "cd \"a&b (c)^d\\trgame\""},
        // GBK characters whose trail byte has a backslash's value stay whole
        // (the percent sign after one is still doubled).
        {"D:\\\x81\x5C%\\\x81\x5C\\trgame\\", "\"D:\\\x81\x5C%%\\\x81\x5C\\trgame\\uninstall.exe\"",
         "cd \"\x81\x5C%%\\\x81\x5C\\trgame\""},
        // Right below the drive.
        {"C:\\trgame\\", "\"C:\\trgame\\uninstall.exe\"", "cd \"trgame\""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = Lines(UninstallBatchText(c.folder));
        // Every folder yields the same 17 lines. Only the entries at indices 2 to 4, 11 and 12
        // carry the folder, so only those are compared.
        ASSERT_EQ(lines.size(), 17u) << c.folder;
        EXPECT_EQ(lines[2], "taskkill /F /IM " + c.uninstaller) << c.folder;
        EXPECT_EQ(lines[3], "del " + c.uninstaller) << c.folder;
        EXPECT_EQ(lines[4], "if not exist " + c.uninstaller + " goto 1") << c.folder;
        EXPECT_EQ(lines[11], std::string(1, c.folder[0]) + ":") << c.folder;
        EXPECT_EQ(lines[12], c.below) << c.folder;
    }
}

}  // namespace
