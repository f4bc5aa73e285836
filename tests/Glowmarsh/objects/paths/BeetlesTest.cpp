// Beetles as data: the count, where they start and walk to at each heading, when they
// pick a new target, and the explosion's frames.
#include "Glowmarsh/objects/paths/Beetles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Glowmarsh/FakeServices.h"
#include "support/ManualClock.h"

TEST(Beetles, CountsAreClampedAndOnlyTheFirstNComeAlive)
{
    struct Case {
        int8_t asked, count;
    };
    // The count is held to 0 to 4: -5 gives none, 5 and 127 give four. Index 4 can still be read,
    // as a record that stays dead.
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{5, 4}, Case{127, 4}}) {
        Beetles beetles;
        beetles.SetCount(c.asked);
        EXPECT_EQ(beetles.Count(), c.count) << int(c.asked);
        EXPECT_EQ(beetles.Alive(), static_cast<size_t>(c.count));
        EXPECT_FALSE(beetles.At(4).alive) << "the fifth record never lives";
    }
}

TEST(Beetles, TargetsLieAlongTheWalkwayOfEachHeadingAndNoneAreTakenOffTheGrid)
{
    std::srand(9);
    struct Case {
        float heading;
        float halfX, halfZ;
    };
    // The walkway's long side turns with the heading: along z at 0 and 180, along x at 90 and 270,
    // so the half sizes 3 and 6 change places.
    for (const Case& c : {Case{0, 3, 6}, Case{180, 3, 6}, Case{90, 6, 3}, Case{270, 6, 3}}) {
        float maxX = 0, maxZ = 0;
        for (int i = 0; i < 500; ++i) {
            Beetle beetle;
            ASSERT_TRUE(Beetles::PickTarget(beetle, c.heading));
            EXPECT_FALSE(beetle.needTarget);
            EXPECT_GE(beetle.target.x, -c.halfX);
            EXPECT_LT(beetle.target.x, c.halfX);
            EXPECT_GE(beetle.target.z, -c.halfZ);
            EXPECT_LT(beetle.target.z, c.halfZ);
            EXPECT_FALSE(std::isnan(beetle.heading));
            maxX = std::max(maxX, std::abs(beetle.target.x));
            maxZ = std::max(maxZ, std::abs(beetle.target.z));
        }
        // Being inside the bounds is not enough: over 500 picks some target must come within 0.5
        // of an edge on each axis, past 2.5 of 3 and 5.5 of 6, so targets bunched in the middle
        // fail.
        EXPECT_GT(maxX, c.halfX - 0.5f) << c.heading;
        EXPECT_GT(maxZ, c.halfZ - 0.5f) << c.heading;
    }
    Beetle beetle;
    // A refused pick leaves needTarget set, where a successful one clears it.
    EXPECT_FALSE(Beetles::PickTarget(beetle, 45));
    EXPECT_TRUE(beetle.needTarget);
    // A target right where the beetle is has no direction: no NaN heading.
    Beetle still;
    still.at = Vector3(0, 0.05f, 0);
    for (int i = 0; i < 2000 && !(still.target.x == 0 && still.target.z == 0); ++i)
        Beetles::PickTarget(still, 0);
    EXPECT_FALSE(std::isnan(still.heading));
}

TEST(Beetles, HeadingFacesTheTargetAndIsNegativeTowardsMinusX)
{
    Beetle beetle;
    beetle.at = Vector3(0, 0, 0);
    std::srand(1);
    for (int i = 0; i < 100; ++i) {
        Beetles::PickTarget(beetle, 0);
        const Vector3 facing = Vector3(0, 0, 1).RotatedY(beetle.heading);
        Vector3 to = beetle.target - beetle.at;
        to.y = 0;
        to.Normalise();
        // The dot product of two unit vectors is 1 when they point the same way; 1e-3 lets the
        // heading be about 2.5 degrees out.
        EXPECT_NEAR(facing.x * to.x + facing.z * to.z, 1.0f, 1e-3f) << beetle.heading;
        EXPECT_EQ(beetle.heading < 0, beetle.target.x < beetle.at.x);
    }
}

TEST(Beetles, CrawlingBeetlesReachTheirTargetsAndPickNewOnesWithoutAHero)
{
    FakeServices fake;
    ScopedTimerClock scoped(fake.clock);
    std::srand(4);
    Beetles beetles;
    beetles.SetCount(2);
    beetles.Load(fake.Services());
    for (size_t i = 0; i < 2; ++i) {
        const Beetle& b = beetles.At(i);
        EXPECT_GE(b.at.x, -3.0f);
        EXPECT_LT(b.at.x, 3.0f);
        EXPECT_GE(b.at.z, -6.0f);
        EXPECT_LT(b.at.z, 6.0f);
    }
    int retargets = 0;
    bool wasNeeding = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        // Both beetles start within 3 by 6 but now walk at heading 90, whose targets lie within 6
        // by 3. So the limit below is 6 on both axes, with 0.3 to spare.
        beetles.Update({0, 0, 0}, 90, {100, 0, 100}, nullptr, fake.Services());
        const Beetle& b = beetles.At(0);
        // Counts the moment needTarget turns on, so a beetle that waits several frames for a
        // target counts once.
        if (b.needTarget && !wasNeeding)
            ++retargets;
        wasNeeding = b.needTarget;
        ASSERT_LE(std::abs(b.at.x), 6.3f);
        ASSERT_LE(std::abs(b.at.z), 6.3f);
    }
    // That is 60 units of walking, and the longest way across a 12 by 6 walkway is about 13.4, so
    // even the longest legs leave room for four.
    EXPECT_GT(retargets, 3) << "2 units a second for 30 seconds";
    EXPECT_EQ(beetles.Alive(), 2u);
    beetles.Release(fake.Services());
}
