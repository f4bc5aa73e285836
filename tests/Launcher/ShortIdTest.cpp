/*
 * Checks how a GUID becomes an eight-character record id, and how ids are drawn until one is free.
 * Scripted GUIDs make the draws predictable; the last test uses the system's own source.
 */
#include "Launcher/ShortId.h"

#include "ScriptedGuids.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string Text(const RecordId& id)
{
    return std::string(id.begin(), id.end());
}

TEST(ShortId, TakesTheLastEightBytesOfTheGuidModThirtySix)
{
    // 0xAA would give Q (170 mod 36 = 26), so a leading byte used by mistake would show. Of the
    // rest, 255 gives 3 and 100 gives 28, which is S.
    Guid guid{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0, 35, 36, 255, 10, 71, 72, 100};
    EXPECT_EQ(Text(ShortIdFromGuid(guid)), "0Z03AZ0S");
}

TEST(ShortId, EveryByteGivesADigitOrACapital)
{
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // An int counter, as a uint8_t would wrap at 255 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        const RecordId id = ShortIdFromGuid(ScriptedGuids::Filled(static_cast<uint8_t>(b)));
        for (uint8_t c : id)
            ASSERT_EQ(c, alphabet[b % 36]) << "byte " << b;
    }
}

TEST(ShortId, AnIdAlreadyTakenIsDrawnAgain)
{
    ScriptedGuids guids{ScriptedGuids::Filled(1), ScriptedGuids::Filled(37), ScriptedGuids::Filled(2)};
    const RecordId taken = ShortIdFromGuid(ScriptedGuids::Filled(1));  // 37 gives the same id
    const auto id = MakeShortId(guids, [&taken](const RecordId& candidate) { return candidate == taken; });
    ASSERT_TRUE(id);
    EXPECT_EQ(Text(*id), "22222222");
    // Fills 1 and 37 both give 11111111 and are refused; the third draw is free.
    EXPECT_EQ(guids.Drawn(), 3);
}

TEST(ShortId, NoIdWhenTheSourceFails)
{
    ScriptedGuids empty;
    EXPECT_FALSE(MakeShortId(empty));
    ScriptedGuids onlyTaken{ScriptedGuids::Filled(5)};
    // Every id is refused here, so only the source running dry after one GUID ends the search.
    EXPECT_FALSE(MakeShortId(onlyTaken, [](const RecordId&) { return true; }));
}

TEST(ShortId, SystemGuidsGiveFreshIds)
{
    SystemGuidSource system;
    std::set<RecordId> seen;
    for (int i = 0; i < 100; ++i) {
        const auto id = MakeShortId(system);
        ASSERT_TRUE(id);
        for (uint8_t c : *id)
            ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'));
        seen.insert(*id);
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
