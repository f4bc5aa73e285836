// The sequence game's difficulty table, walked row by row: the icons each level plays,
// its hit windows, speed, spacing, speed-up, the bat's fall and each grade's move of the
// bat, and what a game holds before any difficulty is set.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>

#include "Glowmarsh/objects/minigames/SequenceRules.h"

namespace {

struct Row {
    std::string what;
    SequenceRules rules;
    std::set<size_t> enabledCodes;
    std::array<HitWindow, 4> windows;  // Perfect, Excellent, Good, Bad
    float speed;
    std::optional<float> spacing;  // none: left as it is
    float speedFactorRate;
    float fallAcceleration;
    std::array<float, kSequenceGradeCount> gaugeChanges;  // Perfect .. Doom
};

void ExpectRow(const Row& row)
{
    SCOPED_TRACE(row.what);
    const SequenceRules& rules = row.rules;
    for (size_t code = 0; code < kSequenceIconCount; ++code)
        EXPECT_EQ(rules.enabled[code], row.enabledCodes.count(code) == 1) << "icon code " << code;
    for (size_t i = 0; i < row.windows.size(); ++i) {
        EXPECT_EQ(rules.windows[i].low, row.windows[i].low) << "window " << i;
        EXPECT_EQ(rules.windows[i].high, row.windows[i].high) << "window " << i;
    }
    EXPECT_EQ(rules.outer.low, 375.0f);
    EXPECT_EQ(rules.outer.high, 425.0f);
    EXPECT_EQ(rules.speed, row.speed);
    EXPECT_EQ(rules.spacing, row.spacing);
    EXPECT_EQ(rules.speedFactorRate, row.speedFactorRate);
    EXPECT_EQ(rules.fallAcceleration, row.fallAcceleration);
    EXPECT_EQ(rules.gaugeChanges, row.gaugeChanges);
}

}  // namespace

TEST(SequenceRules, DifficultyTableHoldsThreeLevelsAndTheValuesAtConstruction)
{
    const std::set<size_t> arrows{0, 1, 2, 3, 11};
    const std::set<size_t> faces{0, 1, 2, 3, 8, 9, 10, 11};
    const std::set<size_t> every{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::set<size_t> firstBuilt{0, 1, 2, 3, 8, 10, 11};
    const Row rows[] = {
        {"level 1", *SequenceRules::ForLevel(1), arrows, {{{395, 405}, {390, 410}, {385, 415}, {380, 420}}}, 50.0f,
         80.0f, 0.0f, 0.0f, {2.0f, 1.0f, 0.5f, 0.0f, -1.0f, -2.0f}},
        {"level 2", *SequenceRules::ForLevel(2), faces, {{{397, 403}, {393, 407}, {388, 412}, {382, 418}}}, 100.0f,
         66.0f, 0.0035f, 0.0001f, {1.6f, 1.2f, 0.8f, 0.4f, -1.0f, -2.0f}},
        {"level 3", *SequenceRules::ForLevel(3), every, {{{398, 402}, {396, 404}, {392, 408}, {384, 416}}}, 100.0f,
         std::nullopt, 0.0075f, 0.000125f, {1.5f, 1.0f, 0.5f, 0.0f, -1.0f, -2.0f}},
        {"at construction", SequenceRules::AtConstruction(), firstBuilt,
         {{{398, 402}, {396, 404}, {392, 408}, {384, 416}}}, 100.0f, 58.0f, 0.01f, 0.00025f,
         {2.0f, 1.0f, 0.5f, 0.0f, -1.0f, -2.0f}},
    };
    for (const Row& row : rows)
        ExpectRow(row);
    for (const int level : {0, 4, -1, 127})
        EXPECT_FALSE(SequenceRules::ForLevel(level)) << level;
}
