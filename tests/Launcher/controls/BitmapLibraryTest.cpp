#include "Launcher/controls/BitmapLibrary.h"

#include "BuildPaths.h"
#include "Launcher/LauncherBitmaps.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

TEST(LauncherBitmaps, TableHoldsEachIdOnceWithItsSize)
{
    std::set<uint16_t> ids;
    int flags = 0;
    for (const BitmapResource& row : LauncherBitmaps()) {
        SCOPED_TRACE(row.id);
        // The second member is false when the set already holds the id, so a duplicate row fails
        // here.
        EXPECT_TRUE(ids.insert(row.id).second);
        EXPECT_GT(row.width, 0);
        EXPECT_GT(row.height, 0);
        // Flags are counted by their size alone. The range 306 to 570 spans 265 numbers, so 245
        // flags leave 20 gaps.
        if (row.width == 22 && row.height == 21)
            ++flags;
    }
    EXPECT_EQ(flags, 245);  // 306-570 less the ids that do not exist
    struct Case { uint16_t id; int w, h; };
    const Case fixed[] = {{224, 131, 42}, {210, 131, 39}, {226, 122, 128}, {229, 341, 358}, {263, 198, 28},
                          {577, 198, 28}, {237, 112, 22}, {584, 112, 22}, {592, 16, 16}, {595, 16, 16},
                          {476, 22, 21}};
    for (const Case& c : fixed) {
        SCOPED_TRACE(c.id);
        const auto row = FindLauncherBitmap(c.id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->width, c.w);
        EXPECT_EQ(row->height, c.h);
    }
    // The first nine are gaps inside the flag range; 0 and 9999 lie outside it.
    for (uint16_t absent : {388, 435, 477, 507, 519, 525, 531, 566, 568, 0, 9999})
        EXPECT_FALSE(FindLauncherBitmap(absent)) << absent;
}

TEST(LauncherBitmaps, EveryIdHasItsPictureInTheInstallationFolder)
{
    BitmapLibrary library(GLOWMARSH_INSTALL_DIR);
    testing::internal::CaptureStderr();
    for (const BitmapResource& row : LauncherBitmaps()) {
        SCOPED_TRACE(row.id);
        const QImage image = library.Load(row.id);
        EXPECT_FALSE(library.IsMissing(row.id));
        EXPECT_EQ(image.size(), QSize(row.width, row.height));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The plain flag is one colour all over.
    const QImage plain = library.Load(476);
    EXPECT_EQ(plain.pixel(0, 0), qRgb(252, 252, 252));
    EXPECT_EQ(plain.pixel(21, 20), qRgb(252, 252, 252));
}

TEST(BitmapLibrary, MissingFilesGiveAStandInAndOneLineEach)
{
    TempFolder empty;
    BitmapLibrary library(empty.Path().string());
    testing::internal::CaptureStderr();
    const QImage first = library.Load(224);
    // Each id is loaded twice, to show that the second failure is not told again: four loads, but
    // two lines.
    const QImage again = library.Load(224);
    const QImage unknown = library.Load(9999);
    library.Load(9999);
    const std::string told = testing::internal::GetCapturedStderr();

    EXPECT_EQ(first.size(), QSize(131, 42));  // the row's size, so layouts hold
    EXPECT_EQ(again.size(), QSize(131, 42));
    EXPECT_NE(first.pixel(60, 10), qRgb(0, 0, 0));  // never the key colour
    EXPECT_TRUE(unknown.isNull());
    EXPECT_TRUE(library.IsMissing(224));
    // One line per id, naming it.
    EXPECT_NE(told.find("bitmap 224 "), std::string::npos);
    EXPECT_NE(told.find("bitmap 9999 "), std::string::npos);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 2);
}

TEST(BitmapLibrary, UnreadableFileCountsAsMissing)
{
    TempFolder folder;
    // The file exists where the library looks for id 592, but its content does not decode as an
    // image.
    folder.Write("Resources/Launcher/592.png", "not a picture");
    BitmapLibrary library(folder.Path().string());
    testing::internal::CaptureStderr();
    const QImage image = library.Load(592);
    // Ends the capture; the text itself is not checked here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_TRUE(library.IsMissing(592));
}
