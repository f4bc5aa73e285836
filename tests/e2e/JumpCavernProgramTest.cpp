// The real game on the sixth demo level, replayed from an input script on the test
// clock: the hero waits at the road's broken edge for the raft, steps on and rides it
// across the gap (its planks under the hero in every picture of the ride), walks off
// onto the far road and onto the first teleporter pad, whose curtain glides it over the
// chasm onto the second without a life lost, and walks on to the balloon, which
// completes the level; or, off the raft, turns to the crossbow beside the far road and
// takes it over, the view behind the bow with its sight.
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"
#include "e2e/ScreenPixels.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

class JumpCavernWalk : public PlayedLevel {
protected:
    // The raft's yellow planks (some 220, 170, 60); the head-up display's bottom bar has a
    // little of that yellow too, some 1400 pixels.
    static bool IsRaftPlank(const uint8_t* p)
    {
        return p[0] > 180 && p[1] > 130 && p[1] < 210 && p[2] < 110 && p[0] - p[2] > 110;
    }

    // The teleporter's curtain: light blue and white bands.
    static bool IsCurtain(const uint8_t* p)
    {
        return p[2] > 200 && p[1] > 180 && p[0] < 200;
    }

    // The crossbow's sight, a red ring and cross (1, 0.3, 0.3).
    static bool IsSight(const uint8_t* p)
    {
        return p[0] > 200 && p[1] > 40 && p[1] < 120 && p[2] > 40 && p[2] < 120;
    }

    // The level's summary box, a mid blue (some 50, 75, 155); the cavern's void is a dark
    // blue without red or green, the curtain far lighter.
    static bool IsSummaryBox(const uint8_t* p)
    {
        return p[0] >= 30 && p[0] <= 90 && p[1] >= 50 && p[1] <= 110 && p[2] >= 130 && p[2] <= 190;
    }

    // The summary's green Continue button (some 75, 205, 100).
    static bool IsContinue(const uint8_t* p)
    {
        return p[1] > 170 && p[0] < 120 && p[2] < 140;
    }

    JumpCavernWalk() { m_capturePrefix = "jump_cavern_"; }

    // Taps of Jump through the objectives screen until the level lets go of the controls.
    static void IntoPlay(KeyScript& script)
    {
        script.Wait(10).Hold("J", 2);
        for (int tap = 0; tap < 3; ++tap)
            script.Wait(18).Hold("J", 2);
        script.Wait(4);
    }

    // Up to the road's broken edge; the raft swings along the gap once in 12 s and
    // comes closest to the edge some 9.5 s after the level starts: step well onto it.
    static void StepOntoTheRaft(KeyScript& script) { script.Hold("W", 12).Wait(26).Hold("W", 9); }

    // `count` pictures `every` frames apart, with `held` down all the while.
    static std::vector<int> Pictures(KeyScript& script, int count, int every, const std::string& held = "")
    {
        std::vector<int> shots;
        for (int i = 0; i < count; ++i) {
            shots.push_back(script.Shot(held));
            if (held.empty())
                script.Wait(every - 1);
            else
                script.Hold(held, every - 1);
        }
        return shots;
    }
};

}  // namespace

TEST_F(JumpCavernWalk, TheHeroRidesTheRaftAcrossTheGapAndIsTeleportedOverTheChasm)
{
    constexpr int kFrameMs = 80;
    KeyScript script;
    IntoPlay(script);
    StepOntoTheRaft(script);
    // Standing on it while it carries the hero over the gap to the far road.
    const std::vector<int> ride = Pictures(script, 16, 5);
    // Off onto the far road and on to the first pad; its curtain sends the hero gliding
    // over the chasm onto the second.
    const std::vector<int> toThePad = Pictures(script, 8, 5, "W");
    const std::vector<int> glide = Pictures(script, 6, 5);
    // On along the road to the balloon; its summary comes up once the hero is in it.
    script.Hold("W", 40).Wait(40);
    const int end = script.Shot();
    ASSERT_TRUE(PlayScripted("Level06.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    const auto shot = [&](int number) -> const Capture& { return shots[static_cast<size_t>(number)]; };
    Keep(shot(ride.front()), "raft_stepped_on");
    Keep(shot(ride[ride.size() / 2]), "raft_over_the_gap");
    Keep(shot(glide.back()), "second_pad");
    Keep(shot(end), "level_complete");

    const auto planks = [](const Capture& c) { return Count(c, 0, c.height / 2, c.width, c.height, IsRaftPlank); };
    for (const int number : ride)
        EXPECT_GT(planks(shot(number)), 8000) << "the raft under the hero in picture " << number;
    EXPECT_LT(planks(shot(toThePad[1])), 3000) << "off the raft on the far road";

    int curtain = 0;
    for (const int number : toThePad)
        curtain = std::max(curtain, Count(shot(number), 0, 0, kWidth, kHeight, IsCurtain));
    EXPECT_GT(curtain, 10000) << "the first pad's curtain before the hero";
    EXPECT_LT(LivesDigitApart(shot(ride.front()), shot(glide.back())), 10) << "no life lost over the gap or the chasm";

    const Capture& complete = shot(end);
    EXPECT_GT(Count(complete, complete.width / 4, complete.height / 4, complete.width * 3 / 4, complete.height * 3 / 4,
                    IsSummaryBox),
              complete.width * complete.height / 8)
        << "the level's summary: the hero reached the balloon beyond the chasm";
    EXPECT_GT(Count(complete, complete.width / 2, complete.height * 3 / 4, complete.width, complete.height, IsContinue),
              2000)
        << "its Continue button";
}

TEST_F(JumpCavernWalk, OverTheGapTheCrossbowIsTakenOverAndShowsItsSight)
{
    constexpr int kFrameMs = 80;
    KeyScript script;
    IntoPlay(script);
    StepOntoTheRaft(script);
    // Over the gap, a few steps on along the far road until the crossbow stands beside
    // the hero to its left, a turn to it and on to the road's wall, within its reach.
    script.Wait(80).Hold("W", 8).Hold("A", 6).Hold("W", 8);
    const int beside = script.Shot();
    // Jump takes it over; the bow's camera and sight come up within a few frames.
    script.Hold("J", 2).Wait(20);
    const int taken = script.Shot();
    ASSERT_TRUE(PlayScripted("Level06.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    const Capture& before = shots[static_cast<size_t>(beside)];
    const Capture& after = shots[static_cast<size_t>(taken)];
    Keep(before, "crossbow_beside");
    Keep(after, "crossbow_taken");
    const auto middle = [](const Capture& c, bool (*test)(const uint8_t*)) {
        return Count(c, c.width / 4, c.height / 4, c.width * 3 / 4, c.height * 3 / 4, test);
    };
    EXPECT_LT(middle(before, IsSight), 10);
    EXPECT_GT(middle(before, ScreenPixels::IsHeroBody), 500) << "the hero beside the crossbow";
    EXPECT_GT(middle(after, IsSight), 40) << "the crossbow's sight";
    EXPECT_LT(middle(after, ScreenPixels::IsHeroBody), 50) << "the hero hidden while at the crossbow";
}
