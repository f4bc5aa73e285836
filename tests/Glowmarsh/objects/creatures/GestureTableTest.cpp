// The gesture table, checked row by row against the table the characters were animated
// to, and the differences each class makes to it.
#include "Glowmarsh/objects/face/GestureTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Compares the gesture table built for each owner with rows held here, keyed by ids that count
// from 1. ExpectedRow copies the common row and lays the Hero's or the Green creature's changes
// over it, so a change meant for one owner belongs there and not in the common rows. The model
// files are checked separately, in the order ModelFiles returns them.
struct Row {
    const char* name;
    // The first frame may be above the last: entries 25 and 30 run from 6 down to 1, with mode 12
    // instead of 10.
    uint32_t first, last;
    int mode;
    const char* stem;
};

// The position in this array is the id minus one, so a row put in the middle shifts the id of each
// row after it.
constexpr Row kExpected[48] = {
    {"Stop", 1, 16, 10, "Stop"},
    {"Come Here", 1, 23, 10, "ComeHere"},
    {"Point", 1, 16, 10, "Point"},
    {"Disappointment", 1, 23, 10, "Disappoint"},
    {"Shrug", 1, 8, 10, "Shrug"},
    {"Look Up\\Right - Start", 1, 6, 10, "LookUpRightStart"},
    {"Look Up\\Right - End", 6, 11, 10, "LookUpRightEnd"},
    {"Look Up\\Left - Start", 1, 6, 10, "LookUpLeftStart"},
    {"Look Up\\Left - End", 6, 11, 10, "LookUpLeftEnd"},
    {"Look Down\\Right - Start", 1, 6, 10, "LookDownRightStart"},
    {"Look Down\\Right - End", 6, 11, 10, "LookDownRightEnd"},
    {"Look Down\\Left - Start", 1, 6, 10, "LookDownLeftStart"},
    {"Look Down\\Left - End", 6, 11, 10, "LookDownLeftEnd"},
    {"Look Right - Start", 1, 6, 10, "LookRightStart"},
    {"Look Right - End", 6, 11, 10, "LookRightEnd"},
    {"Look Left - Start", 1, 6, 10, "LookLeftStart"},
    {"Look Left - End", 6, 11, 10, "LookLeftEnd"},
    {"Look Up - Start", 1, 6, 10, "LookUpStart"},
    {"Look Up - End", 6, 11, 10, "LookUpEnd"},
    {"Look Down - Start", 1, 6, 10, "LookDownStart"},
    {"Look Down - End", 6, 11, 10, "LookDownEnd"},
    {"Look Sad - Start", 1, 6, 10, "LookSadStart"},
    {"Look Sad - End", 7, 21, 10, "LookSadEnd"},
    {"Look Thoughtful - Start", 1, 6, 10, "LookThoughtfulStart"},
    {"Look Thoughtful - End", 6, 1, 12, "LookThoughtfulEnd"},
    {"Wave", 1, 30, 9, "Wave"},
    {"Shake Head (No)", 1, 21, 10, "ShakeHead"},
    {"Nod Head (Yes)", 1, 15, 10, "NodHead"},
    {"What's That - Start", 1, 6, 10, "WhatsThatStart"},
    {"What's That - End", 6, 1, 12, "WhatsThatEnd"},
    {"Tap Foot", 1, 16, 10, "TapFoot"},
    {"Disappointment - Give Up", 1, 31, 10, "GiveUp"},
    {"Lose Balance", 1, 31, 10, "LoseBalance"},
    {"Headbang", 1, 20, 10, "HeadBang"},
    {"Laugh", 1, 20, 10, "Laugh"},
    {"Sleep", 1, 16, 10, "Sleep"},
    {"Wake Up", 1, 8, 10, "WakeUp"},
    {"Stretch", 1, 24, 10, "Stretch"},
    {"Wake Up - Surprised", 1, 16, 10, "WakeUpSuprised"},
    {"Run on the Spot - Whole", 1, 27, 10, "RunOnSpot"},
    {"Run on the Spot - Start", 1, 5, 10, "RunOnSpotStart"},
    {"Run on the Spot - Loop", 5, 20, 10, "RunOnSpotCycle"},
    {"Run on the Spot - End", 20, 27, 10, "RunOnSpotEnd"},
    {"Jumping Jacks - Whole", 1, 31, 10, "JumpingJacks"},
    {"Jumping Jacks - Start", 1, 6, 10, "JumpingJacksStart"},
    {"Jumping Jacks - Loop", 6, 26, 10, "JumpingJacksCycle"},
    {"Jumping Jacks - End", 26, 31, 10, "JumpingJacksEnd"},
    {"Tantrum", 1, 30, 10, "Tantrum"},
};

// The Green creature's changes: id, last frame, mode.
struct GreenRow {
    // There is no first frame here because the Green creature keeps the common one. Entry 34 only
    // grows from last frame 20 to 21 and goes from mode 10 to 9, while entry 26 keeps last frame
    // 30 and goes from mode 9 to 10.
    int32_t id;
    uint32_t last;
    int mode;
};
constexpr GreenRow kGreenExpected[] = {
    {26, 30, 10}, {31, 16, 9}, {34, 21, 9}, {36, 15, 9}, {38, 23, 9}, {42, 20, 9}, {46, 26, 9},
};

// Used only to label failures, so the text has no effect on what is checked.
const char* OwnerName(GestureOwner owner)
{
    switch (owner) {
    case GestureOwner::General: return "General";
    case GestureOwner::Lackey: return "Lackey";
    case GestureOwner::Yaaman: return "Yaaman";
    case GestureOwner::Green: return "Green";
    case GestureOwner::Hero: return "Hero";
    }
    // Reached only by a value outside the listed owners; without it the function would end without
    // returning.
    return "?";
}

// Both tests that loop over owners read this list, so an owner left out of it is not checked by
// them.
constexpr GestureOwner kOwners[] = {GestureOwner::General, GestureOwner::Lackey, GestureOwner::Yaaman,
                                    GestureOwner::Green, GestureOwner::Hero};

// The row an owner's table should hold for a common id.
Row ExpectedRow(GestureOwner owner, int32_t id)
{
    // A copy, so the changes below leave the shared rows alone. The id must be 1 to 48: id 26
    // reads index 25, and 49 would read past the end.
    Row row = kExpected[id - 1];
    // The Hero differs from the common rows in one value: the mode of entry 26 is 10 instead of 9.
    if (owner == GestureOwner::Hero && id == 26)
        row.mode = 10;
    if (owner == GestureOwner::Green)
        for (const GreenRow& change : kGreenExpected)
            if (change.id == id) {
                // Both fields are replaced even where one stays equal. For id 42 the last frame is
                // 20 before and after, and only the mode changes.
                row.last = change.last;
                row.mode = change.mode;
            }
    return row;
}

}  // namespace

TEST(GestureTable, EveryClassHoldsTheCommonRowsWithItsOwnDifferences)
{
    for (GestureOwner owner : kOwners) {
        const std::vector<GestureRecord> table = GestureTable::Build(owner);
        // An assertion that stops the test, because the loop below indexes the table up to 47 and
        // a shorter one would be read past its end.
        ASSERT_EQ(table.size(), owner == GestureOwner::Green ? 50u : 48u) << OwnerName(owner);
        for (int32_t id = 1; id <= 48; ++id) {
            // Adds the owner and id to any failure in this pass, since the same checks run for 48
            // entries of five owners.
            SCOPED_TRACE(testing::Message() << OwnerName(owner) << " entry " << id);
            const GestureRecord& entry = table[static_cast<size_t>(id - 1)];
            const Row row = ExpectedRow(owner, id);
            EXPECT_EQ(entry.id, id);
            EXPECT_EQ(entry.name, row.name);
            EXPECT_EQ(entry.firstFrame, row.first);
            EXPECT_EQ(entry.lastFrame, row.last);
            EXPECT_EQ(entry.mode, row.mode);
            EXPECT_EQ(entry.trackStem, row.stem);
            // An exact comparison works because 15 is held exactly in a float; the rates 4.21 and
            // 3.875 of the next test are compared with a tolerance.
            EXPECT_EQ(entry.framesPerSecond, 15.0f);
            // Build leaves the model fields empty. Entries are flagged once a creature is loaded,
            // which the Green creature's scene tests check.
            EXPECT_FALSE(entry.hasModel);
            EXPECT_EQ(entry.modelId, 0);
            EXPECT_EQ(entry.model, nullptr);
        }
    }
}

TEST(GestureTable, TheGreenCreatureBreathesInTwoMoreEntries)
{
    const std::vector<GestureRecord> table = GestureTable::Build(GestureOwner::Green);
    // Index 48 holds id 49. Only the Green table reaches this far, as the other owners' tables
    // stop at index 47.
    const GestureRecord& breath = table[48];
    EXPECT_EQ(breath.id, 49);
    EXPECT_EQ(breath.name, "Breath");
    EXPECT_EQ(breath.firstFrame, 1u);
    EXPECT_EQ(breath.lastFrame, 15u);
    EXPECT_FLOAT_EQ(breath.framesPerSecond, 4.21f);
    EXPECT_EQ(breath.mode, 9);
    const GestureRecord& blink = table[49];
    EXPECT_EQ(blink.id, 50);
    EXPECT_EQ(blink.name, "BreatheBlink");
    EXPECT_EQ(blink.firstFrame, 1u);
    EXPECT_EQ(blink.lastFrame, 14u);
    EXPECT_FLOAT_EQ(blink.framesPerSecond, 3.875f);
    EXPECT_EQ(blink.mode, 9);
}

TEST(GestureTable, EachClassLoadsItsOwnModelFiles)
{
    struct Expected {
        GestureOwner owner;
        const char* path;
        const char* name;
        bool glasses;
        // The full set of ids the file serves. An id served but not listed fails just as one
        // listed but not served.
        std::vector<int32_t> entries;
    };
    // Within one owner the order matters, because the files are compared by position. Rows of
    // different owners can be moved past each other freely.
    const Expected expected[] = {
        {GestureOwner::General, "data\\Models\\Common\\GEN_Wave.c3d", "GenWumpet_Wave", false, {26, 29, 30}},
        {GestureOwner::Lackey, "data\\Models\\Common\\LAC_Wave.c3d", "LWumpet_Wave", false, {26, 29, 30}},
        {GestureOwner::Yaaman, "data\\Models\\Common\\YAM_Wave.c3d", "YWumpet_Wave", false, {26, 29, 30}},
        {GestureOwner::Yaaman, "data\\Models\\Common\\YAM_Wave_Glasses.c3d", "YWumpet_Wave_Glasses", true,
         {26, 29, 30}},
        {GestureOwner::Hero, "data\\Models\\Common\\HER_Wave.c3d", "SWumpet_Wave", false, {26, 29, 30}},
        {GestureOwner::Green, "data\\Models\\Common\\GRN_Wave.c3d", "GWumpet_Wave", false, {26, 29, 30}},
        {GestureOwner::Green, "data\\Models\\Common\\GRN_Sleep.c3d", "GWumpet_Sleep", false, {36}},
        {GestureOwner::Green, "data\\Models\\Common\\GRN_WakeUpSurprised.c3d", "GWumpet_WakeUpSurprised", false,
         {39}},
        {GestureOwner::Green, "data\\Models\\Common\\GRN_RunOnSpot.c3d", "GWumpet_RunOnSpot", false,
         {40, 41, 42, 43}},
        {GestureOwner::Green, "data\\Models\\Common\\GRN_JumpingJacks.c3d", "GWumpet_JumpingJacks", false,
         {44, 45, 46, 47}},
        {GestureOwner::Green, "data\\Models\\Common\\GRN_Breathe.c3d", "GWumpet_Breathe", false, {49}},
        {GestureOwner::Green, "data\\Models\\Common\\GRN_Breathe_Blink.c3d", "GWumpet_BreathBlink", false, {50}},
    };
    for (GestureOwner owner : kOwners) {
        SCOPED_TRACE(OwnerName(owner));
        // Pointers into the array above, which outlives them. They keep the array's order, so
        // position i here matches position i in the returned files.
        std::vector<const Expected*> mine;
        for (const Expected& e : expected)
            if (e.owner == owner)
                mine.push_back(&e);
        const std::vector<GestureModelFile> files = GestureTable::ModelFiles(owner);
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(files.size(), mine.size());
        for (size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(mine[i]->path);
            EXPECT_EQ(files[i].path, mine[i]->path);
            EXPECT_EQ(files[i].name, mine[i]->name);
            EXPECT_EQ(files[i].glasses, mine[i]->glasses);
            // Runs to 50 for each owner, so a file of the General must also refuse ids 49 and 50,
            // which its table does not have.
            for (int32_t id = 1; id <= 50; ++id) {
                const bool listed = std::find(mine[i]->entries.begin(), mine[i]->entries.end(), id)
                                    != mine[i]->entries.end();
                // Compares two booleans, so the wave file must answer true for 26, 29 and 30 and
                // false for the other 47 ids.
                EXPECT_EQ(GestureTable::Serves(files[i], id), listed) << id;
            }
        }
    }
}
