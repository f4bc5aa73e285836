// The walkway's reaction overlay as Load lays it out: sixteen icons round the screen's
// centre at radius 200, 22.5 degrees apart, each with a spin of -360 to 359 degrees a
// second and an arrow of the four; each wave's LEDs evenly round radius 150 from the
// top, clockwise, one per hit the wave needs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Glowmarsh/objects/minigames/WalkwayOverlay.h"
#include "Glowmarsh/objects/minigames/WalkwayWaves.h"

TEST(WalkwayOverlay, IconsAndLedRingsAreLaidOutRoundTheCentre)
{
    std::array<int, 6> targets{};
    for (int w = 1; w <= 6; ++w)
        targets[static_cast<size_t>(w - 1)] = WalkwayWaves::TargetOf(w);
    std::srand(9);
    WalkwayOverlay overlay;
    overlay.Lay(targets);
    struct Point {
        int icon;
        float x, y;
    };
    constexpr Point kIcons[] = {{0, 200.0f, 0.0f}, {4, 0.0f, 200.0f}, {8, -200.0f, 0.0f}, {2, 141.42136f, 141.42136f}};
    for (const Point& p : kIcons) {
        SCOPED_TRACE(p.icon);
        EXPECT_NEAR(overlay.IconPoint(p.icon).x, p.x, 1e-3f);
        EXPECT_NEAR(overlay.IconPoint(p.icon).y, p.y, 1e-3f);
    }
    for (int i = 0; i < WalkwayOverlay::kIcons; ++i) {
        EXPECT_GE(overlay.IconSpin(i), -360.0f);
        EXPECT_LE(overlay.IconSpin(i), 359.0f);
        EXPECT_GE(overlay.IconKind(i), 0);
        EXPECT_LE(overlay.IconKind(i), 3);
    }
    struct Led {
        int wave, led;
        float x, y;
    };
    constexpr Led kLeds[] = {
        {1, 0, 0.0f, 150.0f}, {1, 1, 150.0f, 0.0f}, {1, 2, 0.0f, -150.0f}, {1, 3, -150.0f, 0.0f},
        {6, 0, 0.0f, 150.0f}, {6, 4, 150.0f, 0.0f}, {6, 15, -57.40251f, 138.58201f},
    };
    for (const Led& l : kLeds) {
        SCOPED_TRACE(testing::Message() << "wave " << l.wave << " led " << l.led);
        EXPECT_NEAR(overlay.LedPoint(l.wave, l.led).x, l.x, 1e-3f);
        EXPECT_NEAR(overlay.LedPoint(l.wave, l.led).y, l.y, 1e-3f);
    }
}
