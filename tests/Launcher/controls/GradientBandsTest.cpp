/*
 * Checks how a gradient is cut into bands of one plain colour each. The width decides how many
 * bands there are and how wide they get, and the colours run from the first towards the second in
 * steps of 1/256. All divisions truncate, so the last band takes up the pixels left over.
 */
#include "Launcher/controls/GradientBands.h"

#include <gtest/gtest.h>

TEST(GradientBands, BandCountAndWidthsFollowTheLabelWidth)
{
    const auto narrow = MakeGradientBands(0, 50, {255, 255, 255}, {191, 191, 191});
    ASSERT_EQ(narrow.size(), 50u);
    for (size_t i = 0; i < narrow.size(); ++i)
        EXPECT_EQ(narrow[i].right - narrow[i].left, 1) << i;

    // 277 px over 100 bands give 2 px each; the first 99 take 198, which leaves 79 for the last.
    const auto wide = MakeGradientBands(10, 287, {255, 255, 255}, {191, 191, 191});
    ASSERT_EQ(wide.size(), 100u);
    for (size_t i = 0; i < 99; ++i) {
        EXPECT_EQ(wide[i].left, 10 + 2 * static_cast<int>(i));
        EXPECT_EQ(wide[i].right - wide[i].left, 2);
    }
    EXPECT_EQ(wide[99].left, 10 + 198);  // the last band reaches the right edge
    EXPECT_EQ(wide[99].right, 287);
}

TEST(GradientBands, WhiteToGreyStepsInFixedPoint)
{
    const auto bands = MakeGradientBands(0, 277, {255, 255, 255}, {191, 191, 191});
    ASSERT_EQ(bands.size(), 100u);
    for (size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(i);
        // 65280 is 255 × 256, and the step is (255 − 191) × 256 / 100 = 163. Band 99 is at 65280 −
        // 16137 = 49143, which gives 191.
        const int expected = (65280 - 163 * static_cast<int>(i)) / 256;  // acc starts at 65280, falls by 163
        EXPECT_EQ(bands[i].color, (RgbColor{uint8_t(expected), uint8_t(expected), uint8_t(expected)}));
    }
    EXPECT_EQ(bands.front().color.red, 255);
    EXPECT_EQ(bands.back().color.red, 191);
}

TEST(GradientBands, RisingChannelsAndEmptyLabels)
{
    const auto bands = MakeGradientBands(0, 4, {0, 100, 200}, {255, 100, 0}, 100);
    ASSERT_EQ(bands.size(), 4u);
    // Red is 16320 / 256 = 63.75, cut to 63; blue is (51200 − 12800) / 256 = 150.
    EXPECT_EQ(bands[1].color, (RgbColor{63, 100, 150}));  // steps (255×256)/4 = 16320, 0, −12800
    EXPECT_TRUE(MakeGradientBands(5, 5, {}, {}).empty());
    EXPECT_TRUE(MakeGradientBands(9, 5, {}, {}).empty());
}
