// The window's choices that need no display: which video drivers count as a display
// nobody sees, and which swap interval the environment asks for.
#include "Platform/GameWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(GameWindow, HiddenDriversCountOnlyWhenAskedForByName)
{
    struct Case {
        const char* driver;
        const char* asked;  // SDL_VIDEODRIVER, "" when unset
        bool refused;
    };
    const Case cases[] = {
        {"x11", "", false},
        {"wayland", "", false},
        {"KMSDRM", "", false},
        {"offscreen", "", true},  // the fallback with no DISPLAY
        {"dummy", "", true},
        {"evdev", "", true},
        {"offscreen", "offscreen", false},  // a test asks for it
        {"offscreen", "OffScreen", false},
        {"offscreen", "x11, offscreen", false},
        {"dummy", "x11,wayland", true},
        {"offscreen", "dummy", true},
        {"offscreen", "offscreen2", true},
        {"x11", "offscreen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + " asked \"" + c.asked + "\"");
        EXPECT_EQ(GameWindow::IsUnaskedHiddenDriver(c.driver, c.asked), c.refused);
    }
}

TEST(GameWindow, SwapIntervalIsOneUnlessTheEnvironmentSaysZero)
{
    EXPECT_EQ(GameWindow::WantedSwapInterval(nullptr), 1);
    EXPECT_EQ(GameWindow::WantedSwapInterval("0"), 0);
    for (const char* other : {"", "1", "2", "00", " 0", "off", "-1"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(GameWindow::WantedSwapInterval(other), 1);
    }
}

}  // namespace
