// A small open cave built from its level text by the game's own builders, with the real
// hero: floors in the middle, edging walls along two sides and the back, rounded corners,
// and a funnel out of the front. The hero roams it on the floor, is stopped by its walls
// and corners, falls off the funnel's narrow end, and a jump carries it over the plain
// pieces only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/OapCap.h"
#include "Glowmarsh/objects/paths/OapCurve.h"
#include "Glowmarsh/objects/paths/OapEdging.h"
#include "Glowmarsh/objects/paths/OapEntry.h"
#include "Glowmarsh/objects/paths/OapMain.h"
#include "Glowmarsh/objects/paths/OapWiden.h"
#include "OpenAreaFiles.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

std::string Record(const std::string& type, const std::string& name, float x, float z, float heading, int b2 = 1,
                   int b3 = 0)
{
    return "record " + type + " {\n    name = \"" + name + "\"\n    x = " + std::to_string(x) + "\n    z = " +
           std::to_string(z) + "\n    heading = " + std::to_string(heading) + "\n    b2 = " + std::to_string(b2) +
           "\n    b3 = " + std::to_string(b3) + "\n}\n";
}

std::string HeroAt(float x, float z, float heading)
{
    return "record Hero {\n    name = \"SuperWumpet\"\n    x = " + std::to_string(x) + "\n    y = 1\n    z = " +
           std::to_string(z) + "\n    heading = " + std::to_string(heading) + "\n}\n";
}

// Three by three pieces of 12.5 about (0, 0) at floor height 0: walls on -x, +x and +z,
// corners whose floor is rounded about the middle floor's corners, open to the front (-z) where a funnel leads out and ends at z -31.25;
// a rock cap beside the cave.
std::string Cave()
{
    return Record("OapMain", "Middle", 0, 0, 0, 0) + Record("OapMain", "West", -12.5f, 0, 0, 2) +
           Record("OapEdging", "WestWall", -12.5f, 0, 0, 0) + Record("OapMain", "East", 12.5f, 0, 0, 3) +
           Record("OapEdging", "EastWall", 12.5f, 0, 180, 2) + Record("OapMain", "Back", 0, 12.5f, 0, 4) +
           Record("OapEdging", "BackWall", 0, 12.5f, 90, 3) + Record("OapCurve", "BackWest", -12.5f, 12.5f, 180, 0) +
           Record("OapCurve", "BackEast", 12.5f, 12.5f, 270, 2) +
           Record("OapCurve", "FrontWest", -12.5f, -12.5f, 90, 3) +
           Record("OapCurve", "FrontEast", 12.5f, -12.5f, 0, 6) + Record("OapMain", "Front", 0, -12.5f, 0, 5) +
           Record("OapEntry", "Way", 0, -25, 180, 0, 1) + Record("OapCap", "Cap", -25, 0, 0, 9, 1);
}

class OpenCave : public ::testing::Test {
protected:
    void SetUp() override { WriteOpenAreaModels(folder); }

    // The cave with the hero at (x, 1, z) facing `heading`, settled on the floor.
    static LevelHero* Enter(ObjectHarness& level, float x, float z, float heading)
    {
        if (!level.LoadLevel(ObjectHarness::LevelText("    level_time = 300", Cave() + HeroAt(x, z, heading))))
            return nullptr;
        LevelHero* hero = level.Find<LevelHero>("SuperWumpet");
        if (hero)
            level.RunMs(800);
        return hero;
    }

    InstallationFolder folder;
    ObjectHarness harness;
};

}  // namespace

TEST_F(OpenCave, TheLoaderBuildsEachPieceWithItsVariantAndFlags)
{
    ASSERT_NE(Enter(harness, 0, 0, 0), nullptr);
    struct Case {
        const char* name;
        uint8_t variant;
        bool endCaps;
    };
    const Case cases[] = {{"Middle", 1, false}, {"WestWall", 0, false}, {"EastWall", 2, false},
                          {"BackWest", 1, false}, {"FrontEast", 6, false}, {"Way", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* piece = harness.Find<OapPiece>(c.name);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->Variant(), c.variant);
        EXPECT_EQ(piece->EndCaps(), c.endCaps);
        EXPECT_TRUE(piece->HasBase());
    }
    const auto* cap = harness.Find<OapCap>("Cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->Variant(), 1) << "the cap reads no variant";
    EXPECT_TRUE(cap->EndCaps());
    EXPECT_EQ(harness.Find<OapCurve>("BackWest")->Heading(), 180.0f);
    EXPECT_EQ(harness.Find<OapCurve>("BackWest")->State(), OapCurve::kStartState);
}

TEST_F(OpenCave, PiecesTakeTheCallersOffset)
{
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("", Cave()), Vector3(100, 5, -50)));
    const auto* way = harness.Find<OapEntry>("Way");
    ASSERT_NE(way, nullptr);
    EXPECT_EQ(way->Position().x, 100.0f);
    EXPECT_EQ(way->Position().y, 5.0f);
    EXPECT_EQ(way->Position().z, -75.0f);
}

// Straight out of the front: over the middle and front floors, through the funnel, and
// off its narrow end.
TEST_F(OpenCave, TheHeroWalksOutThroughTheFunnelAndFallsOffItsEnd)
{
    LevelHero* hero = Enter(harness, 0, 0, 0);
    ASSERT_NE(hero, nullptr);
    EXPECT_NEAR(hero->GetPosition().y, 0.0f, 1e-3f) << "on the middle floor";
    harness.Hold(InputDevice::kActionForward);
    float lowestInside = 0.0f;
    float widestInFunnel = 0.0f;
    ASSERT_TRUE(harness.RunUntil([&] {
        const Vector3& p = hero->GetPosition();
        if (p.z > -31.0f)
            lowestInside = std::min(lowestInside, p.y);
        if (p.z < -18.75f && p.z > -31.25f)
            widestInFunnel = std::max(widestInFunnel, std::fabs(p.x));
        return p.y < -3.0f;
    }, 20000)) << "the hero falls at last";
    EXPECT_GT(lowestInside, -0.05f) << "held on the floor all the way to the funnel's end";
    EXPECT_LT(hero->GetPosition().z, -31.25f + 1.3f) << "it fell past the narrow end";
    EXPECT_LE(widestInFunnel, 3.8f) << "between the funnel's sides";
}

// Into each wall and corner: the hero stops at the wall line, on the floor.
TEST_F(OpenCave, WallsAndCornersStopTheHeroOnTheFloor)
{
    struct Case {
        float heading;
        const char* what;
        float (*measure)(const Vector3&);
        float stop;
    };
    const Case cases[] = {
        {90.0f, "west wall", [](const Vector3& p) { return p.x; }, -12.5f - 4.6f},
        {270.0f, "east wall", [](const Vector3& p) { return p.x; }, 12.5f + 4.6f},
        {180.0f, "back wall", [](const Vector3& p) { return p.z; }, 12.5f + 4.6f},
        {225.0f, "back east corner",
         [](const Vector3& p) { return std::hypot(p.x - 6.25f, p.z - 6.25f); }, OapCurve::kRim},
        {135.0f, "back west corner",
         [](const Vector3& p) { return std::hypot(p.x + 6.25f, p.z - 6.25f); }, OapCurve::kRim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectHarness level;
        LevelHero* hero = Enter(level, 0, 0, c.heading);
        ASSERT_NE(hero, nullptr);
        level.Hold(InputDevice::kActionForward);
        level.RunMs(8000);
        const Vector3 p = hero->GetPosition();
        EXPECT_NEAR(c.measure(p), c.stop, 0.35f) << p.x << " " << p.z;
        EXPECT_NEAR(p.y, 0.0f, 0.05f) << "still on the floor";
    }
}

// A jump over a plain corner or a low edging is not stopped; over a decorated one it is.
TEST_F(OpenCave, AJumpPassesOnlyOverThePlainPieces)
{
    LevelHero* hero = Enter(harness, 0, 0, 0);
    ASSERT_NE(hero, nullptr);
    harness.Press(InputDevice::kActionJump);
    harness.Frame();
    ASSERT_TRUE(hero->IsJumping());

    const auto* plain = harness.Find<OapCurve>("BackWest");        // variant 1
    const auto* rocky = harness.Find<OapCurve>("FrontWest");       // variant 3
    auto* lowWall = harness.Find<OapEdging>("WestWall");           // variant 0
    auto* highWall = harness.Find<OapEdging>("EastWall");          // variant 2
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(rocky, nullptr);
    // 12 out from each corner's middle point, just under the floor: a jump's first frame.
    Vector3 overPlain(-6.25f - 8.485f, -0.01f, 6.25f + 8.485f);
    EXPECT_FALSE(const_cast<OapCurve*>(plain)->Collide(overPlain, harness.fake.sounds));
    EXPECT_NEAR(overPlain.x, -6.25f - 8.485f, 1e-4f) << "not pulled in";
    EXPECT_TRUE(plain->Shadow().IsOn()) << "the shadow still falls on it";
    Vector3 overRocks(-6.25f - 8.485f, -0.01f, -6.25f - 8.485f);
    EXPECT_TRUE(const_cast<OapCurve*>(rocky)->Collide(overRocks, harness.fake.sounds));
    EXPECT_NEAR(std::hypot(overRocks.x + 6.25f, overRocks.z + 6.25f), OapCurve::kRim, 1e-3f);

    Vector3 atLowWall(-12.5f - 5.5f, 0.5f, 0);
    lowWall->SetVariant(1);
    lowWall->Collide(atLowWall, harness.fake.sounds);
    EXPECT_EQ(atLowWall.x, -18.0f) << "over the low wall";
    Vector3 atHighWall(12.5f + 5.5f, 0.5f, 0);
    highWall->Collide(atHighWall, harness.fake.sounds);
    EXPECT_NEAR(atHighWall.x, 12.5f + 4.6f, 1e-4f) << "the decorated wall stops it";
}

// A floor without its model draws nothing, yet its passes still alternate: it glides
// to a move-to target at the same pace as one that draws.
TEST_F(OpenCave, AFloorWithoutItsModelMovesAtTheSamePace)
{
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
        "", Record("OapMain", "Drawn", 0, 0, 0, 1) + Record("OapMain", "Bare", 0, 50, 0, 13))));
    auto* drawn = harness.Find<OapMain>("Drawn");
    auto* bare = harness.Find<OapMain>("Bare");
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(bare, nullptr);
    ASSERT_FALSE(bare->HasBase());
    ASSERT_TRUE(harness.Post(drawn->Block().MoveToId(), "Drawn 10 0 0 1000"));
    ASSERT_TRUE(harness.Post(bare->Block().MoveToId(), "Bare 10 0 50 1000"));
    ASSERT_TRUE(harness.RunUntil([&] { return drawn->IsMoving(); }, 500));
    ASSERT_TRUE(bare->IsMoving());
    harness.RunMs(400);
    EXPECT_GT(drawn->Position().x, 0.5f);
    EXPECT_LT(drawn->Position().x, 9.5f);
    EXPECT_NEAR(bare->Position().x, drawn->Position().x, 1e-4f);
    ASSERT_TRUE(harness.RunUntil([&] { return !bare->IsMoving(); }, 3000));
    EXPECT_EQ(bare->Position().x, 10.0f);
}
