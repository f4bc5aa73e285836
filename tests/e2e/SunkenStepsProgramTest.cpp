// The real game on the third demo level, replayed from input scripts on the test
// clock, so that a loaded machine walks it the same way: seen from the side camera, the
// hero stands upright on the road and leans with the ramp while it walks up it and back
// down it; and it walks over the ramp, down the decline and straight across the open
// cave to the balloon, whose exit tells it the caged Wumpet is still to be freed; and
// once the bomb has broken the plank, the teleporter pad behind the start takes it there.
#include "e2e/HudProbe.h"
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"
#include "e2e/ScreenPixels.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// The hero's body as a camera shows it in the middle of the view: how much of it, how
// far its long axis leans from the view's vertical, in degrees (positive: its top
// towards the view's right), and how much taller than wide it is. From the side the
// body stands taller than wide, from behind it is wider.
struct Lean {
    int pixels = 0;
    double degrees = 0.0;
    double tallness = 0.0;
    bool FromTheSide() const { return pixels > 100 && tallness > 1.15; }
};

Lean HeroLean(const Capture& c)
{
    double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
    Lean lean;
    for (int y = c.height * 5 / 24; y < c.height * 7 / 8; ++y)
        for (int x = c.width / 4; x < c.width * 3 / 4; ++x)
            if (ScreenPixels::IsHeroBody(c.At(x, y))) {
                ++lean.pixels;
                sx += x;
                sy += y;
                sxx += double(x) * x;
                syy += double(y) * y;
                sxy += double(x) * y;
            }
    if (lean.pixels == 0)
        return lean;
    const double n = lean.pixels, mx = sx / n, my = sy / n;
    const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    // Rows grow downwards: a top leaning right gives x falling as y grows.
    lean.degrees = -0.5 * std::atan2(2.0 * cxy, cyy - cxx) * 180.0 / std::numbers::pi;
    lean.tallness = cxx > 0.0 ? std::sqrt(cyy / cxx) : 0.0;
    return lean;
}

// The side camera brought in close shows the hero's body this large or larger (some
// 3400 pixels at its nearest); at its usual distance, a tenth of that. A look at the
// hero counts with half of it in view (a gem may pass in front).
constexpr int kCloseBody = 2500;
constexpr int kBodySeen = kCloseBody / 2;
// The ramp's tilt of 11.53 degrees, seen from the side camera 45 degrees above the
// hero, leans the body some 16 degrees; upright it stands within a few.
constexpr double kLeaning = 8.0;
constexpr double kUpright = 4.0;
// Back at the ramp's foot after the steps down, the side camera stands a little further
// round the hero than at the start and the body reads some 4.5 degrees off its first
// look: still far from the ramp's lean.
constexpr double kUprightAgain = 6.0;

class SunkenStepsWalk : public PlayedLevel {
protected:
    void SetUp() override
    {
        m_capturePrefix = "sunken_steps_";
        PlayedLevel::SetUp();
    }

    // Taps of Jump through the objectives screen, until the camera has glided in behind
    // the hero and the level has let go of the controls (from frame 55 or so at 80 ms).
    static void IntoPlay(KeyScript& script)
    {
        script.Wait(10).Hold("J", 2);
        for (int tap = 0; tap < 3; ++tap)
            script.Wait(18).Hold("J", 2);
        script.Wait(4);
    }

    // Three pictures a frame apart, the hero standing: see Steady.
    static std::vector<int> Looks(KeyScript& script)
    {
        std::vector<int> looks;
        for (int look = 0; look < 3; ++look)
            looks.push_back(script.Wait(look > 0 ? 1 : 0).Shot());
        return looks;
    }

    // The hero's lean in the middle of the looks, so that a gem spinning past the hero
    // does not decide; `view` is that picture.
    static Lean Steady(const std::vector<Capture>& shots, const std::vector<int>& looks, const Capture** view)
    {
        std::vector<std::pair<Lean, const Capture*>> leans;
        for (const int look : looks)
            leans.emplace_back(HeroLean(shots[static_cast<size_t>(look)]), &shots[static_cast<size_t>(look)]);
        std::sort(leans.begin(), leans.end(),
                  [](const auto& a, const auto& b) { return a.first.degrees < b.first.degrees; });
        *view = leans[1].second;
        return leans[1].first;
    }
};

}  // namespace

// Seen from the side camera brought in close, replayed at 80 ms frames: upright on the
// first straight; steps up the road (its heading never turned: the plank has no rails)
// until the hero leans with the ramp, and leans the same way higher up; then short
// steps back down, leaning the same way on the ramp and upright again at its foot.
// Each look is taken after the hero has stood still a while: while walking, its stride
// swings its lean.
TEST_F(SunkenStepsWalk, TheHeroLeansWithTheRampUpAndDown)
{
    constexpr int kFrameMs = 80;
    constexpr int kRest = 16;
    KeyScript script;
    IntoPlay(script);
    // One tap of the Cam key (shorter than its 200 ms repeat, which would turn it back)
    // gives the side camera; the camera-adjust key with Forward, frame by frame, brings
    // it in close.
    script.Hold("I", 2).Wait(25).Hold("LCTRL W", 110).Wait(25);
    const std::vector<int> flatLooks = Looks(script);
    script.Hold("W", 60);
    std::vector<std::vector<int>> upLooks, downLooks;
    for (int step = 0; step < 14; ++step) {
        script.Hold("W", 9).Wait(kRest);
        upLooks.push_back(Looks(script));
    }
    for (int step = 0; step < 6; ++step) {
        script.Hold("S", 3).Wait(kRest);
        downLooks.push_back(Looks(script));
    }
    // Off the ramp, a tap of Forward turns the hero back the way it faced at the start,
    // to be seen as it was there.
    script.Hold("W", 2).Wait(2 * kRest);
    const std::vector<int> footLooks = Looks(script);
    ASSERT_TRUE(PlayScripted("Level03.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << "the walk's pictures" << Stderr();

    const Capture* view = nullptr;
    const Lean flat = Steady(shots, flatLooks, &view);
    Keep(*view, "flat");
    std::printf("on the first straight: %d body pixels leaning %.1f degrees\n", flat.pixels, flat.degrees);
    ASSERT_TRUE(flat.FromTheSide()) << "the side camera";
    ASSERT_GE(flat.pixels, kBodySeen) << "the side camera in close";
    EXPECT_LT(std::fabs(flat.degrees), kUpright) << "upright on the flat road";

    const auto leansLike = [&](const Lean& lean, const Lean& like) {
        return lean.pixels >= kBodySeen && (lean.degrees - flat.degrees) * (like.degrees - flat.degrees) > kLeaning * kLeaning;
    };
    // Up the road until the hero leans: the ramp. One more step up, and it still leans
    // the same way.
    std::vector<Lean> up;
    for (size_t step = 0; step < upLooks.size(); ++step) {
        up.push_back(Steady(shots, upLooks[step], &view));
        Keep(*view, "up_" + std::to_string(step));
        std::printf("step %zu up: %d body pixels leaning %.1f degrees\n", step, up.back().pixels, up.back().degrees);
    }
    const auto onTheRamp = std::find_if(up.begin(), up.end(), [&](const Lean& lean) {
        return lean.pixels >= kBodySeen && std::fabs(lean.degrees - flat.degrees) > kLeaning;
    });
    ASSERT_NE(onTheRamp, up.end()) << "the hero never leant" << Stderr();
    ASSERT_NE(onTheRamp + 1, up.end()) << "no step higher up the ramp";
    EXPECT_TRUE(leansLike(*(onTheRamp + 1), *onTheRamp)) << "leaning the same way higher up the ramp";

    // Back down: leaning the same way on the ramp, upright again at its foot.
    int leaningDown = 0;
    for (size_t step = 0; step < downLooks.size(); ++step) {
        const Lean down = Steady(shots, downLooks[step], &view);
        Keep(*view, "down_" + std::to_string(step));
        std::printf("step %zu down: %d body pixels leaning %.1f degrees\n", step, down.pixels, down.degrees);
        leaningDown += leansLike(down, *onTheRamp) ? 1 : 0;
    }
    EXPECT_GT(leaningDown, 0) << "leaning on the way down";
    const Lean foot = Steady(shots, footLooks, &view);
    Keep(*view, "ramp_foot");
    std::printf("at the ramp's foot: %d body pixels leaning %.1f degrees\n", foot.pixels, foot.degrees);
    EXPECT_GE(foot.pixels, kBodySeen);
    EXPECT_LT(std::fabs(foot.degrees - flat.degrees), kUprightAgain) << "upright again at the ramp's foot";
}

// Replayed at 100 ms frames, Forward held from the start: along the road, over the
// plank, up the ramp, down the decline and across the cave on the road's line into the
// far funnel and on to the level end, whose exit zone asks for the Wumpet still in its
// cage. Pictures on the way are kept to look at.
TEST_F(SunkenStepsWalk, TheHeroCrossesTheCaveToTheBalloon)
{
    constexpr int kFrameMs = 100;
    constexpr int kAcross = 400;  // in the exit zone from frame 370 or so
    KeyScript script;
    IntoPlay(script);
    const int start = script.Shot();
    std::vector<int> across;
    for (int frame = 0; frame < kAcross; frame += 25) {
        script.Hold("W", 24);
        across.push_back(script.Shot("W"));
    }
    script.Wait(5);
    const int end = script.Shot();
    ASSERT_TRUE(PlayScripted("Level03.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << "the walk's pictures" << Stderr();
    for (size_t shot = 0; shot < across.size(); ++shot) {
        const Capture& c = shots[static_cast<size_t>(across[shot])];
        Keep(c, "across_" + std::to_string(shot));
        std::printf("across %zu: message %d\n", shot, HudProbe::MessageWidth(HudProbe::Saved(c)));
    }
    const Capture& atTheEnd = shots[static_cast<size_t>(end)];
    Keep(atTheEnd, "end");
    ASSERT_TRUE(HudProbe::MessageBarShown(HudProbe::Saved(atTheEnd))) << "the level end's message never came" << Stderr();
    EXPECT_GT(HudProbe::MessageWidth(HudProbe::Saved(atTheEnd)), 200) << "the exit's word on the missing Wumpet";
    EXPECT_LT(LivesDigitApart(shots[static_cast<size_t>(start)], atTheEnd), 10) << "no life lost on the way";
    EXPECT_FALSE(Ended());
}

// Replayed at 100 ms frames: Forward held over the health power-up on the first
// straight (the head-up display's count of health items changes) to the bomb at the
// plank's foot, whose short "Light Fuse" comes up on the message bar; Jump lights it,
// Backward walks the hero back along the road out of the blast's reach, and once the
// bomb has gone off, Forward takes the hero back to the gap: the plank is gone, the
// hero falls and a life is lost, where the walk across the cave loses none.
TEST_F(SunkenStepsWalk, TheHeroLightsTheBombAndThePlankBeyondItBreaks)
{
    constexpr int kFrameMs = 100;
    KeyScript script;
    IntoPlay(script);
    const int start = script.Shot();
    script.Hold("W", 28).Wait(10);
    for (int step = 0; step < 3; ++step)
        script.Hold("W", 1).Wait(6);
    const int atTheBomb = script.Shot();
    script.Hold("J", 1).Wait(2);
    script.Hold("S", 15).Wait(55);  // the fuse burns six seconds
    const int steppedBack = script.Shot();
    script.Hold("W", 27).Wait(5);
    const int atTheGap = script.Shot();
    script.Hold("W", 10).Wait(40);
    const int end = script.Shot();
    ASSERT_TRUE(PlayScripted("Level03.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << "the walk's pictures" << Stderr();
    const auto shot = [&shots](int number) -> const Capture& { return shots[static_cast<size_t>(number)]; };
    Keep(shot(start), "bomb_start");
    Keep(shot(atTheBomb), "bomb_prompt");
    Keep(shot(steppedBack), "bomb_stepped_back");
    Keep(shot(atTheGap), "bomb_gap");
    Keep(shot(end), "bomb_end");

    // The count beside the health item's icon, below the heart.
    EXPECT_GT(PixelsApart(shot(start), shot(atTheBomb), 52, 145, 100, 172), 20u) << "the health item's count";
    const int message = HudProbe::MessageWidth(HudProbe::Saved(shot(atTheBomb)));
    std::printf("at the bomb: message %d\n", message);
    EXPECT_GT(message, 0) << "the bomb's prompt";
    EXPECT_LT(message, 150) << "a short word: \"Light Fuse\"";
    EXPECT_LT(LivesDigitApart(shot(start), shot(steppedBack)), 10) << "out of the blast's reach";
    EXPECT_GT(LivesDigitApart(shot(start), shot(end)), 10) << "the hero fell where the plank was" << Stderr();
}

// Replayed at 100 ms frames, the bomb lit as above and left to break the plank; then
// Backward, past the start onto the teleporter pad behind it, which glides the hero over
// the gap, the ramp and the decline onto the pad in the cave; a short turn left towards
// the road's line and Forward out of the cave to the level end, whose exit zone asks
// for the Wumpet still in its cage: the level is still to be won the other way round.
TEST_F(SunkenStepsWalk, OnceThePlankIsBrokenThePadBehindTheStartTakesTheHeroToTheBalloon)
{
    constexpr int kFrameMs = 100;
    KeyScript script;
    IntoPlay(script);
    const int start = script.Shot();
    script.Hold("W", 28).Wait(10);
    for (int step = 0; step < 3; ++step)
        script.Hold("W", 1).Wait(6);
    script.Hold("J", 1).Wait(2);
    script.Hold("S", 15).Wait(55);  // the fuse burns six seconds
    script.Hold("S", 35).Wait(50);  // back onto the pad; the glide takes four seconds
    const int inTheCave = script.Shot();
    script.Hold("A", 1);
    std::vector<int> out;
    for (int frame = 0; frame < 120; frame += 20) {
        script.Hold("W", 19);
        out.push_back(script.Shot("W"));
    }
    script.Wait(5);
    const int end = script.Shot();
    ASSERT_TRUE(PlayScripted("Level03.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << "the walk's pictures" << Stderr();
    for (int shot = 0; shot < script.Shots(); ++shot) {
        Keep(shots[static_cast<size_t>(shot)], "pad_" + std::to_string(shot));
        std::printf("picture %d: message %d, lives apart %d\n", shot,
                    HudProbe::MessageWidth(HudProbe::Saved(shots[static_cast<size_t>(shot)])),
                    LivesDigitApart(shots[static_cast<size_t>(start)], shots[static_cast<size_t>(shot)]));
    }
    const Capture& atTheEnd = shots[static_cast<size_t>(end)];
    EXPECT_GT(PixelsApart(shots[static_cast<size_t>(start)], shots[static_cast<size_t>(inTheCave)]), 20000u)
        << "somewhere else than the road's start";
    ASSERT_TRUE(HudProbe::MessageBarShown(HudProbe::Saved(atTheEnd))) << "the level end's message never came" << Stderr();
    EXPECT_GT(HudProbe::MessageWidth(HudProbe::Saved(atTheEnd)), 200) << "the exit's word on the missing Wumpet";
    EXPECT_LT(LivesDigitApart(shots[static_cast<size_t>(start)], atTheEnd), 10) << "no life lost on the way";
    EXPECT_FALSE(Ended());
}
