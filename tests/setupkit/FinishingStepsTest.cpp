/*
 * Checks the installer's finishing helpers, which compute without touching the system: the size
 * estimate, the shortcut list, which finishing actions run, command lines, log lines and version
 * text, plus the wizard's step and slide geometry and its fading slide show.
 */
#include "FinishingSteps.h"
#include "WizardLayout.h"

#include <gtest/gtest.h>

namespace {

const tagShellFolders kShell{"C:\\Menu\\Programs", "C:\\Users\\me\\AppData", "C:\\Users\\me\\Desktop"};
const std::string kFolder = "C:\\Program Files\\trgame\\";

TEST(FinishingSteps, EstimatedSizeCountsAKilobytePerItem)
{
    // The expected values fit (items × 1024 + bytes) / 1024 in 32 bits: 770 × 1024 + 30000000 =
    // 30788480, and 30788480 / 1024 = 30066. In the last case 1024 + 0xFFFFFC00 wraps to 0.
    EXPECT_EQ(EstimatedSize(770, 30000000), 30066u);
    EXPECT_EQ(EstimatedSize(0, 1023), 0u);
    EXPECT_EQ(EstimatedSize(1, 0), 1u);
    // Unsigned 32-bit arithmetic, as the entry has always been written.
    EXPECT_EQ(EstimatedSize(1, 0xFFFFFC00u), 0u);
}

TEST(FinishingSteps, ShortcutTable)
{
    // The default boxes plan all four shortcuts, in this order: two in the program menu with a
    // location description and no working folder, then quick launch and desktop, which start in
    // the install folder.
    std::vector<tagShortcut> all = PlanShortcuts(kFolder, {}, kShell);
    ASSERT_EQ(all.size(), 4u);
    const tagShortcut expected[] = {
        {"C:\\Menu\\Programs\\澄岚世界2012\\澄岚世界2012.lnk", kFolder + "gamehub.exe", "位置: " + kFolder, ""},
        {"C:\\Menu\\Programs\\澄岚世界2012\\卸载澄岚世界2012.lnk", kFolder + "uninstall.exe", "位置: " + kFolder, ""},
        {"C:\\Users\\me\\AppData\\Microsoft\\Internet EXPlorer\\Quick Launch\\澄岚世界游戏.lnk",
         kFolder + "gamehub.exe", "澄岚世界大厅 2012", kFolder},
        {"C:\\Users\\me\\Desktop\\澄岚世界游戏.lnk", kFolder + "gamehub.exe", "澄岚世界大厅 2012", kFolder},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].file, expected[i].file);
        EXPECT_EQ(all[i].target, expected[i].target);
        EXPECT_EQ(all[i].description, expected[i].description);
        EXPECT_EQ(all[i].workingFolder, expected[i].workingFolder);
    }
    tagInstallBoxes desktopOnly{true, false, false, true, true};
    std::vector<tagShortcut> one = PlanShortcuts(kFolder, desktopOnly, kShell);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].file, expected[3].file);
    EXPECT_TRUE(PlanShortcuts(kFolder, {false, false, false, true, true}, kShell).empty());
}

// Every combination of the boxes that matter to the finish.
TEST(FinishingSteps, FinishTruthTable)
{
    // Bits 0 to 2 set the three boxes and bit 3 whether the lobby process could be made. For
    // example, bits 9 sets desktop on and leaves the lobby unasked, so it is not started, and the
    // portal off, so the welcome program starts.
    for (int bits = 0; bits < 16; ++bits) {
        tagInstallBoxes boxes;
        boxes.desktop = bits & 1;
        boxes.startLobby = bits & 2;
        boxes.visitPortal = bits & 4;
        bool lobbyStarts = bits & 8;  // whether the lobby's process could be made
        SCOPED_TRACE(bits);
        tagFinishPlan plan = PlanFinish(boxes);
        EXPECT_EQ(plan.startLobby, boxes.startLobby);
        EXPECT_EQ(plan.openPortal, boxes.visitPortal);
        bool started = boxes.startLobby && lobbyStarts;
        EXPECT_EQ(StartsWelcome(boxes, started), boxes.desktop && !started && !boxes.visitPortal);
    }
}

TEST(FinishingSteps, CommandLinesLogEntriesAndVersion)
{
    // The path is quoted whole, spaces included, and the arguments follow after one space.
    EXPECT_EQ(QuotedCommandLine(kFolder + "gamehub.exe"), "\"C:\\Program Files\\trgame\\gamehub.exe\"");
    EXPECT_EQ(QuotedCommandLine(kFolder + "welcome.exe", WelcomeArguments()),
              "\"C:\\Program Files\\trgame\\welcome.exe\" [澄岚世界游戏]");
    EXPECT_EQ(InstallLogEntry("版本获取失败", 1813, 1051), "版本获取失败#1813#line:1051\r\n");
    // Each 16-bit half is one part, high half first: 0x00020001 and 0x00030004 give 2.1.3.4.
    EXPECT_EQ(ProductVersionText(0x00020001, 0x00030004), "2.1.3.4");
    EXPECT_EQ(ProductVersionText(0xFFFF0000, 0x0000FFFF), "65535.0.0.65535");
}

TEST(WizardLayout, StepsAndMarker)
{
    const int xs[] = {130, 200, 270, 340};
    // The step cells stand 70 apart from x 130, all at y 66.
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(StepCell(page).x, xs[page]);
        EXPECT_EQ(StepCell(page).y, 66);
    }
    EXPECT_EQ(StepMarker(0, 40).x, 180);
    EXPECT_EQ(StepMarker(2, 40).x, 320);
    EXPECT_EQ(StepMarker(1, 30).y, 68);
    // A slide 52 wider and 14 taller starts 26 further left, half the difference.
    EXPECT_EQ(SlideOrigin(452, 194).x, 24);
    EXPECT_EQ(SlideOrigin(400, 180).x, 50);
    EXPECT_EQ(SlideOrigin(400, 180).y, 123);
}

TEST(WizardLayout, SlidesFadeInAndOutOverTwoHundredFortyPaints)
{
    tagSlideShow show;
    std::vector<int> alphas, slides;
    // The slide is recorded before each Advance, so slides[240] being 1 means the call at paint
    // 239 moved on. Alpha climbs from 135 to 255 at mid-slide and falls back, and after three
    // slides the index returns to 0.
    for (int paint = 0; paint < 3 * 240 + 1; ++paint) {
        slides.push_back(show.slide);
        alphas.push_back(show.Advance());
    }
    EXPECT_EQ(alphas[0], 135);
    EXPECT_EQ(alphas[120], 255);
    EXPECT_EQ(alphas[239], 136);
    EXPECT_EQ(alphas[240], 135);
    EXPECT_EQ(slides[239], 0);
    EXPECT_EQ(slides[240], 1);
    EXPECT_EQ(slides[480], 2);
    EXPECT_EQ(slides[720], 0);
}

}  // namespace
