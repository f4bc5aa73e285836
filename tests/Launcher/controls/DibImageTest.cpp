/*
 * Checks a bitmap held in memory: the length of its rows, its palette, the sizes it refuses and
 * its copies. Allocate comes first for the images under test, because it sets the size and depth
 * that Row and the palette calls go by. A copy gets its size, palette and pixels from CopyFrom
 * instead.
 */
#include "Launcher/controls/DibImage.h"

#include <gtest/gtest.h>

TEST(DibImage, RowBytesAndPaletteFollowTheBitCount)
{
    struct Case { int width; uint16_t bits; int rowBytes; int palette; };
    // Rows are padded to whole groups of four bytes, (width × bits + 31) / 32 × 4: 33 px at 1 bit
    // give 64 / 32 = 2 groups, 8 bytes, and 3 px at 24 bits give 103 / 32 = 3 groups, 12 bytes.
    // The palette has 2 to the power of bits entries up to 8 bits, and none above.
    const Case cases[] = {
        {1, 1, 4, 2}, {33, 1, 8, 2}, {7, 4, 4, 16}, {9, 4, 8, 16}, {60, 8, 60, 256}, {61, 8, 64, 256},
        {3, 24, 12, 0}, {5, 16, 12, 0}, {2, 32, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.bits << " bits");
        DibImage image;
        ASSERT_TRUE(image.Allocate(c.width, 3, c.bits));
        EXPECT_EQ(image.RowBytes(), c.rowBytes);
        EXPECT_EQ(image.PaletteEntries(), c.palette);
        EXPECT_NE(image.Row(2), nullptr);
        // With a height of 3 the rows are 0 to 2; the first index past them gives null.
        EXPECT_EQ(image.Row(3), nullptr);
    }
}

TEST(DibImage, RefusesSizesAndDepthsItCannotHold)
{
    struct Case { int w, h; uint16_t bits; };
    const Case cases[] = {{0, 5, 8}, {5, -1, 8}, {DibImage::kMaxSide + 1, 1, 8}, {4, 4, 7}, {4, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "x" << c.bits);
        DibImage image;
        // The image gets a valid picture first, so that the checks below show a refused Allocate
        // emptying it.
        image.Allocate(2, 2, 8);
        EXPECT_FALSE(image.Allocate(c.w, c.h, c.bits));
        EXPECT_TRUE(image.IsEmpty());  // the old picture is gone too
        EXPECT_EQ(image.Pixels(), nullptr);
        EXPECT_EQ(image.Width(), 0);
    }
}

TEST(DibImage, PaletteSettersKeepToTheirEntries)
{
    DibImage image;
    ASSERT_TRUE(image.Allocate(4, 4, 4));  // 16 entries
    image.SetPaletteColor(3, {1, 2, 3});
    image.SetPaletteColor(0x103, {9, 9, 9});  // index & 0xFF is 3
    EXPECT_EQ(image.PaletteColor(3), (RgbColor{9, 9, 9}));
    image.SetPaletteColor(20, {5, 5, 5});  // no such entry: nothing
    EXPECT_EQ(image.PaletteColor(20), RgbColor{});

    image.SetPaletteColor(1, {200, 100, 0});
    image.TintPalette({0, 0, 250}, 150);  // counts as 100
    EXPECT_EQ(image.PaletteColor(1), (RgbColor{0, 0, 250}));
    // Set after the first tint, so that the second one starts from known values.
    image.SetPaletteColor(2, {200, 100, 0});
    image.TintPalette({100, 200, 50}, 25);
    // Green is (200×25 + 100×75)/100 = 125, and blue is (50×25 + 0)/100 = 12.5, cut to 12.
    EXPECT_EQ(image.PaletteColor(2), (RgbColor{175, 125, 12}));  // (100×25 + 200×75)/100 …

    DibImage trueColour;
    ASSERT_TRUE(trueColour.Allocate(2, 2, 24));
    trueColour.TintPalette({1, 1, 1}, 50);  // no palette: nothing to do
    EXPECT_EQ(trueColour.PaletteEntries(), 0);
}

TEST(DibImage, CopyTakesHeaderPaletteAndPixels)
{
    DibImage source;
    ASSERT_TRUE(source.Allocate(5, 2, 8));
    source.SetPaletteColor(7, {7, 8, 9});
    // The last of the five pixels; the row's remaining three bytes are padding.
    source.Row(1)[4] = 77;
    DibImage copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.Width(), 5);
    EXPECT_EQ(copy.RowBytes(), 8);
    EXPECT_EQ(copy.PaletteColor(7), (RgbColor{7, 8, 9}));
    EXPECT_EQ(copy.Row(1)[4], 77);
    copy.Row(1)[4] = 1;
    EXPECT_EQ(source.Row(1)[4], 77);  // its own pixels
}
