// The real game on the third demo level, played with keys sent by xdotool: seen from
// the side camera, the hero stands upright on the road, leans with the ramp while it
// walks up it and back down it, and then walks on over the ramp, down the decline and
// straight across the open cave to the balloon, whose exit tells it the caged Wumpet
// is still to be freed.
#include "e2e/HudProbe.h"
#include "e2e/PlayedLevel.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The hero's orange body, drawn unlit: green half of red, hardly any blue (its red
// crest, the sand, the wooden plank, the rocks and the yellow and red gems are off
// that line).
bool IsHeroBody(const uint8_t* p)
{
    const int r = p[0], g = p[1], b = p[2];
    return r > 120 && g * 100 > r * 42 && g * 100 < r * 58 && b * 100 < r * 20;
}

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
            if (IsHeroBody(c.At(x, y))) {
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

// The lives' digit, white on the head-up display's heart: the pixels white in one
// capture and not in the other. The heart beats (its size changes), the digit stands.
int LivesDigitApart(const Capture& before, const Capture& after)
{
    const auto white = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    int apart = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 75; ++x)
            apart += white(before.At(x, y)) != white(after.At(x, y)) ? 1 : 0;
    return apart;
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

class SunkenStepsWalk : public PlayedLevel {
protected:
    void SetUp() override
    {
        m_capturePrefix = "sunken_steps_";
        PlayedLevel::SetUp();
    }

    // Taps of the Cam key until the side camera shows the hero (a tap shorter than the
    // key's 200 ms repeat, which would turn it back), then the camera-adjust key with
    // Forward until the side camera has come in close.
    bool SideCameraClose()
    {
        if (!WaitUntil([&] {
                Hold("i", 100);
                AtRest();
                return HeroLean(Grab()).FromTheSide();
            }, std::chrono::seconds(30), std::chrono::milliseconds(200)))
            return false;
        return WaitUntil([&] {
            Xdotool("keydown ctrl keydown w");
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            Xdotool("keyup w keyup ctrl");
            AtRest();
            const Lean close = HeroLean(Grab());
            return close.FromTheSide() && close.pixels >= kCloseBody;
        }, std::chrono::seconds(40), std::chrono::milliseconds(100));
    }

    // A step of `ms` with `key` held (none: standing), then the view at rest and the
    // hero's lean in it:
    // the middle of three looks, so that a gem spinning past the hero does not decide.
    Lean StepAndLook(const char* key, int ms, Capture& view)
    {
        if (key)
            Hold(key, ms);
        AtRest();
        std::vector<std::pair<Lean, Capture>> looks;
        for (int look = 0; look < 3; ++look) {
            if (look > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            Capture c = Grab();
            looks.emplace_back(HeroLean(c), std::move(c));
        }
        std::sort(looks.begin(), looks.end(),
                  [](const auto& a, const auto& b) { return a.first.degrees < b.first.degrees; });
        view = std::move(looks[1].second);
        return looks[1].first;
    }
};

}  // namespace

TEST_F(SunkenStepsWalk, TheHeroLeansWithTheRampUpAndDownAndCrossesTheCaveToTheBalloon)
{
    Capture start;
    ASSERT_NO_FATAL_FAILURE(StartPlaying(start, "Level03.map"));
    ASSERT_TRUE(SideCameraClose()) << "the side camera never came in close" << Stderr();
    Capture view;
    const Lean flat = StepAndLook(nullptr, 0, view);
    const Capture flatView = view;
    Keep(view, "flat");
    std::printf("on the first straight: %d body pixels leaning %.1f degrees\n", flat.pixels, flat.degrees);
    ASSERT_GE(flat.pixels, kBodySeen);
    EXPECT_LT(std::fabs(flat.degrees), kUpright) << "upright on the flat road";

    // Up the road in steps, its heading never turned (the plank has no rails), until
    // the hero leans: the ramp. One more step up, and it still leans the same way.
    Lean up;
    ASSERT_TRUE(WaitUntil([&] {
        up = StepAndLook("w", 700, view);
        return up.pixels >= kBodySeen && std::fabs(up.degrees - flat.degrees) > kLeaning;
    }, std::chrono::seconds(90), std::chrono::milliseconds(10))) << "the hero never leant" << Stderr();
    Keep(view, "ramp_up");
    const Lean higher = StepAndLook("w", 1500, view);
    Keep(view, "ramp_higher");
    std::printf("on the ramp: %.1f, higher up %.1f degrees\n", up.degrees, higher.degrees);
    EXPECT_GT((higher.degrees - flat.degrees) * (up.degrees - flat.degrees), kLeaning * kLeaning)
        << "leaning the same way higher up the ramp";

    // Back down in short steps: leaning the same way on the ramp, upright again at its
    // foot.
    int leaningDown = 0;
    Lean down;
    ASSERT_TRUE(WaitUntil([&] {
        down = StepAndLook("s", 300, view);
        if ((down.degrees - flat.degrees) * (up.degrees - flat.degrees) > kLeaning * kLeaning && leaningDown++ == 0)
            Keep(view, "ramp_down");
        return down.pixels >= kBodySeen && std::fabs(down.degrees - flat.degrees) < kUpright;
    }, std::chrono::seconds(90), std::chrono::milliseconds(10))) << "the hero never stood upright again";
    Keep(view, "ramp_foot");
    EXPECT_GT(leaningDown, 0) << "leaning on the way down";

    // On along the road, up the ramp, down the decline and across the cave on the
    // road's line into the far funnel and on to the level end, whose exit zone asks for
    // the Wumpet still in its cage.
    Xdotool("keydown w");
    int shot = 0;
    auto lastShot = std::chrono::steady_clock::now();
    const bool atTheEnd = WaitUntil([&] {
        if (std::chrono::steady_clock::now() - lastShot > std::chrono::seconds(3)) {
            Keep(Grab(), "across_" + std::to_string(shot++));
            lastShot = std::chrono::steady_clock::now();
        }
        return HudProbe::MessageBarShown(HudProbe::Live(m_x11, m_window));
    }, std::chrono::seconds(90), std::chrono::milliseconds(100));
    Xdotool("keyup w");
    const Capture end = Grab();
    Keep(end, "end");
    ASSERT_TRUE(atTheEnd) << "the level end's message never came" << Stderr();
    EXPECT_GT(HudProbe::MessageWidth(HudProbe::Live(m_x11, m_window)), 200) << "the exit's word on the missing Wumpet";
    EXPECT_LT(LivesDigitApart(flatView, end), 10) << "no life lost on the way";
    EXPECT_FALSE(Ended());
}
