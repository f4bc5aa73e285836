// The real game on the demo level's road, played with keys sent by xdotool to the
// test's own X server: the hero walks along the straight tiles, stays on them, and the
// gems on its line are gone once it has walked through them.
#include "e2e/PlayedLevel.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A gem seen over the walkway: one of the six saturated colours at two thirds cover.
bool IsGem(const uint8_t* p)
{
    const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
    return high > 150 && high - low > 130;
}

// The road's route from the first tile, at the hero's top speed of about 8.1 a second
// reached within a second. A loaded machine's long, uneven frames can make the hero
// slower than that, so each leg ends where a wall stops it or is long enough either
// way: along +z into the curve at z 100, whose far wall stops the hero (held well past
// the 13.5 s the walk takes); a turn left until the road towards +x runs away ahead,
// a little short of its heading so the hero keeps to the walls on the +z side; then
// along +x through the
// straight, the T (its closed side), the straight and the crossroads, where the corner
// posts steer it past, into the level end's exit zone at x 59.4.
constexpr int kToTheBendMs = 24000;
constexpr int kQuarterLeftMs = 800;  // a timed quarter turn, some 10 degrees short
// Towards the crossroads at x 50, stopping short of it: the turn towards -z that
// follows, kept short of a quarter, slides the hero along the straight's -z wall into
// the crossroads' branch there.
constexpr int kTowardsTheCrossroadsMs = 5000;

class RoadWalk : public PlayedLevel {
protected:
    void SetUp() override
    {
        m_capturePrefix = "road_walk_";
        PlayedLevel::SetUp();
    }

    // Walkway far ahead, over the hero: a box in the middle of the view's upper half.
    static int SandFarAhead(const Capture& c)
    {
        return Count(c, c.width * 2 / 5, c.height * 5 / 16, c.width * 3 / 5, c.height * 7 / 16, IsSand);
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
    // At the curve's far wall, facing it: turns left in short taps until the road
    // towards +x runs away in the middle of the view. Closing on it from the wall's side,
    // the hero stops a little short of the road's heading, facing a little towards +z
    // where the walls it keeps to stand. A machine too loaded for a timed turn (long,
    // uneven frames turn the hero by other amounts) still gets there.
    bool TurnLeftOntoTheRoad()
    {
        return WaitUntil([&] {
            AtRest();
            if (SandFarAhead(Grab()) > kWidth / 5 * (kHeight / 8) / 4)
                return true;
            Hold("a", 80);
            return false;
        }, std::chrono::seconds(120), std::chrono::milliseconds(10));
    }
};

}  // namespace

TEST_F(RoadWalk, HoldingForwardWalksTheHeroAlongTheTilesThroughItsGems)
{
    Capture start;
    ASSERT_NO_FATAL_FAILURE(StartPlaying(start, "Level01.map"));
    // Then the camera settles behind the hero, looking along the road.
    ASSERT_TRUE(WaitUntil([&] {
        if (!AtRest())
            return false;
        start = Grab();
        Keep(start, "start");
        return LooksAlongTheRoad(start);
    }, std::chrono::seconds(30), std::chrono::milliseconds(100))) << "the camera never settled behind the hero";
    const int gemsBefore = GemsOnTheLineAhead(start);

    Hold("w", 2000);
    ASSERT_TRUE(AtRest());
    const Capture walked = Grab();
    Keep(walked, "walked");
    EXPECT_GT(PixelsApart(start, walked), 20000u) << "the view moved on along the road";
    EXPECT_GT(SandBelow(walked), 20000) << "still on the walkway, not fallen off it";
    EXPECT_FALSE(m_game.WaitExit(0)) << "the session goes on";

    // Turned about, the hero looks back along the line it walked: its gems are gone.
    // Turning runs at 100 degrees a second: most of a half turn at once, then turns
    // left until the walkway shows ahead, and small turns until it lies straight ahead.
    Hold("a", 1500);
    int turnedMs = 1500;  // at most about 230 degrees: never round to the road ahead again
    Capture back;
    ASSERT_TRUE(WaitUntil([&] {
        if (!AtRest())
            return false;
        back = Grab();
        // A turn not seen by the game leaves the walked view: turn again.
        if (PixelsApart(walked, back) < 20000) {
            Hold("a", 1500);
            return false;
        }
        if (LooksAlongTheRoad(back))
            return true;
        const auto [left, right] = WalkwayEdges(back, back.height * 11 / 32);
        const auto [nearLeft, nearRight] = WalkwayEdges(back, back.height * 14 / 32);
        const bool roadAhead = left > 4 && right < back.width - 5 && right - left >= back.width / 8;
        // The road runs off to the side its far middle lies on: turn that way.
        const bool leftwards = !roadAhead || left + right < nearLeft + nearRight;
        const int ms = roadAhead ? 50 : 150;
        if (leftwards && turnedMs + ms > 2300)
            return false;
        turnedMs += leftwards ? ms : -ms;
        Hold(leftwards ? "a" : "d", ms);
        return false;
    }, std::chrono::seconds(60), std::chrono::milliseconds(10))) << "the view never lined up with the road";
    Keep(back, "back");
    const int gemsBehind = GemsOnTheLineAhead(back);
    std::printf("gems on the line ahead: %d at the start, %d looking back\n", gemsBefore, gemsBehind);
    // The hero, once it has a body, stands in both views alike.
    EXPECT_GT(gemsBefore - gemsBehind, 40) << "gems on the line ahead at the start, none on the walked line";
    EXPECT_GT(SandBelow(back), 20000);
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

// The win screen's plate, (0.2, 0.3, 0.6).
bool IsWinPlate(const uint8_t* p)
{
    return std::abs(p[0] - 51) < 14 && std::abs(p[1] - 76) < 14 && std::abs(p[2] - 153) < 14;
}


}  // namespace

TEST_F(RoadWalk, AScriptedRouteWalksTheRoadToTheBalloonAndWins)
{
    Capture start;
    ASSERT_NO_FATAL_FAILURE(StartPlaying(start, "Level02.map"));
    Walk({{"w", kToTheBendMs, "along the straights into the curve's far wall"}});
    ASSERT_TRUE(TurnLeftOntoTheRoad()) << "the road towards +x never lined up";
    // On along +x until the level end asks the hero to leave: the win screen.
    Xdotool("keydown w");
    const bool won = WaitUntil([&] { return Count(Grab(), 0, 0, kWidth, kHeight, IsWinPlate) > 20000; },
                               std::chrono::seconds(45), std::chrono::milliseconds(100));
    Xdotool("keyup w");
    Keep(Grab(), "route_end");
    ASSERT_TRUE(won) << "the win screen never came" << Stderr();

    // The ending: the hero walked into the basket, the camera swinging round, the
    // balloon rising from 1.25 s. The captures are kept to look at.
    std::vector<ClothSeen> seen;
    for (int shot = 0; shot < 10; ++shot) {
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        const Capture c = Grab();
        Keep(c, "balloon_" + std::to_string(shot));
        seen.push_back(Cloth(c));
    }
    const auto first = std::find_if(seen.begin(), seen.end(), [](const ClothSeen& s) { return s.pixels > 300; });
    ASSERT_NE(first, seen.end()) << "the balloon was never in view";
    const bool rose = std::any_of(first + 1, seen.end(), [&](const ClothSeen& s) {
        return (s.pixels > 300 && s.row < first->row - 20.0) || s.pixels < first->pixels / 10;
    });
    for (const ClothSeen& s : seen)
        std::printf("balloon cloth: %d pixels about row %.0f\n", s.pixels, s.row);
    EXPECT_TRUE(rose) << "the balloon went up the view (or out of it above)";

    // Jump on the win screen ends the session in victory with the level's score.
    ASSERT_TRUE(WaitUntil([&] {
        Hold("j", 100);
        return m_game.WaitExit(650).has_value();
    }, std::chrono::seconds(40), std::chrono::milliseconds(50))) << Stderr();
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

// The same road towards the crossroads, then nearly a quarter turn left: along the
// -z wall into the crossroads' branch towards -z, the broken entry. Past its break the hero falls, the death scene takes it and, with
// no points gathered there, the life is lost: the head-up display comes back with one
// life fewer on its heart.
TEST_F(RoadWalk, SteppingOffTheBrokenEntryLosesALife)
{
    Capture start;
    ASSERT_NO_FATAL_FAILURE(StartPlaying(start, "Level02.map"));
    ASSERT_GT(Count(start, 10, 10, 75, 70, IsHeartRed), 300) << "the heart with the lives";
    Walk({{"w", kToTheBendMs, "along the straights into the curve's far wall"}});
    ASSERT_TRUE(TurnLeftOntoTheRoad()) << "the road towards +x never lined up";
    Walk({{"w", kTowardsTheCrossroadsMs, "towards the crossroads"},
          {"a", kQuarterLeftMs, "towards -z and a little +x"},
          {"w", 12000, "along the straight's -z wall into the branch and over the break"}});
    Keep(Grab(), "fallen");
    // The lives' digit on the heart: the same heart, another number.
    Capture after;
    const bool lifeLost = WaitUntil([&] {
        after = Grab();
        return Count(after, 10, 10, 75, 70, IsHeartRed) > 300 && PixelsApart(start, after, 26, 20, 54, 50) > 20;
    }, std::chrono::seconds(70), std::chrono::milliseconds(250));
    Keep(after, "life_lost");
    EXPECT_TRUE(lifeLost) << "the heart never came back with a life fewer" << Stderr();
    EXPECT_FALSE(Ended()) << "a life lost, not the level";
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
}
