// The first demo level played to its end, replayed from input scripts on the test clock
// so that a loaded machine walks it the same way: the hero walks along the road to the
// cage's push button, whose prompt shows in the head-up display's message bar; Jump
// pushes it, the cage opens and its Wumpet walks out, and the display's freed count
// becomes the one the level asks for; then round the button and along the road to the
// exit box at z 87.5, where the level is won with one Wumpet saved. Left alone, the
// cage's time runs out instead, and the exit says a Wumpet is still missing.
#include "BuildPaths.h"
#include "e2e/routes/Level01Route.h"
#include "e2e/HudProbe.h"
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"
#include "e2e/ScreenPixels.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class DemoLevel : public PlayedLevel {
protected:
    DemoLevel() { m_capturePrefix = "demo_level_"; }

    static constexpr int kFrameMs = Level01Route::kFrameMs;

    // The demo level with its cages' countdowns `shorterMs` shorter, compiled over its
    // map in the test's folder: everything else stands where it stood and happens when
    // it happened, the cages time out that much sooner.
    bool ShortenTheCages(int shorterMs) const
    {
        std::ifstream in(std::string(GLOWMARSH_SOURCE_DIR) + "/data/levels/Level01.txt", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string countdown = "countdown = " + std::to_string(kCageCountdownMs);
        int cages = 0;
        for (size_t at = text.find(countdown); at != std::string::npos; at = text.find(countdown, at + 1), ++cages)
            text.replace(at, countdown.size(), "countdown = " + std::to_string(kCageCountdownMs - shorterMs));
        return cages == 2 && CompileLevel("Level01", text);
    }
    static constexpr int kCageCountdownMs = 56000;

    static int Message(const Capture& c) { return HudProbe::MessageWidth(HudProbe::Saved(c)); }
    static bool FreedCountIsRequired(const Capture& c) { return HudProbe::FreedCountIsRequired(HudProbe::Saved(c)); }
    static bool Won(const Capture& c) { return Count(c, 0, 0, kWidth, kHeight, ScreenPixels::IsWinPlate) > 20000; }

    // How wide the message bar's texts run on the way: the button's prompt "Push
    // Button" some 100 pixels; the cage's "Too late: a caged Wumpet is lost", 262; at
    // the exit "You still need to Free 1 more Wumpet", 302.
    static constexpr std::pair<int, int> kPromptWidth{40, 170};
    static constexpr std::pair<int, int> kLostWidth{240, 285};
    static constexpr std::pair<int, int> kExitWidth{280, 330};
    static bool Within(int width, std::pair<int, int> range) { return width >= range.first && width <= range.second; }
};

}  // namespace

TEST_F(DemoLevel, TheButtonFreesTheCagesWumpetAndTheLevelIsWonWithIt)
{
    KeyScript script;
    Level01Route::IntoPlay(script);
    const int start = script.Shot();
    const Level01Route::Shots route = Level01Route::ToTheButtonAndOn(script, 5);
    Level01Route::ContinueFromTheWinScreen(script);
    ASSERT_TRUE(PlayScripted("Level01.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << "the walk's pictures" << Stderr();
    for (int shot = 0; shot < script.Shots(); ++shot) {
        Keep(shots[static_cast<size_t>(shot)], "won_" + std::to_string(shot));
        std::printf("picture %d: message %d\n", shot, Message(shots[static_cast<size_t>(shot)]));
    }

    EXPECT_FALSE(FreedCountIsRequired(shots[start])) << "none freed yet";
    EXPECT_TRUE(Within(Message(shots[route.atTheButton]), kPromptWidth)) << "the button's prompt";
    EXPECT_TRUE(FreedCountIsRequired(shots[route.pushed])) << "the cage's Wumpet freed";
    EXPECT_FALSE(Won(shots[route.along.front()])) << "round the button, not at the exit yet";
    EXPECT_TRUE(std::any_of(route.along.begin(), route.along.end(), [&](int shot) { return Won(shots[shot]); }))
        << "the win screen";

    // Jump once the win screen's cursor is up ends the session in victory.
    ASSERT_TRUE(m_game.WaitExit(HangBound::OneWaitMs()).has_value()) << Stderr();
    EXPECT_EQ(Markers(), std::set<std::string>{"vict.tmp"});
    EXPECT_EQ(Stderr().find("timed out"), std::string::npos);
    const std::vector<int32_t> fields = ScoreFields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1], 300000);
    EXPECT_GT(fields[2], 300000 - 120000) << "won well within the time";
    EXPECT_EQ(fields[3], 1) << "one Wumpet saved";
}

// Left alone, the cage's time runs out and its spikes kill the Wumpet, which the
// message bar says; walked to the exit, the hero is told a Wumpet is still missing and
// the level is not won.
TEST_F(DemoLevel, ACageLeftToTimeOutLeavesTheLevelUnwinnableAtItsExit)
{
    // The cages' minute cut by 40 s (400 frames of waiting fewer): the cage times out 16 s
    // into the level, and the hero, setting off 12 s after the objectives screen, pushes
    // the button some 8 s later, when its word on the lost Wumpet is up on the message
    // bar and stays.
    constexpr int kShorterMs = 40000;
    ASSERT_TRUE(ShortenTheCages(kShorterMs)) << "the demo level with shorter cages";
    KeyScript script;
    Level01Route::IntoPlay(script);
    script.Wait(FramesOf(52000 - kShorterMs, kFrameMs));
    const Level01Route::Shots route = Level01Route::ToTheButtonAndOn(script, 5);
    ASSERT_TRUE(PlayScripted("Level01.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << "the walk's pictures" << Stderr();
    for (int shot = 0; shot < script.Shots(); ++shot) {
        Keep(shots[static_cast<size_t>(shot)], "timed_out_" + std::to_string(shot));
        std::printf("picture %d: message %d\n", shot, Message(shots[static_cast<size_t>(shot)]));
    }

    EXPECT_NE(Stderr().find("Prison: [Cage1] timed out"), std::string::npos) << Stderr();
    // The cage's word stays on the message bar, over the button's prompt.
    EXPECT_TRUE(Within(Message(shots[route.atTheButton]), kLostWidth)) << "the cage's word on the lost Wumpet";
    EXPECT_FALSE(FreedCountIsRequired(shots[route.pushed])) << "the button frees no one now";
    EXPECT_TRUE(std::any_of(route.along.begin(), route.along.end(),
                            [&](int shot) { return Within(Message(shots[shot]), kExitWidth); }))
        << "the exit's word on the missing Wumpet";
    for (const int shot : route.along)
        EXPECT_FALSE(Won(shots[shot])) << "won without its Wumpet, picture " << shot;
    EXPECT_FALSE(Ended()) << "the session goes on";
    EXPECT_TRUE(Markers().empty());
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
}
