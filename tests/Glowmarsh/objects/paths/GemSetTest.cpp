// Gems as data: the four tiles' layout tables, the colour rule, animation and turning.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Glowmarsh/objects/player/Hero.h"
#include "Glowmarsh/objects/player/HeroSounds.h"
#include "Glowmarsh/objects/tiles/GemSet.h"
#include "torvStatic/Sound/SoundManager.h"

// Checks gem layouts as plain data. A layout table offers numbered patterns, a GemSet built on
// that table is given one by LayOut, and its slots are then read back, animated or collected from.
// Where a random choice matters, the test seeds std::srand and repeats the draw, so a rule is
// tried on many outcomes yet repeats with the same C library. Collect lowers the remaining count
// at once, while the points owed gather separately in PendingPoints.
TEST(GemPatterns, EachTilesTableHasItsSlotsAndPatterns)
{
    struct Case {
        const GemLayoutTable* table;
        size_t slots;
        int choices;
        const char* what;
    };
    const Case cases[] = {{&GemPatterns::Straight(), 5, 8, "straight"},
                          {&GemPatterns::Curve(), 4, 2, "curve"},
                          {&GemPatterns::TIntersection(), 7, 2, "T"},
                          {&GemPatterns::FourWay(), 8, 0, "four-way"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.table->slots, c.slots);
        // A pattern may leave some of the table's slots unused, but it must not need more than
        // there are.
        for (const GemPattern& pattern : c.table->patterns)
            EXPECT_LE(pattern.gems.size(), c.slots) << "pattern " << pattern.number;
        std::srand(3);
        for (int i = 0; i < 200; ++i) {
            const int n = c.table->Choose();
            ASSERT_NE(c.table->Find(n), nullptr) << n;
            // Zero choices marks the four-way table, whose number does not lie in a 1..choices
            // range; after the loop it is checked to be 2. For the straight table the draw must
            // lie in 1..8.
            if (c.choices > 0) {
                EXPECT_GE(n, 1);
                EXPECT_LE(n, c.choices);
            }
        }
    }
    EXPECT_EQ(GemPatterns::FourWay().Choose(), 2);
}

TEST(GemSet, TheFourWayAlwaysShowsFourCubesAndATShowsFourCubesOrSixTrianglesAroundACube)
{
    std::srand(11);
    for (int i = 0; i < 20; ++i) {
        GemSet four(&GemPatterns::FourWay());
        four.LayOut(GemPatterns::FourWay().Choose());
        EXPECT_EQ(four.Remaining(), 4u);
        for (const GemSlot& slot : four.Slots()) {
            if (slot.inUse) {
                EXPECT_EQ(slot.kind, GemKind::Cube);
            }
        }
        GemSet t(&GemPatterns::TIntersection());
        const int pattern = GemPatterns::TIntersection().Choose();
        t.LayOut(pattern);
        // The two accepted mixes differ in how full the seven slots are: one cube and six
        // triangles use them all, four cubes leave three unused.
        size_t cubes = 0, triangles = 0;
        for (const GemSlot& slot : t.Slots())
            if (slot.inUse)
                (slot.kind == GemKind::Cube ? cubes : triangles) += 1;
        EXPECT_TRUE((cubes == 4 && triangles == 0) || (cubes == 1 && triangles == 6)) << cubes << " " << triangles;
    }
}

TEST(GemSet, ColoursAreSaturatedAndSpinAndBobStartInTheirRanges)
{
    std::srand(5);
    for (int round = 0; round < 50; ++round) {
        GemSet gems(&GemPatterns::Straight());
        // Walks the straight table's patterns in turn: round 0 gives 1, round 7 gives 8 and round
        // 8 starts again at 1, so fifty rounds lay each of them out at least six times.
        gems.LayOut(round % 8 + 1);
        for (const GemSlot& slot : gems.Slots()) {
            if (!slot.inUse)
                continue;
            for (float channel : {slot.r, slot.g, slot.b})
                EXPECT_TRUE(channel == 0.0f || channel == 1.0f);
            const float sum = slot.r + slot.g + slot.b;
            EXPECT_TRUE(sum == 1.0f || sum == 2.0f) << "never black, never white";
            EXPECT_GE(slot.spinSpeed, 30.0f);
            EXPECT_LE(slot.spinSpeed, 89.0f);
            EXPECT_LT(slot.spinAngle, 360.0f);
            EXPECT_EQ(slot.y, 0.5f) << "until first animated";
        }
    }
}

TEST(GemSet, AnimationBobsBetweenHalfAndOneAndSpinsAtItsSpeed)
{
    GemSet gems(&GemPatterns::Straight());
    gems.LayOut(1);
    // A copy, not a reference: Animate changes the slot, and the starting angle is needed again
    // for the expected turn.
    const GemSlot first = gems.Slots()[0];
    // Both start outside the bob's range, so the first frame replaces them.
    float low = 10.0f, high = -10.0f;
    for (int frame = 0; frame < 240; ++frame) {
        gems.Animate(60.0f);
        low = std::min(low, gems.Slots()[0].y);
        high = std::max(high, gems.Slots()[0].y);
    }
    EXPECT_NEAR(low, 0.5f, 0.01f);
    EXPECT_NEAR(high, 1.0f, 0.01f);
    // The 240 frames at 60 a second make 4 seconds. A gem starting at 350 and turning 30 a second
    // would reach 470, which wraps to 110.
    const float turned = std::fmod(first.spinAngle + first.spinSpeed * 4.0f, 360.0f);
    EXPECT_NEAR(gems.Slots()[0].spinAngle, turned, 0.1f) << "four seconds at 60 frames";
    EXPECT_LT(gems.Slots()[0].spinAngle, 360.0f);
}

TEST(GemSet, EverySlotPlaysItsKindsSoundAtTheHerosVolumes)
{
    HeroGemSounds hero;
    hero.cube = 7;
    hero.triangle = {8, 9};
    GemSet gems(&GemPatterns::Straight());
    std::srand(2);
    // Copies the hero's sounds without a LayOut before it; the sound entries do not wait for a
    // pattern.
    gems.CopyHeroSounds(hero);
    for (const GemSoundEntry& entry : gems.Sounds()) {
        EXPECT_EQ(entry.cube, 7);
        EXPECT_EQ(entry.cubeVolume, 12.5f);
        EXPECT_TRUE(entry.triangle == 8 || entry.triangle == 9);
        EXPECT_EQ(entry.triangleVolume, 10.0f);
    }
    GemSet none(&GemPatterns::Straight());
    EXPECT_EQ(none.Sounds()[0].cubeVolume, 25.0f) << "the defaults until a hero is found";
}

TEST(GemSet, GemsTakenBeforeTheNextUpdateAllCount)
{
    GemSet gems(&GemPatterns::Straight());
    gems.LayOut(4);  // triangles 2.5 apart along z
    SoundManager sounds;
    gems.Collect({0, 0, 0}, {0, 0, 1.25f}, nullptr, true, 1.0f, sounds);
    EXPECT_EQ(gems.Remaining(), 5u) << "1.25 from both: out of reach";
    // Without a hero the gem still goes, and nothing is owed.
    gems.Collect({0, 0, 0}, {0, 0, 2.0f}, nullptr, true, 1.0f, sounds);
    // The hero at z 2.0 was half a unit from the gem at 2.5, which is within reach, unlike the
    // 1.25 tried before.
    EXPECT_EQ(gems.Remaining(), 4u);
    EXPECT_EQ(gems.PendingPoints(), 0);
    // Two collections with no Update between them (the tile paused, say): both are paid.
    Hero hero;
    // These two spots are near different gems, at z 0 and -2.5. Each adds 10 points, so 20 are
    // owed; a set that kept just the latest reward would show 10.
    gems.Collect({0, 0, 0}, {0, 0, 0.2f}, &hero, true, 1.0f, sounds);
    gems.Collect({0, 0, 0}, {0, 0, -2.4f}, &hero, true, 1.0f, sounds);
    EXPECT_EQ(gems.Remaining(), 2u);
    EXPECT_EQ(gems.PendingPoints(), 20);
    // A tile whose reward needs what it lacks takes the gem and gives nothing.
    gems.Collect({0, 0, 0}, {0, 0, 5.0f}, &hero, false, 1.0f, sounds);
    EXPECT_EQ(gems.Remaining(), 1u);
    EXPECT_EQ(gems.PendingPoints(), 20);
}
