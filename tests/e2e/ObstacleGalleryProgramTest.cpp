// The real game on the obstacle gallery, replayed from an input script on the test
// clock: the hero walks into the fire path while its burners flare and the health dial
// beside the head-up display's heart turns down; it waits on the path until the flames
// have gone out and walks on past the burners before they flare again, unhurt. And the
// gallery's rock-dodge slope in a level of its own: climbing it, the hero is caught by a
// rolling rock and loses a life.
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The fire path's flames (orange and yellow particles) below the head-up display; the
// gems' yellow is paler and there are few of them.
bool IsFlame(const uint8_t* p)
{
    const int r = p[0], g = p[1], b = p[2];
    return r > 230 && g > 120 && b < 120 && !(r > 240 && g > 230 && r - g < 40);
}

// The health dial's white needle beside the heart: where its pixels lie on average. At
// full health it stands upright; each hurt turns it further round.
struct Needle {
    double x = 0.0, y = 0.0;
    int pixels = 0;
};

Needle DialNeedle(const Capture& c)
{
    Needle needle;
    for (int y = 8; y < 48; ++y)
        for (int x = 80; x < 130; ++x) {
            const uint8_t* p = c.At(x, y);
            if (p[0] > 215 && p[1] > 215 && p[2] > 200) {
                needle.x += x;
                needle.y += y;
                ++needle.pixels;
            }
        }
    if (needle.pixels > 0) {
        needle.x /= needle.pixels;
        needle.y /= needle.pixels;
    }
    return needle;
}

double Apart(const Needle& a, const Needle& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A turned needle moves its pixels' middle by a few pixels; an unchanged one not at all.
constexpr double kTurned = 1.5;
constexpr double kStill = 0.3;

// Health lost turns the needle clockwise from upright (through the half turn it can go),
// which always lowers its pixels' middle; health gained (a gem's worth) raises it.
bool TurnedDown(const Needle& before, const Needle& after)
{
    return after.y > before.y + kStill;
}
constexpr int kLit = 5000;  // flame pixels in view while the burners burn (some 12000 and up)
constexpr int kOut = 1500;  // the gems and the gold of the head-up display alone (some 450)

class ObstacleGallery : public PlayedLevel {
protected:
    void SetUp() override
    {
        m_capturePrefix = "obstacle_gallery_";
        PlayedLevel::SetUp();
    }

    static int FlamePixels(const Capture& c) { return Count(c, 0, 150, c.width, c.height, IsFlame); }

    // Taps of Jump through the objectives screen until the level lets go of the controls.
    static void IntoPlay(KeyScript& script)
    {
        script.Wait(10).Hold("J", 2);
        for (int tap = 0; tap < 3; ++tap)
            script.Wait(18).Hold("J", 2);
        script.Wait(4);
    }
};

}  // namespace

// Replayed at 100 ms frames. The path's three burners flare together 2.5 s into the
// level and every 5 s after, for 2 s each: the hero steps along the road onto the path
// (from frame 76) as they first flare, stands in the middle flame until it has gone out,
// then walks on over the rest of the path (frames 158 to 180) before they flare again
// (frame 184), and on along the road while they burn behind it.
TEST_F(ObstacleGallery, TheHeroIsBurntWalkingIntoAFlameAndPassesUnhurtOnceItIsOut)
{
    constexpr int kFrameMs = 100;
    KeyScript script;
    IntoPlay(script);
    const int start = script.Shot();
    std::vector<int> walkingIn;
    for (int step = 0; step < 12; ++step) {
        script.Hold("W", 2).Wait(3);
        walkingIn.push_back(script.Shot());
    }
    std::vector<int> standing;
    while (script.Frame() < 156)
        standing.push_back(script.Wait(1).Shot());
    const int out = script.Shot();
    script.Wait(1).Hold("W", 22);
    std::vector<int> beyond;
    while (script.Frame() < 215)
        beyond.push_back(script.Wait(2).Shot());
    ASSERT_TRUE(PlayScripted("Level05.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << "the walk's pictures" << Stderr();
    const auto shot = [&](int number) -> const Capture& { return shots[static_cast<size_t>(number)]; };

    const Needle full = DialNeedle(shot(start));
    Keep(shot(start), "start");
    ASSERT_GT(full.pixels, 40) << "the health dial's needle";
    EXPECT_LT(FlamePixels(shot(start)), kOut) << "no flame before the path";

    // Walking in while the flames burn: the dial turns down.
    int burnt = -1;
    for (const int number : walkingIn)
        if (burnt < 0 && FlamePixels(shot(number)) > kLit && Apart(DialNeedle(shot(number)), full) > kTurned)
            burnt = number;
    for (const int number : standing)
        if (burnt < 0 && FlamePixels(shot(number)) > kLit && Apart(DialNeedle(shot(number)), full) > kTurned)
            burnt = number;
    ASSERT_GE(burnt, 0) << "never burnt on the fire path" << Stderr();
    Keep(shot(burnt), "burnt");

    // Waited until the flames were out, then walked on.
    Keep(shot(out), "flames_out");
    EXPECT_LT(FlamePixels(shot(out)), kOut) << "the flames had gone out before the walk went on";
    const Needle afterFlame = DialNeedle(shot(out));
    EXPECT_GT(Apart(afterFlame, full), kTurned);
    for (const int number : beyond) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(TurnedDown(afterFlame, DialNeedle(shot(number)))) << "hurt again on the way on";
    }
    const Capture& onward = shot(beyond.back());
    Keep(onward, "beyond");
    EXPECT_GT(PixelsApart(shot(out), onward), 20000u) << "the hero walked on";
    EXPECT_FALSE(Ended());
}

// A level of its own with the gallery's rock-dodge slope: the hero starts on its first
// incline above the broken step and climbs the middle lane in short steps while rocks
// drop onto the top every 0.8 s and roll down the lanes. A rock comes down the middle
// lane before long, touches him and costs a life: the lives' digit on the heart changes.
TEST_F(ObstacleGallery, TheHeroClimbingTheRockSlopeLosesALifeToARollingRock)
{
    constexpr int kFrameMs = 50;
    ASSERT_TRUE(CompileLevel("RockSlope", "level {\n    name = \"Rock Slope\"\n    level_time = 300\n    lives = 3\n}\n"
                                          "record RockDodgeSlope {\n    name = \"Slope\"\n    heading = 180\n"
                                          "    state = 1942\n    piece_count = 8\n    rock_interval = 800\n}\n"
                                          "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n    z = 10\n"
                                          "    heading = 180\n}\n"));
    KeyScript script;
    IntoPlay(script);
    const int start = script.Shot();
    // A step of two frames every twelve, a picture after every second step.
    std::vector<int> climbing;
    for (int step = 0; step < 20; ++step) {
        script.Hold("W", 2).Wait(10).Hold("W", 2).Wait(9);
        climbing.push_back(script.Shot());
    }
    ASSERT_TRUE(PlayScripted("RockSlope.map", script.Text(), kFrameMs)) << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << "the climb's pictures" << Stderr();
    const auto shot = [&](int number) -> const Capture& { return shots[static_cast<size_t>(number)]; };
    Keep(shot(start), "slope_start");

    int lost = -1;
    for (const int number : climbing)
        if (lost < 0 && LivesDigitApart(shot(start), shot(number)) > 10)
            lost = number;
    ASSERT_GE(lost, 0) << "no rock ever touched the hero" << Stderr();
    Keep(shot(lost), "slope_life_lost");
    EXPECT_GT(lost, climbing.front()) << "the first steps were free of rocks";
    EXPECT_GT(PixelsApart(shot(start), shot(climbing[1])), 4000u) << "the hero climbed";
    EXPECT_FALSE(Ended());
}
