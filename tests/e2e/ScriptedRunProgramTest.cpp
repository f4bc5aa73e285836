// The game replayed from an input script on its test clock: a script it cannot read
// is named on stderr and the game ends without starting its session, never falling back
// to the keyboard; one it can read drives the hero frame by frame, and its F12 presses
// leave pictures of exactly their frames.
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScriptedRun : public PlayedLevel {
protected:
    void SetUp() override
    {
        m_capturePrefix = "scripted_run_";
        PlayedLevel::SetUp();
    }
};

TEST_F(ScriptedRun, ABadScriptEndsTheGameBeforeItsSessionNamingTheLine)
{
    ASSERT_TRUE(StartScripted("Level01.map", "0-40 J\n41 J sideways\n"));
    const auto status = m_game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status.has_value()) << "the game went on" << Stderr();
    EXPECT_EQ(*status, 3);
    EXPECT_NE(Stderr().find("input.txt:2: the key's state must be down or up"), std::string::npos) << Stderr();
    EXPECT_TRUE(Exists("Data/Profiles/temp.tmp")) << "the request was taken";
}

// From the objectives screen into play by the script's Jump, then two pictures of the
// view a second apart with Forward held between them: the hero walked. Frames of 80 ms.
TEST_F(ScriptedRun, TheScriptsKeysReachTheHeroAndItsPicturesShowTheirFrames)
{
    constexpr int kFrameMs = 80;
    KeyScript script;
    for (int tap = 0; tap < 6; ++tap)
        script.Wait(FramesOf(1000, kFrameMs)).Hold("J", 2);
    script.Wait(FramesOf(5000, kFrameMs));
    const int before = script.Shot();
    script.Hold("W", FramesOf(1000, kFrameMs));
    const int after = script.Shot();
    ASSERT_TRUE(PlayScripted("Level01.map", script.Text(), kFrameMs)) << Stderr();

    const auto still = Screenshot(before, HangBound::UntilTestDeadline());
    ASSERT_TRUE(still) << "no picture of frame " << script.Frame() << Stderr();
    const auto moved = Screenshot(after, HangBound::UntilTestDeadline());
    ASSERT_TRUE(moved) << Stderr();
    Keep(*still, "before");
    Keep(*moved, "after");
    EXPECT_EQ(still->width, kWidth);
    EXPECT_GT(SandBelow(*still), 20000) << "the road under the camera";
    EXPECT_GT(PixelsApart(*still, *moved), 4000) << "the view moved with the hero";
}

}  // namespace
