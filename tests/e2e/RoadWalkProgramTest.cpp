// The real game on the demo level's road, replayed on its test clock with keys from an
// input script: the hero walks along the straight tiles, stays on them, and the gems on
// its line are gone once it has walked through them.
#include "e2e/HudProbe.h"
#include "e2e/KeyScript.h"
#include "e2e/PlayedLevel.h"
#include "e2e/ScreenPixels.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A gem seen over the walkway: one of the six saturated colours at two thirds cover.
bool IsGem(const uint8_t* p)
{
    const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
    return high > 150 && high - low > 130;
}

// The road's route from the first tile: along +z into the curve at z 100, whose far
// wall stops the hero; a turn left towards +x; then along +x through the straight, the
// T (its closed side), the straight and the crossroads, where the corner posts steer it
// past, into the level end's exit zone at x 59.4.
// Frames of Forward at 80 ms from the bend into the middle of the crossroads, short of
// the level end beyond it.
constexpr int kIntoTheCrossroads = 75;
// The walkway under the lower half of the view: some 87000 pixels along a straight,
// more than 110000 once the crossroads (and the level end's platform beyond) opens wide
// to both sides.
constexpr int kCrossroadsSand = 105000;

class RoadWalk : public PlayedLevel {
protected:
    void SetUp() override
    {
        m_capturePrefix = "road_walk_";
        PlayedLevel::SetUp();
    }

    // Gems on the walkway's centre line a few units ahead of the hero, with the camera
    // behind it looking along the road: a narrow strip up the middle of the view, over
    // the rows between the far walkway and the hero's shadow. Gems off the centre line
    // stand beside the strip.
    static int GemsOnTheLineAhead(const Capture& c)
    {
        int count = 0;
        for (int row = c.height * 5 / 16; row < c.height * 19 / 32; ++row) {
            const auto [left, right] = WalkwayEdges(c, row);
            const int middle = (left + right) / 2;
            count += Count(c, middle - 12, row, middle + 12, row + 1, IsGem);
        }
        return count;
    }
    // Where the walkway's two edges cross a row, scanning out from the middle of the
    // view over gems (and over runs of up to 6 other pixels: a gem's edge).
    static std::pair<int, int> WalkwayEdges(const Capture& c, int row)
    {
        const auto edge = [&](int step) {
            int x = c.width / 2, gap = 0, last = x;
            for (; x > 0 && x < c.width - 1 && gap <= 6; x += step) {
                const bool inside = IsSand(c.At(x, row)) || IsGem(c.At(x, row));
                gap = inside ? 0 : gap + 1;
                if (inside)
                    last = x;
            }
            return last;
        };
        return {edge(-1), edge(1)};
    }
    // The camera looks along the road: the walkway runs straight up the middle of the
    // view (its middle at two heights in line, near the view's middle).
    static bool LooksAlongTheRoad(const Capture& c)
    {
        int middles[2] = {};
        int k = 0;
        for (const int row : {c.height * 11 / 32, c.height * 14 / 32}) {
            const auto [left, right] = WalkwayEdges(c, row);
            if (left <= 4 || right >= c.width - 5 || right - left < c.width / 8)
                return false;
            middles[k++] = left + right;
        }
        return std::abs(middles[0] - middles[1]) <= 16 && std::abs(middles[0] - c.width) <= c.width / 6;
    }
};

}  // namespace

// The walk replayed on the test clock, frames of 80 ms, its keys from an input script,
// so that it goes the same way however long the machine takes over a frame: Jump through
// the objectives screen, a picture once the camera has settled behind the hero, Forward
// held for two seconds, a picture once the hero has stopped; then Left held for a half
// turn (100 degrees a second) and, once the camera has swung round behind the hero, a
// picture looking back along the line it walked.
TEST_F(RoadWalk, HoldingForwardWalksTheHeroAlongTheTilesThroughItsGems)
{
    constexpr int kFrameMs = 80;
    constexpr int kHalfTurn = 23;  // frames of Left: some 8 degrees each
    KeyScript script;
    for (int tap = 0; tap < 6; ++tap)
        script.Wait(FramesOf(1000, kFrameMs)).Hold("J", 2);
    script.Wait(FramesOf(5000, kFrameMs));
    const int start = script.Shot();
    script.Hold("W", FramesOf(2000, kFrameMs)).Wait(FramesOf(2000, kFrameMs));
    const int walked = script.Shot();
    // The camera closes a 25th of its way to the hero's heading each frame: ten seconds'
    // frames leave less than a degree of the half turn.
    script.Hold("A", kHalfTurn).Wait(FramesOf(10000, kFrameMs));
    const int back = script.Shot();
    ASSERT_TRUE(PlayScripted("Level01.map", script.Text(), kFrameMs)) << Stderr();

    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << "the walk's pictures" << Stderr();
    Keep(shots[start], "start");
    Keep(shots[walked], "walked");
    Keep(shots[back], "back");
    ASSERT_TRUE(LooksAlongTheRoad(shots[start])) << "the camera settled behind the hero, looking along the road";
    EXPECT_GT(PixelsApart(shots[start], shots[walked]), 20000u) << "the view moved on along the road";
    EXPECT_GT(SandBelow(shots[walked]), 20000) << "still on the walkway, not fallen off it";
    EXPECT_FALSE(Ended()) << "the session goes on" << Stderr();

    // Turned about, the hero looks back along the line it walked: its gems are gone.
    const double facingOn = HudProbe::CompassDegrees(HudProbe::Saved(shots[walked]));
    const double facingBack = HudProbe::CompassDegrees(HudProbe::Saved(shots[back]));
    ASSERT_FALSE(std::isnan(facingOn) || std::isnan(facingBack)) << "the radar's compass";
    EXPECT_NEAR(std::fabs(std::remainder(facingBack - facingOn, 360.0)), 180.0, 8.0) << "turned about";
    ASSERT_TRUE(LooksAlongTheRoad(shots[back])) << "the view lined up with the road behind";
    const int gemsBefore = GemsOnTheLineAhead(shots[start]);
    const int gemsBehind = GemsOnTheLineAhead(shots[back]);
    std::printf("gems on the line ahead: %d at the start, %d looking back\n", gemsBefore, gemsBehind);
    // The hero, once it has a body, stands in both views alike.
    EXPECT_GT(gemsBefore - gemsBehind, 40) << "gems on the line ahead at the start, none on the walked line";
    EXPECT_GT(SandBelow(shots[back]), 20000);
}

namespace {

// The balloon's cloth under the win screen's dimming: its red or yellow stripes, red
// well above blue; the walkway's sand and the decorations' spikes are greyer or bluer.
bool IsCloth(const uint8_t* p)
{
    const int r = p[0], g = p[1], b = p[2];
    if (r < 45 || b * 100 > r * 45)
        return false;
    const bool red = g * 100 < r * 45;
    const bool yellow = g * 100 > r * 60 && b * 100 < g * 30;
    return red || yellow;
}

// The mean row of the cloth seen, and how much of it.
struct ClothSeen {
    int pixels = 0;
    double row = 0.0;
};

ClothSeen Cloth(const Capture& c)
{
    ClothSeen seen;
    double rows = 0.0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (IsCloth(c.At(x, y))) {
                ++seen.pixels;
                rows += y;
            }
    seen.row = seen.pixels > 0 ? rows / seen.pixels : 0.0;
    return seen;
}


}  // namespace

// The road's route replayed on the test clock, frames of 80 ms (a loaded machine plays
// the long walk in time): Jump through the objectives screen, Forward along +z into the
// curve's far wall, a turn left of some 88 degrees by the compass (100 degrees a second),
// Forward along +x into the level end's exit zone, then the ending watched and Jump
// once the win screen's cursor has come.
TEST_F(RoadWalk, AScriptedRouteWalksTheRoadToTheBalloonAndWins)
{
    constexpr int kLongWalkFrameMs = 80;
    KeyScript script;
    script.Wait(10).Hold("J", 2);
    for (int tap = 0; tap < 3; ++tap)
        script.Wait(18).Hold("J", 2);
    script.Wait(1);
    const int facingUpShot = script.Shot();
    // Two more taps of Jump in the walk's first steps, in case the objectives screen
    // was slow to take the first ones: a hop on the straight changes nothing.
    script.Wait(1).Hold("W", 15).Hold("W J", 2).Hold("W", 18).Hold("W J", 2).Hold("W", 163);
    script.Hold("A", 11).Wait(1);
    const int turnedShot = script.Shot();
    script.Hold("W", 2);
    std::vector<int> along;
    for (int step = 0; step < 5; ++step) {
        along.push_back(script.Shot("W"));
        script.Hold("W", 19);
    }
    // Frame 390: the level end has taken the hero; the balloon rises from 1.25 s after
    // it and is out of view above within 3 s. The win screen's cursor comes some 10 s
    // after the level end, near frame 515.
    std::vector<int> ending;
    for (int look = 0; look < 8; ++look) {
        ending.push_back(script.Shot(look == 0 ? "W" : ""));
        script.Wait(8);
    }
    script.Wait(54);
    for (int tap = 0; tap < 6; ++tap)
        script.Hold("J", 2).Wait(8);
    ASSERT_TRUE(PlayScripted("Level02.map", script.Text(), kLongWalkFrameMs)) << Stderr();

    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << "the walk's pictures" << Stderr();
    for (int shot = 0; shot < script.Shots(); ++shot)
        Keep(shots[static_cast<size_t>(shot)], "route_" + std::to_string(shot));
    const double facingUp = HudProbe::CompassDegrees(HudProbe::Saved(shots[facingUpShot]));
    ASSERT_FALSE(std::isnan(facingUp)) << "the radar's compass";
    const double turned = HudProbe::CompassDegrees(HudProbe::Saved(shots[turnedShot]));
    EXPECT_NEAR(std::remainder(turned - facingUp, 360.0), 88.0, 8.0) << "turned left towards +x at the bend";
    const auto won = [](const Capture& c) { return Count(c, 0, 0, kWidth, kHeight, ScreenPixels::IsWinPlate) > 20000; };
    for (const int shot : along)
        EXPECT_FALSE(won(shots[shot])) << "the win screen before the level end, picture " << shot;
    // The win screen's plate comes up over the ending's first moments.
    ASSERT_TRUE(std::any_of(ending.begin(), ending.end(), [&](int shot) { return won(shots[shot]); }))
        << "the win screen never came" << Stderr();

    // The ending: the hero walked into the basket, the camera swinging round, the
    // balloon rising from 1.25 s: first in view, then higher up the view or out of it
    // above.
    std::optional<ClothSeen> first;
    bool rose = false;
    for (const int shot : ending) {
        const ClothSeen cloth = Cloth(shots[shot]);
        std::printf("balloon cloth: %d pixels about row %.0f\n", cloth.pixels, cloth.row);
        if (!first && cloth.pixels > 300)
            first = cloth;
        else if (first)
            rose = rose || (cloth.pixels > 300 && cloth.row < first->row - 20.0) || cloth.pixels < first->pixels / 10;
    }
    ASSERT_TRUE(first) << "the balloon was never in view";
    EXPECT_TRUE(rose) << "the balloon went up the view (or out of it above)";

    // Jump on the win screen ends the session in victory with the level's score.
    ASSERT_TRUE(m_game.WaitExit(HangBound::OneWaitMs()).has_value()) << Stderr();
    EXPECT_TRUE(Exists("Data/Profiles/vict.tmp"));
    EXPECT_TRUE(Exists("Data/Profiles/score.tmp"));
    // Four little-endian int32: the level's score, its time limit, the time left and the
    // Wumpets saved (the demo level asks for none).
    std::ifstream in(m_install / "Data/Profiles/score.tmp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 16u);
    int32_t fields[4] = {};
    for (size_t at = 0; at < 16; ++at)
        fields[at / 4] = static_cast<int32_t>(static_cast<uint32_t>(fields[at / 4]) |
                                              static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << (8 * (at % 4)));
    EXPECT_GT(fields[0], 0);
    EXPECT_EQ(fields[1], 300000);
    EXPECT_GT(fields[2], 0);
    EXPECT_LT(fields[2], 300000 + 4000) << "the run took some of the time";
    EXPECT_EQ(fields[3], 0);
}

// The heart of the head-up display, bright red, with the lives left on it.
bool IsHeartRed(const uint8_t* p)
{
    return p[0] > 180 && p[1] < 90 && p[2] < 100;
}

// The same route replayed on the test clock at 80 ms frames into the crossroads, where
// the walkway opens wide under the camera, then a second turn left of the same 88
// degrees to its branch towards -z, the broken entry. Past its break the hero falls,
// the death scene takes it and, with no points gathered there, the life is lost: the
// head-up display comes back with one life fewer on its heart.
TEST_F(RoadWalk, SteppingOffTheBrokenEntryLosesALife)
{
    constexpr int kLongWalkFrameMs = 80;
    KeyScript script;
    script.Wait(10).Hold("J", 2);
    for (int tap = 0; tap < 3; ++tap)
        script.Wait(18).Hold("J", 2);
    script.Wait(1);
    const int start = script.Shot();
    script.Wait(1).Hold("W", 15).Hold("W J", 2).Hold("W", 18).Hold("W J", 2).Hold("W", 163);
    script.Hold("A", 11).Wait(1);
    // Along +x into the crossroads (the level end beyond it takes the hero from frame
    // 390), where the hero lets go of Forward and comes to a stop.
    script.Hold("W", kIntoTheCrossroads).Wait(8);
    const int crossroads = script.Shot();
    script.Hold("A", 11).Wait(1);
    const int brokenEntryAhead = script.Shot();
    script.Hold("W", 40);
    // The death scene: 6 s of fading into it, 20 s in which points picked up there
    // would win the life back, 6.25 s of the life lost, then the road again.
    std::vector<int> fallen;
    for (int look = 0; look < 14; ++look) {
        script.Wait(40);
        fallen.push_back(script.Shot());
    }
    ASSERT_TRUE(PlayScripted("Level02.map", script.Text(), kLongWalkFrameMs)) << Stderr();
    // The pictures up to the fall, then each look of the death scene as it comes, until
    // one shows the heart back with a life fewer: the looks after it have nothing to add.
    std::vector<Capture> shots = Screenshots(brokenEntryAhead + 1, HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(brokenEntryAhead + 1)) << "the walk's pictures" << Stderr();
    const auto heart = [](const Capture& c) { return Count(c, 10, 10, 75, 70, IsHeartRed); };
    const auto lifeFewer = [&](const Capture& c) {
        return heart(c) > 300 && LivesDigitApart(shots[start], c) > 10;
    };
    for (const int look : fallen) {
        std::optional<Capture> picture = Screenshot(look, HangBound::UntilTestDeadline());
        ASSERT_TRUE(picture) << "picture " << look << " of the death scene" << Stderr();
        shots.push_back(std::move(*picture));
        if (lifeFewer(shots.back()))
            break;
    }
    for (size_t shot = 0; shot < shots.size(); ++shot) {
        Keep(shots[shot], "broken_entry_" + std::to_string(shot));
        std::printf("picture %zu: sand %d, heart %d, lives apart %d\n", shot, SandBelow(shots[shot]),
                    heart(shots[shot]), LivesDigitApart(shots[start], shots[shot]));
    }
    ASSERT_GT(heart(shots[start]), 300) << "the heart with the lives";
    EXPECT_GT(SandBelow(shots[crossroads]), kCrossroadsSand) << "the crossroads opened up";
    // Turned left again by the same 88 degrees, towards the broken entry, with every
    // life still there: the one lost is lost past its break.
    const double atTheCrossroads = HudProbe::CompassDegrees(HudProbe::Saved(shots[crossroads]));
    const double towardsTheEntry = HudProbe::CompassDegrees(HudProbe::Saved(shots[brokenEntryAhead]));
    ASSERT_FALSE(std::isnan(atTheCrossroads) || std::isnan(towardsTheEntry)) << "the radar's compass";
    EXPECT_NEAR(std::remainder(towardsTheEntry - atTheCrossroads, 360.0), 88.0, 8.0)
        << "turned left towards the broken entry";
    EXPECT_LT(LivesDigitApart(shots[start], shots[brokenEntryAhead]), 10) << "no life lost before the entry";
    // The heart comes back with another number on it, and the level goes on.
    EXPECT_TRUE(lifeFewer(shots.back())) << "the heart never came back with a life fewer" << Stderr();
    EXPECT_FALSE(Ended()) << "a life lost, not the level";
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
}
