/*
 * Checks the text format that InputScript reads: lines that press or release a named key on a
 * frame, or hold it over a range of frames. Parse gives a script or fills in an error with a line
 * number and message, and KeysAt then answers for any frame which scan codes are down. Load does
 * the same from a file and puts the path and line in front of the message.
 */
#include "torvStatic/Input/InputScript.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kW = 0x11, kJ = 0x24, kLeftCtrl = 0x1D;

// The scan codes down on a frame.
std::vector<int> KeysDown(const InputScript& script, uint32_t frame)
{
    // KeysAt has to settle every entry: one that is not kDown must be exactly 0. The scan runs
    // upwards, so expected lists go by rising scan code, kW before kLeftCtrl.
    KeyboardScanCodes::State keys;
    script.KeysAt(frame, keys);
    std::vector<int> down;
    for (int code = 0; code < KeyboardScanCodes::kKeyCount; ++code)
        if (keys[static_cast<size_t>(code)] == KeyboardScanCodes::kDown)
            down.push_back(code);
        else
            EXPECT_EQ(keys[static_cast<size_t>(code)], 0) << "scan code " << code;
    return down;
}

struct FrameKeys {
    uint32_t frame;
    std::vector<int> down;
};

struct GoodScript {
    const char* what;
    const char* text;
    std::vector<FrameKeys> frames;
};

TEST(InputScript, GivesEachFrameTheKeysItsLinesSay)
{
    // An "up" takes effect on its own frame, so "10 W down" with "20 W up" holds W on 10 to 19. A
    // range includes its last frame: 5-7 is still down on 7 and up on 8.
    const GoodScript cases[] = {
        {"a key held from one frame to another", "10 W down\n20 W up\n",
         {{0, {}}, {9, {}}, {10, {kW}}, {19, {kW}}, {20, {}}}},
        {"a range, both ends included", "5-7 J\n", {{4, {}}, {5, {kJ}}, {7, {kJ}}, {8, {}}}},
        {"keys overlapping, names in any case, comments and blank lines", 
         "# the camera in close\n\n3 lctrl down   # held\r\n4-6 w\n8 LCtrl up\n",
         {{3, {kLeftCtrl}}, {4, {kW, kLeftCtrl}}, {6, {kW, kLeftCtrl}}, {7, {kLeftCtrl}}, {8, {}}}},
        {"lines out of frame order", "30 W up\n10 W down\n", {{10, {kW}}, {29, {kW}}, {30, {}}}},
        {"on one frame the lines act in the order written", "4 F12 down\n4 F12 up\n9 W down\n9 W up\n9 W down\n10 W up\n",
         {{4, {}}, {9, {kW}}, {10, {}}}},
        {"frame 0 is the first frame", "0-0 J\n", {{0, {kJ}}, {1, {}}}},
    };
    for (const GoodScript& c : cases) {
        SCOPED_TRACE(c.what);
        InputScript::Error error;
        const auto script = InputScript::Parse(c.text, error);
        ASSERT_TRUE(script) << error.line << ": " << error.message;
        for (const FrameKeys& frame : c.frames)
            EXPECT_EQ(KeysDown(*script, frame.frame), frame.down) << "frame " << frame.frame;
    }
}

TEST(InputScript, FramesPastTheEndKeepEveryKeyUp)
{
    InputScript::Error error;
    // W has no "up" line, so it is still down on frame 8, the last one named, and must be let go
    // from 9 on. UINT32_MAX checks that the largest frame number is handled too.
    const auto script = InputScript::Parse("2 W down\n5-8 J\n", error);
    ASSERT_TRUE(script) << error.message;
    EXPECT_EQ(script->LastFrame(), 8u);
    EXPECT_EQ(KeysDown(*script, 8), (std::vector<int>{kW, kJ}));
    for (const uint32_t frame : {9u, 10u, 100000u, UINT32_MAX})
        EXPECT_TRUE(KeysDown(*script, frame).empty()) << "frame " << frame << ": W was never let go";
}

struct BadScript {
    const char* text;
    int line;
    const char* says;
};

TEST(InputScript, RefusesALineItCannotReadWithItsNumber)
{
    const BadScript cases[] = {
        {"", 0, "names no key"},
        {"# only a comment\n\n", 0, "names no key"},
        {"1 W down\n2 PLUNGER down\n", 2, "unknown key name 'PLUNGER'"},
        {"1 W sideways\n", 1, "down or up"},
        {"-3 W down\n", 1, "bad frame number '-3'"},
        {"x W down\n", 1, "bad frame number"},
        {"12x W down\n", 1, "bad frame number"},
        {"99999999999 W down\n", 1, "bad frame number"},
        {"\n\n7-3 W\n", 3, "ends before it starts"},
        {"4-x W\n", 1, "bad frame range"},
        {"4 W\n", 1, "missing"},
        {"W\n", 1, "expected"},
        {"1 W down now\n", 1, "expected"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript::Error error;
        EXPECT_FALSE(InputScript::Parse(c.text, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    }
}

TEST(InputScript, LoadNamesTheFileAndLineOfAFault)
{
    TempFolder folder;
    folder.Write("walk.txt", "0-9 W\n10 J dwon\n");
    std::string error;
    EXPECT_FALSE(InputScript::Load((folder / "walk.txt").string(), error));
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with the path and ":2: ".
    EXPECT_EQ(error.rfind((folder / "walk.txt").string() + ":2: ", 0), 0u) << error;

    EXPECT_FALSE(InputScript::Load((folder / "absent.txt").string(), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;

    folder.Write("good.txt", "0-9 W\n");
    EXPECT_TRUE(InputScript::Load((folder / "good.txt").string(), error));
}

}  // namespace
