#include "BuildPaths.h"
#include "support/ChildProcess.h"
#include "support/HangBound.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

// The gallery program draws every control in every state and the five notices into one
// picture, kept by the test run in <build>/screenshots/launcher_gallery.png for a person
// to look at.
TEST(LauncherGallery, ProgramLeavesItsScreenshot)
{
    const std::filesystem::path folder = GLOWMARSH_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const std::filesystem::path shot = folder / "launcher_gallery.png";
    std::filesystem::remove(shot);

    // The program is checked for its picture. Its leaks are not checked: now and then Qt
    // leaves one object of its own at exit (152 bytes, allocated inside libQt6Core, seen
    // once in a whole run), which the leak checker would report as the program failing. The
    // controls it draws are checked for leaks by their own tests, in the test program.
    ChildProcess gallery;
    ASSERT_TRUE(gallery.Start(LAUNCHER_GALLERY, GLOWMARSH_INSTALL_DIR,
                              {{"QT_QPA_PLATFORM", "offscreen"},
                               {"LAUNCHER_GALLERY_SCREENSHOT", shot.string()},
                               {"ASAN_OPTIONS", "detect_leaks=0"}}));
    const std::optional<int> status = gallery.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);

    const QImage picture(QString::fromStdString(shot.string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 860);
    // The panel's first bitmap button at rest shows the generated "New Game" idle picture
    // (not the grey stand-in of a missing file).
    const QRgb idle = picture.pixel(10 + 65, 28 + 21);
    EXPECT_NE(idle, qRgb(160, 160, 160));
    EXPECT_NE(idle, qRgb(212, 208, 200));
    // The notices lie beneath the panel: the first one's gradient starts white.
    EXPECT_EQ(picture.pixel(10 + 4, 640 + 10 + 60), qRgb(255, 255, 255));
}
