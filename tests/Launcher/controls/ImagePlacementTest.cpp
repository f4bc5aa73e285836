/*
 * Checks where PlaceImage puts an image inside an item for the alignments 0 to 3, and what it
 * leaves of the caption's rectangle. The alignment and the presence of a caption together choose
 * the rule. Without a caption the caption rectangle comes back unchanged.
 */
#include "Launcher/controls/ImagePlacement.h"

#include <gtest/gtest.h>

TEST(ImagePlacement, TableOfAlignments)
{
    struct Case {
        const char* what;
        int alignment;
        bool caption;
        QRect image, captionAfter;
    };
    // A 100 × 40 item at the origin (its caption rectangle the same), a 20 × 10 image.
    const Case cases[] = {
        {"0 with caption", 0, true, QRect(3, 15, 20, 10), QRect(23, 0, 77, 40)},
        {"0 alone", 0, false, QRect(40, 15, 20, 10), QRect(0, 0, 100, 40)},
        {"1 with caption", 1, true, QRect(40, 3, 20, 10), QRect(0, 10, 100, 30)},
        {"1 alone", 1, false, QRect(40, 15, 20, 10), QRect(0, 0, 100, 40)},
        {"2 with caption", 2, true, QRect(77, 15, 20, 10), QRect(3, 0, 74, 40)},
        {"2 alone: centred across, at the top", 2, false, QRect(40, 0, 20, 10), QRect(0, 0, 100, 40)},
        {"3 with caption", 3, true, QRect(0, 0, 20, 10), QRect(0, 0, 100, 40)},
        {"3 alone", 3, false, QRect(0, 0, 20, 10), QRect(0, 0, 100, 40)},
    };
    // Beside a caption the image keeps 3 px from the edge. For alignment 2 it starts at 100 − 20 −
    // 3 = 77, and the caption runs from 3 to there, 74 wide. For alignment 1 the image starts at y
    // 3, but the caption gives up only the image's height of 10.
    const QRect item(0, 0, 100, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImagePlacement placed = PlaceImage(c.alignment, c.caption, item, item, QSize(20, 10));
        EXPECT_EQ(placed.image, c.image);
        EXPECT_EQ(placed.caption, c.captionAfter);
    }
}

TEST(ImagePlacement, HalvesTruncateOnOddSizes)
{
    // A 131 × 42 left-column slot with a 120 × 35 image: (131 − 120) / 2 = 5.
    const ImagePlacement placed = PlaceImage(2, false, QRect(0, 0, 131, 42), QRect(0, 0, 131, 42), QSize(120, 35));
    // Nothing is centred downwards here: y stays 0, not (42 − 35) / 2 = 3.
    EXPECT_EQ(placed.image.topLeft(), QPoint(5, 0));
    const ImagePlacement centred = PlaceImage(0, false, QRect(0, 0, 21, 11), QRect(0, 0, 21, 11), QSize(10, 4));
    // (21 − 10) / 2 = 5.5 becomes 5 and (11 − 4) / 2 = 3.5 becomes 3.
    EXPECT_EQ(centred.image.topLeft(), QPoint(5, 3));
}
