#include "Platform/KeyboardScanCodes.h"

#include "support/SdlTestSession.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct KeyCase {
    SDL_Scancode key;
    int scanCode;
};

// A sample across the table: letters, digits, the keys the game's fixed actions
// listen to, and keys whose DirectInput codes are extended (0x80 and up).
constexpr KeyCase kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_W, 0x11},     {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_VOLUMEUP, 0xB0}, {SDL_SCANCODE_VOLUMEDOWN, 0xAE}, {SDL_SCANCODE_LGUI, 0xDB},
};

TEST(KeyboardScanCodes, TableMapsKeysToTheirDirectInputCodes)
{
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        EXPECT_EQ(KeyboardScanCodes::ScanCodeOf(c.key), c.scanCode);
    }
    EXPECT_EQ(KeyboardScanCodes::ScanCodeOf(SDL_SCANCODE_UNKNOWN), -1);
    EXPECT_EQ(KeyboardScanCodes::ScanCodeOf(SDL_SCANCODE_CALCULATOR), -1);
    EXPECT_EQ(KeyboardScanCodes::ScanCodeOf(-5), -1);
    EXPECT_EQ(KeyboardScanCodes::ScanCodeOf(100000), -1);
}

// Two different keys on one scan code would make one key act as another.
TEST(KeyboardScanCodes, DistinctKeysKeepDistinctCodes)
{
    std::set<std::pair<int, int>> allowedTwins = {
        {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},  // the same key on ANSI and ISO boards
        {SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOMUTE},
    };
    for (int a = 0; a < SDL_NUM_SCANCODES; ++a) {
        for (int b = a + 1; b < SDL_NUM_SCANCODES; ++b) {
            const int code = KeyboardScanCodes::ScanCodeOf(a);
            if (code < 0 || code != KeyboardScanCodes::ScanCodeOf(b))
                continue;
            EXPECT_TRUE(allowedTwins.count({a, b})) << SDL_GetScancodeName(static_cast<SDL_Scancode>(a)) << " and "
                                                    << SDL_GetScancodeName(static_cast<SDL_Scancode>(b));
        }
    }
}

TEST(KeyboardScanCodes, FollowsKeyEventsFromTheQueue)
{
    SdlTestSession sdl;
    ASSERT_TRUE(sdl.Ok()) << SDL_GetError();
    KeyboardScanCodes keyboard;
    KeyboardScanCodes::State state;

    SdlTestSession::PushKey(SDL_SCANCODE_F12, true);  // before Start: not seen
    keyboard.Start();
    keyboard.ReadState(state);
    EXPECT_EQ(state[0x58], 0);

    SdlTestSession::PushKey(SDL_SCANCODE_F12, true);
    SdlTestSession::PushKey(SDL_SCANCODE_RSHIFT, true);
    SdlTestSession::PushKey(SDL_SCANCODE_CALCULATOR, true);  // no scan code: ignored
    keyboard.ReadState(state);
    EXPECT_EQ(state[0x58], KeyboardScanCodes::kDown);
    EXPECT_EQ(state[0x36], KeyboardScanCodes::kDown);
    int down = 0;
    for (uint8_t byte : state)
        down += byte != 0;
    EXPECT_EQ(down, 2);

    SdlTestSession::PushKey(SDL_SCANCODE_F12, false);
    keyboard.ReadState(state);
    EXPECT_EQ(state[0x58], 0);
    EXPECT_EQ(state[0x36], KeyboardScanCodes::kDown);

    keyboard.Stop();  // a stopped keyboard reads as all keys up
    keyboard.ReadState(state);
    EXPECT_EQ(state[0x36], 0);
    SdlTestSession::DrainEvents();
}

}  // namespace
