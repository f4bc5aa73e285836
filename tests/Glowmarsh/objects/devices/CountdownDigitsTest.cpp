// The countdown display's figures and colours by time, and the digit strip's columns.
#include "Glowmarsh/objects/devices/CountdownDigits.h"

#include <gtest/gtest.h>

// Part seconds are cut off, not rounded: 125000 ms is 125 s, so 02:05, while 59999 ms reads 00:59.
// A negative time reads 00:00, and 6000000 ms, a full 100 minutes, holds at 99:59.
TEST(CountdownDigits, FiguresOfTheTimeLeft)
{
    struct Row {
        int32_t ms;
        CountdownDigits::Digits digits;
    };
    const Row rows[] = {
        {125000, {0, 2, 0, 5}}, {59999, {0, 0, 5, 9}}, {0, {0, 0, 0, 0}},      {-1500, {0, 0, 0, 0}},
        {64000, {0, 1, 0, 4}},  {999, {0, 0, 0, 0}},   {5999000, {9, 9, 5, 9}}, {6000000, {9, 9, 5, 9}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CountdownDigits::Form(row.ms), row.digits) << row.ms;
}

TEST(CountdownDigits, GreenToYellowToRed)
{
    struct Row {
        double elapsed;
        float countdown;
        float r, g;
    };
    // Red climbs through the first half, then green falls: at 16000 of 64000 red is 2 * 0.25 =
    // 0.5, and at 48000 green is 2 * (1 - 0.75) = 0.5. Overrun time and a zero or negative
    // countdown give full red.
    const Row rows[] = {
        {0, 64000, 0.0f, 1.0f},      {16000, 64000, 0.5f, 1.0f}, {32000, 64000, 1.0f, 1.0f},
        {48000, 64000, 1.0f, 0.5f},  {64000, 64000, 1.0f, 0.0f}, {90000, 64000, 1.0f, 0.0f},
        {0, 0, 1.0f, 0.0f},          {10, -5000, 1.0f, 0.0f},
    };
    for (const Row& row : rows) {
        const CountdownDigits::Colour c = CountdownDigits::ColourAt(row.elapsed, row.countdown);
        EXPECT_FLOAT_EQ(c.r, row.r) << row.elapsed << " of " << row.countdown;
        EXPECT_FLOAT_EQ(c.g, row.g) << row.elapsed << " of " << row.countdown;
        EXPECT_FLOAT_EQ(c.b, 0.0f);
    }
}

TEST(CountdownDigits, EachFigureHasItsColumnOfTheStrip)
{
    // Left edges on a scale of 1024, with steps of 100 or 104, so no single stride gives them;
    // figure 1 spans 118 to 182.
    const int32_t starts[] = {18, 118, 222, 322, 426, 530, 630, 734, 834, 938};
    for (int32_t figure = 0; figure < 10; ++figure) {
        EXPECT_FLOAT_EQ(CountdownDigits::CellU0(figure), starts[figure] / 1024.0f);
        EXPECT_FLOAT_EQ(CountdownDigits::CellU1(figure), (starts[figure] + 64) / 1024.0f);
    }
    EXPECT_FLOAT_EQ(CountdownDigits::CellU0(12), CountdownDigits::CellU0(9)) << "clamped";
    EXPECT_FLOAT_EQ(CountdownDigits::CellU0(-1), CountdownDigits::CellU0(0));
}
