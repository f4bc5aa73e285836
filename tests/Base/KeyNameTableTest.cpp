/*
 * Checks the table that turns key names into scan codes. One test collects the codes that
 * KeyboardScanCodes can produce and holds each table entry against them, also refusing repeated
 * names and codes; the other looks names up, known and unknown.
 */
#include "Base/KeyNameTable.h"

#include "Platform/KeyboardScanCodes.h"
#include "Base/AsciiCase.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every name the launcher can store must reach a key the keyboard can actually
// report, or a binding the player chose would never fire.
TEST(KeyNameTable, EveryNameIsAKeyTheKeyboardReports)
{
    std::set<int> reachable;
    // A negative result means that the SDL number has no scan code, so it adds nothing to the set.
    for (int sdl = 0; sdl < 512; ++sdl)
        if (const int code = KeyboardScanCodes::ScanCodeOf(sdl); code >= 0)
            reachable.insert(code);

    std::set<std::string> names;
    std::set<int> codes;
    for (const KeyNameTable::Entry& entry : KeyNameTable::All()) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(reachable.count(entry.scanCode));
        EXPECT_TRUE(names.insert(entry.name).second) << "name twice";
        EXPECT_TRUE(codes.insert(entry.scanCode).second) << "two names for one key";
    }
    EXPECT_EQ(names.size(), 106u);
}

TEST(KeyNameTable, NamesIgnoreCaseAndUnknownNamesGiveNothing)
{
    struct Case {
        const char* name;
        int code;  // -1: unknown
    };
    // The match ignores case but is otherwise whole: "Space" is found, while "SPACE " with its
    // trailing blank is not.
    const Case cases[] = {
        {"W", 0x11}, {"w", 0x11},        {"Space", 0x39}, {"numpent", 0x9C}, {"F15", 0x66}, {"\\", 0x2B},
        {"M", 0x32}, {"PAUSE", 0xC5},    {"SYSRQ", 0xB7}, {"Q1", -1},        {"", -1},      {"SPACE ", -1},
        {"F16", -1}, {"NUMPAD1", -1},    {"Button_01", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto code = KeyNameTable::ScanCodeOf(c.name);
        if (c.code < 0)
            EXPECT_FALSE(code.has_value());
        else
            EXPECT_EQ(code.value_or(-1), c.code);
    }
}

}  // namespace
