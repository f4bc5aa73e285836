// The path tile framework's rules as tables, on a straight tile whose box comes from
// the demo's base model (x and z -6.25..6.25): the walls, the floor, the blob shadow's
// zone and size, the see-through fade, the box, and gem slots turned with the heading.
#include "Glowmarsh/core/LevelHero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/PathStraight.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "Glowmarsh/objects/tiles/PathTile.h"
#include "PathFiles.h"
#include "torvStatic/View/Camera.h"

namespace {

// Tests the rules by direct calls, with no level and no frames run. The fixture loads a real tile
// for the tests that need its box, floor, gems or caps, while the wall, shadow and fade rules get
// positions and boxes made by hand. Many cases sit just inside and just outside a limit, so a
// changed number or a < in place of <= shows. kHeld, 2.46075, is how far from the centre line the
// straight walls let the hero get.
constexpr float kHeld = 3.75f - 1.28925f;

// The models are written before Load because the box is read from the base model. TearDown unloads
// the tile while the fake services still exist; as the last member, the tile is also destroyed
// before them.
class TileRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        WritePathModels(folder);
        tile.Load(fake.Services());
    }
    void TearDown() override { tile.Unload(fake.Services()); }

    InstallationFolder folder;
    FakeServices fake;
    PathStraight tile;
};

}  // namespace

TEST_F(TileRules, TheBoxComesFromTheBaseModelAndHoldsItsEdgesAndHeights)
{
    const TileBox& box = tile.Box();
    EXPECT_EQ(box.minX, -6.25f);
    EXPECT_EQ(box.maxX, 6.25f);
    EXPECT_EQ(box.minZ, -6.25f);
    EXPECT_EQ(box.maxZ, 6.25f);
    EXPECT_EQ(box.minY, -2.0f);
    EXPECT_EQ(box.maxY, 2.5f);
    const Vector3 at(10, 1, 20);
    struct Case {
        Vector3 hero;
        bool inside;
    };
    // Around (10, 1, 20) the box spans x 3.75..16.25, y -1..3.5 and z 13.75..26.25, and its edges
    // count as inside.
    const Case cases[] = {{{16.25f, 1, 20}, true},  {{16.26f, 1, 20}, false}, {{10, -1, 20}, true},
                          {{10, -1.01f, 20}, false}, {{10, 3.5f, 20}, true}, {{10, 3.51f, 20}, false},
                          {{10, 1, 13.75f}, true},  {{10, 1, 13.7f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(box.Holds(at, c.hero), c.inside) << c.hero.x << " " << c.hero.y << " " << c.hero.z;
}

TEST(PathClamp, StraightWallsHoldTheHeroAcrossThePathOnlyAtTheFourHeadings)
{
    struct Case {
        float heading;
        Vector3 hero;
        Vector3 held;
        const char* what;
    };
    // Away from the origin, so walls measured from the world's centre would fail: at heading 0, x
    // = 104 must come back to 102.46075.
    const Vector3 at(100, 0, 50);
    const Case cases[] = {
        {0, {104, 0, 55}, {100 + kHeld, 0, 55}, "0: x held, z free"},
        {180, {96, 0, 40}, {100 - kHeld, 0, 40}, "180: the other wall"},
        {0, {101, 0, 50}, {101, 0, 50}, "inside the walkway: untouched"},
        {90, {104, 0, 55}, {104, 0, 50 + kHeld}, "90: z held about the tile, x free"},
        {270, {90, 0, 44}, {90, 0, 50 - kHeld}, "270"},
        {45, {110, 0, 60}, {110, 0, 60}, "off the grid: no walls"},
        {360, {110, 0, 60}, {110, 0, 60}, "360 is not 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 hero = c.hero;
        PathClamp::Straight(c.heading, at, hero);
        EXPECT_NEAR(hero.x, c.held.x, 1e-4f);
        EXPECT_EQ(hero.y, c.held.y);
        EXPECT_NEAR(hero.z, c.held.z, 1e-4f);
    }
    // A local side turns with the heading as the model does.
    EXPECT_EQ(PathClamp::Turned(PathClamp::Side::PlusX, 90), PathClamp::Side::MinusZ);
    EXPECT_EQ(PathClamp::Turned(PathClamp::Side::PlusZ, 90), PathClamp::Side::PlusX);
    EXPECT_EQ(PathClamp::Turned(PathClamp::Side::PlusZ, 180), PathClamp::Side::MinusZ);
    EXPECT_EQ(PathClamp::Turned(PathClamp::Side::MinusX, 270), PathClamp::Side::MinusZ);
    EXPECT_FALSE(PathClamp::Turned(PathClamp::Side::PlusX, 45).has_value());
}

TEST_F(TileRules, TheFloorLiftsAHeroBelowItAndATileAt45KeepsTheFloorWithoutWalls)
{
    tile.SetPosition(0, 2, 0);
    Vector3 below(5, 1, 0);
    EXPECT_TRUE(tile.Collide(below, fake.sounds));
    EXPECT_EQ(below.y, 2.0f);
    EXPECT_NEAR(below.x, kHeld, 1e-4f);
    Vector3 above(0, 3, 0);
    // y = 3 is still within the box, which reaches 4.5 here, so false means the floor did nothing,
    // not that the hero was out of reach.
    EXPECT_FALSE(tile.Collide(above, fake.sounds)) << "a hero above the floor is not lifted";
    EXPECT_EQ(above.y, 3.0f);
    // The qualified call runs GameObject's own setter, bypassing any version in the tile classes.
    tile.GameObject::SetHeading(45);
    Vector3 aside(5, 1, 0);
    EXPECT_TRUE(tile.Collide(aside, fake.sounds));
    EXPECT_EQ(aside.x, 5.0f);
    EXPECT_EQ(aside.y, 2.0f);
}

TEST(HeroBlobShadow, TheZoneReachesPastTheBoxAndSevenAndAHalfAboveTheFloor)
{
    TileBox box;
    box.minX = box.minZ = -6.25f;
    box.maxX = box.maxZ = 6.25f;
    box.minY = -2.0f;
    box.maxY = 2.5f;
    const Vector3 at(0, 10, 0);
    struct Case {
        Vector3 hero;
        bool opaque;
        bool on;
        const char* what;
    };
    // The zone is the box widened by 0.85, to 7.1 in x and z, and runs from 0.5 below the tile to
    // 7.5 above it. The shadow lies at the tile's 10 plus 0.05, whatever the hero's height.
    const Case cases[] = {
        {{6.25f, 10, 0}, true, true, "on the edge"},
        {{7.1f, 10, 0}, true, true, "0.85 beyond the edge"},
        {{7.11f, 10, 0}, true, false, "further"},
        {{0, 17.5f, 0}, true, true, "7.5 above"},
        {{0, 17.6f, 0}, true, false, "7.6 above"},
        {{0, 9.5f, -7.1f}, true, true, "0.5 below, at the far corner's reach"},
        {{0, 9.4f, 0}, true, false, "lower"},
        {{0, 10, 0}, false, false, "a faded hero casts none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroBlobShadow shadow;
        shadow.Decide(at, box, c.hero, c.hero, c.opaque);
        EXPECT_EQ(shadow.IsOn(), c.on);
        if (c.on) {
            EXPECT_EQ(shadow.Position().x, c.hero.x);
            EXPECT_EQ(shadow.Position().y, 10.05f);
            EXPECT_EQ(shadow.Position().z, c.hero.z);
        }
    }
    struct Size {
        float heroAbove;
        float half;
    };
    // The half size is 0.85 * (1 - height / 8), with heights below 0 taken as 0: 4 gives 0.425. It
    // is not cut off at 0, so 10 gives -0.2125; within the zone the height is at most 7.45, which
    // keeps it positive.
    const Size sizes[] = {{0.0f, 0.85f}, {-1.0f, 0.85f}, {4.0f, 0.425f}, {8.0f, 0.0f}, {10.0f, -0.2125f}};
    for (const Size& s : sizes)
        EXPECT_NEAR(HeroBlobShadow::HalfSize(10.05f + s.heroAbove, 10.05f), s.half, 1e-5f) << s.heroAbove;
}

TEST(SeeThroughFade, ATileFadesOnlyWhileTheHeroIsBelowItAndTheCameraIsNearer)
{
    TileBox box;
    box.minX = box.minZ = -6.25f;
    box.maxX = box.maxZ = 6.25f;
    const Vector3 at(0, 5, 0);
    Camera nearCamera;
    nearCamera.SetEyeXYZ(1, 20, 1);    // above the tile, 1.4 from its centre on the ground
    Camera farCamera;
    farCamera.SetEyeXYZ(40, 20, 0);
    struct Case {
        Vector3 hero;
        bool cinematic;
        const Camera* camera;
        float fade;
        const char* what;
    };
    // The rows expecting 1 each break one condition for fading. Distances are taken over the
    // ground: the near camera is 1.41 from the centre, so a hero at 3 is farther and one at 0.5
    // nearer. The reach is 6.25 + 3.125 = 9.375, which 9.376 just misses.
    const Case cases[] = {
        {{3, 4, 0}, false, &nearCamera, 0.5f, "1 below: half"},
        {{3, 3.5f, 0}, false, &nearCamera, 0.75f, "1.5 below"},
        {{3, 3, 0}, false, &nearCamera, 0.0f, "2 below: gone"},
        {{3, -10, 0}, false, &nearCamera, 0.0f, "far below"},
        {{3, 5, 0}, false, &nearCamera, 1.0f, "level with it"},
        {{3, 4, 0}, true, &nearCamera, 1.0f, "in a cinematic"},
        {{3, 4, 0}, false, &farCamera, 1.0f, "the camera farther than the hero"},
        {{3, 4, 0}, false, nullptr, 1.0f, "no camera"},
        {{9.376f, 4, 0}, false, &nearCamera, 1.0f, "beyond the box's 3.125 reach"},
        {{0.5f, 4, 0}, false, &nearCamera, 1.0f, "nearer the tile than the camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeeThroughFade fade;
        fade.Compute(at, box, c.hero, c.cinematic, c.camera);
        EXPECT_NEAR(fade.Value(), c.fade, 1e-5f);
    }
}

TEST_F(TileRules, GemSlotsTurnWithTheHeadingAndWithEachQuarterTurn)
{
    GemSet& gems = tile.Gems();
    gems.LayOut(4);  // five triangles on the centre line, z = 5 .. -5
    tile.SetHeading(90);
    // Turned like the model: (0, 0, 5) at heading 90 is (5, 0, 0).
    EXPECT_NEAR(gems.Slots()[0].x, 5.0f, 1e-4f);
    EXPECT_NEAR(gems.Slots()[0].z, 0.0f, 1e-4f);
    tile.TurnForward();
    EXPECT_EQ(tile.Heading(), 180.0f);
    EXPECT_NEAR(gems.Slots()[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(gems.Slots()[0].z, -5.0f, 1e-4f);
    // Two turns back from 180 must put the slot where it was laid out; the next one wraps below 0
    // to 270.
    tile.TurnBackward();
    tile.TurnBackward();
    EXPECT_EQ(tile.Heading(), 0.0f);
    EXPECT_NEAR(gems.Slots()[0].z, 5.0f, 1e-4f);
    tile.TurnBackward();
    EXPECT_EQ(tile.Heading(), 270.0f);
    EXPECT_NEAR(gems.Slots()[0].x, -5.0f, 1e-4f);
}

TEST_F(TileRules, EndCapsLoadOnlyWhenTheRecordAsksForThem)
{
    EXPECT_EQ(tile.Caps().LoadedCount(), 0u);
    PathStraight capped;
    // Asked for before Load, since that is where the caps are loaded.
    capped.SetEndCaps(true);
    capped.Load(fake.Services());
    EXPECT_EQ(capped.Caps().LoadedCount(), 2u);
    capped.Unload(fake.Services());
    EXPECT_EQ(capped.Caps().LoadedCount(), 0u);
}
