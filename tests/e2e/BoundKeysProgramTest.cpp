// The launcher's options page and the game meeting in Settings.ini: the page's own rules
// (the launcher's core, as its window runs them) store the keys, and the real game,
// started on that file, plays with them.
#include "Launcher/LauncherSettings.h"
#include "Launcher/OptionsPageModel.h"
#include "e2e/GameRun.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The hero high above an empty level, facing an exit box 3 units ahead that reaches
// from above it to below where a fall ends: the hero falls, and reaches the box only
// when it moves forward on its way down.
const char* const kLevel =
    "level {\n    name = \"Keys\"\n    level_time = 60\n    lives = 3\n}\n"
    "record Hero {\n    name = \"SuperWumpet\"\n    y = 60\n}\n"
    "record LevelExitTrigger {\n    name = \"Exit\"\n    y = 20\n    z = -5\n    state = 15112\n    width = 6\n"
    "    height = 100\n    depth = 4\n}\n";

class BoundKeysProgramTest : public GameRun {
protected:
    BoundKeysProgramTest() : GameRun({"UI", "Levels"}, "[Sound]\r\nVolume=50\r\n") {}
};

// The options page shown (it stores the nine keys it shows, the game's own: Jump on
// "J"), then "k" typed into Forward and a blank into Jump. The game then leaves its
// objectives screen on the space bar, not on "J", and the hero walks into the exit box
// while K is held.
TEST_F(BoundKeysProgramTest, TheGameMovesTheHeroOnTheKeyTheOptionsPageStored)
{
    const LauncherSettings settings((m_install / "Data/config/Settings.ini").string());
    OptionsPageModel page(settings, nullptr);
    ASSERT_TRUE(page.Show());
    EXPECT_NE(Text("Data/config/Settings.ini").find("Jump=J\r\n"), std::string::npos);
    ASSERT_EQ(page.TypeKey(OptionsPageModel::kForward, "k"), OptionsPageModel::KeyOutcome::Stored);
    ASSERT_EQ(page.TypeKey(OptionsPageModel::kJump, " "), OptionsPageModel::KeyOutcome::Stored);
    const std::string file = Text("Data/config/Settings.ini");
    EXPECT_NE(file.find("Forward=K\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Jump=SPACE\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("WindowType=Window\r\n"), std::string::npos) << file;

    ASSERT_TRUE(CompileLevel("Keys", kLevel));
    // On the test clock's frames of 100 ms (the keys still the keyboard's), the win
    // screen's 10 s before its cursor pass in a few seconds.
    ASSERT_TRUE(Play("Keys.map", {{"GLOWMARSH_FRAME_MS", "100"}})) << Stderr();
    ASSERT_TRUE(WaitForPixels(89, 25, 115, 40000, HangBound::OneWaitMs())) << "objectives screen" << Stderr();
    // K goes down before the screen is left: the game reads the keys held each frame,
    // so the hero walks from its first frame of play. Pressed once the test has seen the
    // screen go, K would come some frames of 100 ms into the fall, and on a loaded
    // machine after the fall has ended.
    m_view.KeyDown("k");
    const bool left = m_view.PressUntilGone("space", 89, 25, 115, 40000, HangBound::OneWaitMs());
    const ::testing::AssertionResult won =
        left ? WaitForPixels(51, 76, 153, 40000, HangBound::OneWaitMs()) : ::testing::AssertionFailure();  // the win screen's plate
    m_view.KeyUp("k");
    ASSERT_TRUE(left) << "the objectives screen left on Space";
    ASSERT_TRUE(won) << "the hero never reached the exit box" << Stderr();
    // The win screen answers only once its cursor has come, 10 s in.
    ASSERT_TRUE(PressUntilEnded("space", HangBound::OneWaitMs())) << Stderr();
    const std::optional<int> status = m_game.WaitExit(0);
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(Exists("Data/Profiles/vict.tmp"));
}

}  // namespace
