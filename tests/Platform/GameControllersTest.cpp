/*
 * Checks how raw SDL joystick input becomes the launcher's readings. The two conversions, axis
 * scaling and hat to direction, are called directly with tables of values and need no SDL session.
 * The fixture's tests attach virtual pads to a session of their own, open them through
 * GameControllers and compare the list, the selection and the readings with what was set on the
 * pads.
 */
#include "Platform/GameControllers.h"

#include "support/SdlTestSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AxisCase {
    const char* what;
    int16_t raw;
    int32_t expected;
};

// Dead zone 25 %, saturation 80 %, linear in between, on either side of the centre.
constexpr AxisCase kAxes[] = {
    {"centre", 0, 0},
    {"inside the dead zone", 8000, 0},
    {"at the dead zone's edge", -8192, 0},
    {"half way between dead zone and saturation", 17203, 5000},
    {"half way, negative", -17204, -5000},
    {"at saturation", 26214, 10000},
    {"beyond saturation", 30000, 10000},
    {"full right", 32767, 10000},
    {"full left", -32768, -10000},
};

TEST(GameControllers, AxesTakeDeadZoneAndSaturation)
{
    for (const AxisCase& c : kAxes) {
        SCOPED_TRACE(c.what);
        // The tolerance of 2 leaves room for rounding: 17203 lies 9011 steps past the dead zone's
        // edge at 8192, of about 18022 up to saturation, which gives 4999.9 rather than exactly
        // 5000.
        EXPECT_NEAR(GameControllers::ScaleAxis(c.raw), c.expected, 2);
    }
}

TEST(GameControllers, HatDirectionsInHundredthsOfADegree)
{
    // Angles run clockwise from up. Opposite bits set together name no direction, so they must
    // read as centred.
    const std::pair<uint8_t, uint32_t> cases[] = {
        {SDL_HAT_CENTERED, ControllerReading::kPovCentred},
        {SDL_HAT_UP, 0},
        {SDL_HAT_RIGHTUP, 4500},
        {SDL_HAT_RIGHT, 9000},
        {SDL_HAT_RIGHTDOWN, 13500},
        {SDL_HAT_DOWN, 18000},
        {SDL_HAT_LEFTDOWN, 22500},
        {SDL_HAT_LEFT, 27000},
        {SDL_HAT_LEFTUP, 31500},
        {SDL_HAT_UP | SDL_HAT_DOWN, ControllerReading::kPovCentred},
    };
    for (const auto& [hat, pov] : cases) {
        SCOPED_TRACE(static_cast<int>(hat));
        EXPECT_EQ(GameControllers::PovOfHat(hat), pov);
    }
}

class GameControllersVirtual : public ::testing::Test {
protected:
    // A fatal failure here keeps the test's body from running without SDL.
    void SetUp() override { ASSERT_TRUE(m_sdl.Ok()) << SDL_GetError(); }
    SdlTestSession m_sdl;
};

TEST_F(GameControllersVirtual, NoControllerMeansNothingToRead)
{
    GameControllers controllers;
    EXPECT_EQ(controllers.Open(0), 0);
    ControllerReading reading;
    EXPECT_FALSE(controllers.Read(reading));
    EXPECT_EQ(controllers.Name(0), "");
}

TEST_F(GameControllersVirtual, ReadsTheSelectedControllersAxesButtonsAndHat)
{
    ASSERT_GE(SdlTestSession::AttachPad("Pad One"), 0) << SDL_GetError();
    const int second = SdlTestSession::AttachPad("Pad Two");
    ASSERT_GE(second, 0);
    // The virtual setters need an open joystick. SDL counts the opens of one device, so this
    // handle and the one GameControllers opens share the same state.
    SDL_Joystick* pad = SDL_JoystickOpen(second);
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualAxis(pad, 0, 32767);
    SDL_JoystickSetVirtualAxis(pad, 1, -4000);  // inside the dead zone
    SDL_JoystickSetVirtualAxis(pad, 4, -32768);
    SDL_JoystickSetVirtualButton(pad, 11, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHT);

    GameControllers controllers;
    // The argument is an index from 0, the result the number of controllers listed.
    ASSERT_EQ(controllers.Open(1), 2);
    EXPECT_EQ(controllers.Name(0), "Pad One");
    EXPECT_EQ(controllers.Name(1), "Pad Two");
    EXPECT_EQ(controllers.Selected(), 1);

    ControllerReading reading;
    ASSERT_TRUE(controllers.Read(reading));
    EXPECT_EQ(reading.axes[0], 10000);
    EXPECT_EQ(reading.axes[1], 0);
    EXPECT_EQ(reading.axes[4], -10000);
    EXPECT_TRUE(reading.buttons[11]);
    EXPECT_FALSE(reading.buttons[0]);
    EXPECT_FALSE(reading.buttons[12]);
    EXPECT_EQ(reading.pov, 9000u);

    // The same reading is filled again, so the 9000 from before must be overwritten.
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_CENTERED);
    ASSERT_TRUE(controllers.Read(reading));
    EXPECT_EQ(reading.pov, ControllerReading::kPovCentred);
    SDL_JoystickClose(pad);
}

TEST_F(GameControllersVirtual, ListsAtMostTenAndFallsBackToTheFirst)
{
    // One pad more than the list holds.
    for (int i = 0; i < 11; ++i)
        ASSERT_GE(SdlTestSession::AttachPad(("Pad " + std::to_string(i)).c_str()), 0) << SDL_GetError();
    GameControllers controllers;
    EXPECT_EQ(controllers.Open(57), 10);
    EXPECT_EQ(controllers.Selected(), 0);
    EXPECT_EQ(controllers.Name(9), "Pad 9");
    // Index 10 is the eleventh pad, attached but not listed.
    EXPECT_EQ(controllers.Name(10), "");
    EXPECT_EQ(controllers.Name(-1), "");
}

}  // namespace
