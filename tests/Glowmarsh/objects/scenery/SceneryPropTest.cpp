// The props built from level texts by the game's own builders: each class's row (type,
// block, states, steps, model, zone about its mesh), the circular push of the box, the
// spike and the tree as a table (the box keeps the hero's height, the spike and the
// tree move it), the quarter turns, and the bench: its stadium pushes, its seat that
// catches a falling hero at 0.6 above its base, the height all benches share, and its
// 11.25-degree turns.
#include "Glowmarsh/objects/scenery/SceneryBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Base/Content/SceneryContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/scenery/SceneryProp.h"
#include "Glowmarsh/objects/scenery/SceneryRock.h"
#include "SceneryFiles.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

using SceneryContent::kProps;

// Unlike RockRecord this gives a y and names no model file or variant, so the class alone settles
// which model the prop gets. A state of 0, the default here, leaves the prop in its class's start
// state, such as 10001 for the bench.
std::string PropRecord(const std::string& className, const std::string& name, float x, float y, float z,
                       float heading = 0.0f, int state = 0)
{
    return "record " + className + " {\n    name = \"" + name + "\"\n    x = " + std::to_string(x) +
           "\n    y = " + std::to_string(y) + "\n    z = " + std::to_string(z) + "\n    heading = " +
           std::to_string(heading) + "\n    state = " + std::to_string(state) + "\n}\n";
}

// GoogleTest makes a fresh fixture for each test, so each one starts with newly written models and
// no level of its own loaded. Load builds the props through the harness, and Send then speaks to
// one of them directly, not through the manager.
class PropScene : public ::testing::Test {
protected:
    void SetUp() override { WriteSceneryModels(folder); }
    bool Load(const std::string& records)
    {
        return harness.LoadLevel(ObjectHarness::LevelText("    level_time = 300\n    lives = 3", records));
    }
    bool Send(SceneryProp& prop, int32_t offset, const std::string& text)
    {
        // Offsets count from the base of the prop's own block: offset 8 on the spike, whose base
        // is 45180, is message 45188. The result tells whether the prop took the message, not
        // whether it moved.
        return prop.HandleMessage(GameMessage::Make(prop.Block().Base() + offset, 0.0f, text));
    }
    SceneryBench& Bench(const std::string& name, float x, float y, float z, float heading)
    {
        // An ASSERT returns without a value, so it cannot stand in a function that returns a
        // reference; hence EXPECT.
        EXPECT_TRUE(Load(PropRecord("SceneryBench", name, x, y, z, heading)));
        return *harness.Find<SceneryBench>(name);
    }

    // Declared before the harness, so it is built first and destroyed last, and the files outlast
    // the objects loaded from them.
    InstallationFolder folder;
    ObjectHarness harness;
};

// One index walks both kProps and this table, so the rows must keep the content table's order.
// Blocks lie 20 ids apart, which leaves room for the move-to at base + 16: the bench's is 45156,
// just under the next base of 45160.
TEST_F(PropScene, EachPropBuildsFromItsRecordWithItsRow)
{
    const struct {
        int32_t type, base, startState;
        float radius, horizontalStep, verticalStep;
    } expected[] = {
        {1500, 45140, 10001, 1.25f, 1.25f, 2.5f},
        {1501, 45160, 10011, 1.5f, 1.0f, 1.0f},
        {1502, 45180, 10021, 1.0f, 12.5f, 2.5f},
        {1503, 45200, 10031, 1.25f, 1.0f, 1.0f},
    };
    std::string records;
    for (size_t i = 0; i < kProps.size(); ++i)
        records += PropRecord(std::string(kProps[i].className), "Prop" + std::to_string(i), 10.0f * i, 1, 5, 90);
    // The box accepts 2751 from its record and keeps it, while 10010 is refused and falls back to
    // the start state, 10011.
    records += PropRecord("SceneryBox", "Stored", 50, 0, 0, 0, 2751) + PropRecord("SceneryBox", "Foreign", 60, 0, 0, 0, 10010);
    ASSERT_TRUE(Load(records));
    for (size_t i = 0; i < kProps.size(); ++i) {
        SCOPED_TRACE(std::string(kProps[i].className));
        EXPECT_EQ(kProps[i].typeId, expected[i].type);
        EXPECT_EQ(LevelClassTable::BlockOf(expected[i].type).Base(), expected[i].base);
        EXPECT_EQ(LevelClassTable::BlockOf(expected[i].type).MoveToId(), expected[i].base + 16);
        SceneryProp* prop = harness.Find<SceneryProp>("Prop" + std::to_string(i));
        ASSERT_NE(prop, nullptr);
        // Compares addresses: the prop must point at the row in the content table itself, not at a
        // copy with equal values.
        EXPECT_EQ(&prop->Row(), &kProps[i]);
        EXPECT_EQ(dynamic_cast<SceneryBench*>(prop) != nullptr, expected[i].type == 1500);
        EXPECT_TRUE(prop->IsLoaded());
        EXPECT_EQ(prop->State(), expected[i].startState);
        EXPECT_FLOAT_EQ(prop->Row().pushRadius, expected[i].radius);
        EXPECT_FLOAT_EQ(prop->HorizontalStep(), expected[i].horizontalStep);
        EXPECT_FLOAT_EQ(prop->VerticalStep(), expected[i].verticalStep);
        EXPECT_FLOAT_EQ(prop->VisibilityRadius(), 2.0f);
        EXPECT_FLOAT_EQ(prop->Position().x, 10.0f * i);
        EXPECT_FLOAT_EQ(prop->Position().y, 1.0f);
        EXPECT_FLOAT_EQ(prop->Heading(), 90.0f);
        // The zone: the mesh's foot up to 5, 2 beyond it in x and z.
        EXPECT_FLOAT_EQ(prop->ZoneMin().y, 0.0f);
        // The zone is measured from the prop's own position: this prop stands at y = 1, yet its
        // zone runs from 0 to 5.
        EXPECT_FLOAT_EQ(prop->ZoneMax().y, 5.0f);
        EXPECT_LT(prop->ZoneMin().x, -2.0f);
        EXPECT_GT(prop->ZoneMax().z, 2.0f);
    }
    EXPECT_EQ(harness.Find<SceneryProp>("Stored")->State(), 2751);
    EXPECT_EQ(harness.Find<SceneryProp>("Foreign")->State(), 10011);
}

// The push scales the hero's offset from the prop, height included, until its length equals the
// radius. For the tree (0.8, 0.6, 0) has length 1.0, under 1.25, and becomes (1.0, 0.75, 0). For
// the box (1, 1, 0) has length 1.41421, under 1.5, so x grows to 1.06066, but y stays at 1. The
// distance must be strictly below the radius, and the hero must first be inside the zone.
TEST_F(PropScene, TheBoxKeepsTheHeroesHeightTheSpikeAndTheTreeMoveIt)
{
    ASSERT_TRUE(Load(PropRecord("SceneryBox", "Box", 10, 2, 10) + PropRecord("ScenerySpike", "Spike", 30, 2, 10) +
                     PropRecord("SceneryTree", "Tree", 50, 2, 10, 90)));
    const struct {
        const char* prop;
        Vector3 in, out;  // relative to the prop
    } cases[] = {
        {"Box", {1.0f, 0, 0}, {1.5f, 0, 0}},
        {"Tree", {1.0f, 0, 0}, {1.25f, 0, 0}},
        {"Spike", {1.0f, 0, 0}, {1.0f, 0, 0}},  // 1.0 is not below its radius
        {"Box", {1.0f, 1.0f, 0}, {1.06066f, 1.0f, 0}},
        {"Tree", {1.0f, 1.0f, 0}, {1.0f, 1.0f, 0}},
        {"Tree", {0.8f, 0.6f, 0}, {1.0f, 0.75f, 0}},
        {"Spike", {0, 0.6f, 0.3f}, {0, 0.89443f, 0.44721f}},
        {"Box", {0, 0.5f, -0.5f}, {0, 0.5f, -1.06066f}},
        {"Box", {1.0f, -0.01f, 0}, {1.0f, -0.01f, 0}},  // below the mesh's foot: outside the zone
        {"Box", {1.0f, 5.0f, 0}, {1.0f, 5.0f, 0}},      // in the zone, too far for the circle
        {"Tree", {0.5f, 5.01f, 0}, {0.5f, 5.01f, 0}},   // above the zone
        {"Box", {0, 0, 0}, {0, 0, 0}},                  // on the centre: no way out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " " + std::to_string(c.in.x) + " " + std::to_string(c.in.y) + " " +
                     std::to_string(c.in.z));
        SceneryProp& prop = *harness.Find<SceneryProp>(c.prop);
        Vector3 hero = prop.Position() + c.in;
        // Collide changes the hero's position in place. Its result tells whether he now stands on
        // the prop, which is false for each of these even when he is pushed.
        EXPECT_FALSE(prop.Collide(hero, harness.fake.sounds));
        EXPECT_NEAR(hero.x - prop.Position().x, c.out.x, 1e-4f);
        EXPECT_NEAR(hero.y - prop.Position().y, c.out.y, 1e-4f);
        EXPECT_NEAR(hero.z - prop.Position().z, c.out.z, 1e-4f);
    }
}

// Offset 9 adds 90 degrees and offset 8 takes 90 away, with no general wrap: 45 goes to 135, then
// back through 45 to -45. Offsets 7 and 2 step along x and y by the spike's 12.5 and 2.5.
TEST_F(PropScene, PropsNudgeTurnAQuarterAndMoveOnTheirBlock)
{
    ASSERT_TRUE(Load(PropRecord("ScenerySpike", "Spike", 0, 0, 0, 45)));
    SceneryProp& spike = *harness.Find<SceneryProp>("Spike");
    EXPECT_TRUE(Send(spike, 9, "Spike"));
    EXPECT_FLOAT_EQ(spike.Heading(), 135.0f);
    EXPECT_TRUE(Send(spike, 8, "Spike"));
    EXPECT_TRUE(Send(spike, 8, "Spike"));
    EXPECT_FLOAT_EQ(spike.Heading(), -45.0f);  // only exactly -90 wraps
    // From 0 the next turn lands on exactly -90, the one value that is turned into 270.
    spike.SetHeading(0.0f);
    EXPECT_TRUE(Send(spike, 8, "Spike"));
    EXPECT_FLOAT_EQ(spike.Heading(), 270.0f);
    EXPECT_TRUE(Send(spike, 7, "Spike"));
    EXPECT_FLOAT_EQ(spike.Position().x, 12.5f);
    EXPECT_TRUE(Send(spike, 2, "Spike"));
    EXPECT_FLOAT_EQ(spike.Position().y, 2.5f);
    // A move-to reads the name, the target x, y and z, and a duration in milliseconds. It runs
    // over several frames, so the test waits for the movement to end before it reads the position.
    EXPECT_TRUE(Send(spike, 16, "Spike 0 0 0 500"));
    ASSERT_TRUE(harness.RunUntil([&] { return !spike.IsMoving(); }, 2000));
    EXPECT_FLOAT_EQ(spike.Position().x, 0.0f);
    EXPECT_FLOAT_EQ(spike.Position().y, 0.0f);
}

// The footprint is a stadium of radius 1.25 whose end centres lie 1.25 either side of the middle
// along its length. From (0.6, 2.0) the nearer centre is at z = 1.25, the offset (0.6, 0.75) has
// length 0.96047, and scaling it to 1.25 gives (0.78087, 2.22609). Between the centres the push
// goes straight sideways, and a hero on the centre line goes to the negative side. Headings count
// only as exactly 0, 90, 180 or 270; even -90 and 360 give no push.
TEST_F(PropScene, TheBenchPushesAHeroAtItsFloorOutOfItsFootprint)
{
    const struct {
        float heading;
        Vector3 in, out;  // relative to the bench
    } cases[] = {
        {0, {0.5f, 0, 0}, {1.25f, 0, 0}},
        {0, {0, 0, 0}, {-1.25f, 0, 0}},
        {0, {0.6f, 0, 2.0f}, {0.78087f, 0, 2.22609f}},
        {0, {1.0f, 0, 2.0f}, {1.0f, 0, 2.0f}},  // exactly 1.25 from the end's centre
        {0, {0.3f, 0, -2.4f}, {0.31553f, 0, -2.45953f}},
        {180, {0.5f, 0, 0}, {1.25f, 0, 0}},
        {90, {2.0f, 0, 0.6f}, {2.22609f, 0, 0.78087f}},
        {270, {0, 0, 0.5f}, {0, 0, 1.25f}},
        {45, {0.5f, 0, 0}, {0.5f, 0, 0}},
        {-90, {0.5f, 0, 0}, {0.5f, 0, 0}},
        {360, {0.5f, 0, 0}, {0.5f, 0, 0}},
        {0, {1.3f, 0, 0}, {1.3f, 0, 0}},  // beside the footprint
    };
    SceneryBench& bench = Bench("Bench", 20, 1, -8, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.heading) + ": " + std::to_string(c.in.x) + " " + std::to_string(c.in.z));
        bench.SetHeading(c.heading);
        Vector3 hero = bench.Position() + c.in;
        EXPECT_FALSE(bench.Collide(hero, harness.fake.sounds));
        EXPECT_NEAR(hero.x - bench.Position().x, c.out.x, 1e-4f);
        EXPECT_FLOAT_EQ(hero.y, bench.Position().y + c.out.y);
        EXPECT_NEAR(hero.z - bench.Position().z, c.out.z, 1e-4f);
    }
}

// Whether the hero is caught depends on the height he had in the previous call, so the order of
// these frames matters. At 2.4 he has come down past the seat at 2.6 since the frame at 3.0, and
// he is set on it.
TEST_F(PropScene, TheBenchCatchesAFallingHeroAtItsSeatHeight)
{
    // Heading 90 lays the bench's length along x, so the hero at x = 1.0, z = 0.5 is over the
    // footprint throughout.
    SceneryBench& bench = Bench("Bench", 0, 2, 0, 90);
    const float seat = 2.0f + SceneryBench::kSeatHeight;
    // Frame by frame: falling into the footprint, landing, standing, then stepping up.
    const struct {
        float y;
        bool standing;
        float after;
    } frames[] = {
        {4.0f, false, 4.0f}, {3.0f, false, 3.0f}, {2.4f, true, seat}, {2.55f, true, seat},
        {seat, true, seat},  {3.2f, false, 3.2f}, {2.5f, true, seat},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.y);
        Vector3 hero(1.0f, f.y, 0.5f);
        EXPECT_EQ(bench.Collide(hero, harness.fake.sounds), f.standing);
        EXPECT_FLOAT_EQ(hero.y, f.after);
        EXPECT_FLOAT_EQ(hero.x, 1.0f);
    }
    // Walking in at the base: pushed out, never lifted onto the seat.
    Vector3 walker(0.0f, 2.0f, 0.5f);
    EXPECT_FALSE(bench.Collide(walker, harness.fake.sounds));
    EXPECT_FLOAT_EQ(walker.z, 1.25f);
    // The call before this one was at the base, height 2.0, so he comes from below the seat and
    // 2.3 is left as it is.
    Vector3 stepping(0.0f, 2.3f, 0.5f);
    EXPECT_FALSE(bench.Collide(stepping, harness.fake.sounds));
    EXPECT_FLOAT_EQ(stepping.y, 2.3f);
    // Exactly 5 above the base is in the zone but not caught.
    Vector3 high(0.0f, 6.5f, 0.5f);
    bench.Collide(high, harness.fake.sounds);
    Vector3 top(0.0f, 7.0f, 0.5f);
    EXPECT_FALSE(bench.Collide(top, harness.fake.sounds));
    EXPECT_FLOAT_EQ(top.y, 7.0f);
    // The height is recorded even on a call that does not catch the hero.
    EXPECT_FLOAT_EQ(SceneryBench::LastHeroHeight(), 7.0f);
    // Off the heading's quarters there is no seat.
    bench.SetHeading(45.0f);
    // The recorded 7.0 is above the seat, so on a quarter heading this fall to 2.4 would end on
    // it; the heading of 45 alone prevents that.
    Vector3 off(0.0f, 2.4f, 0.5f);
    EXPECT_FALSE(bench.Collide(off, harness.fake.sounds));
    EXPECT_FLOAT_EQ(off.y, 2.4f);
}

TEST_F(PropScene, BenchesShareTheHeroesLastHeight)
{
    ASSERT_TRUE(Load(PropRecord("SceneryBench", "First", 0, 0, 0) + PropRecord("SceneryBench", "Second", 10, 0, 0)));
    SceneryBench& first = *harness.Find<SceneryBench>("First");
    SceneryBench& second = *harness.Find<SceneryBench>("Second");
    // This call leaves 3.0 as the shared height. The hero at 0.5 over the second bench then counts
    // as having dropped past its seat at 0.6.
    Vector3 above(0.0f, 3.0f, 1.0f);
    first.Collide(above, harness.fake.sounds);
    // The second bench never saw the hero above its seat, yet catches him.
    Vector3 landing(10.0f, 0.5f, 1.0f);
    EXPECT_TRUE(second.Collide(landing, harness.fake.sounds));
    EXPECT_FLOAT_EQ(landing.y, 0.6f);
}

// Unlike the other props' quarter turns, the bench's wrap on both sides: 0 - 11.25 becomes 348.75,
// and 348.75 + 11.25 becomes 0. Eight turns back make 90 degrees and end on 270.
TEST_F(PropScene, TheBenchTurnsInElevenAndAQuarterDegrees)
{
    SceneryBench& bench = Bench("Bench", 0, 0, 0, 0);
    const float back[] = {348.75f, 337.5f, 326.25f, 315.0f, 303.75f, 292.5f, 281.25f, 270.0f};
    for (const float heading : back) {
        EXPECT_TRUE(Send(bench, 8, "Bench"));
        EXPECT_FLOAT_EQ(bench.Heading(), heading);
    }
    bench.SetHeading(348.75f);
    EXPECT_TRUE(Send(bench, 9, "Bench"));
    EXPECT_FLOAT_EQ(bench.Heading(), 0.0f);
    EXPECT_TRUE(Send(bench, 5, "Bench"));
    EXPECT_FLOAT_EQ(bench.Position().z, 1.25f);
}

TEST_F(PropScene, ABenchWithoutItsModelPushesOnlyAtItsBaseAndSeatsNobody)
{
    // SetUp has already written the model, so it must be deleted before the level is loaded. The
    // bench is still built.
    std::filesystem::remove(folder.Path() / "Data/Models/Cavern/Bench_01.c3d");
    SceneryBench& bench = Bench("Bench", 0, 0, 0, 0);
    // With no mesh the zone has no height, so only a hero exactly at the base is inside it.
    EXPECT_FLOAT_EQ(bench.ZoneMax().y, 0.0f);
    Vector3 above(0.0f, 3.0f, 0.5f);
    bench.Collide(above, harness.fake.sounds);
    // With its model the bench would catch this fall from 3.0 to 0.4; here the hero is outside the
    // zone at both heights and keeps his y.
    Vector3 falling(0.3f, 0.4f, 0.5f);
    EXPECT_FALSE(bench.Collide(falling, harness.fake.sounds));
    EXPECT_FLOAT_EQ(falling.y, 0.4f);
    Vector3 walker(0.3f, 0.0f, 0.5f);
    bench.Collide(walker, harness.fake.sounds);
    EXPECT_FLOAT_EQ(walker.x, 1.25f);
}

// The router finds an object by its name in any letter case, but a rock or a prop
// moves on a move-to only when the text names it letter for letter; another case
// takes the message and leaves the object where it stands.
TEST_F(PropScene, AMoveToMovesARockOrPropOnlyWhenItNamesItLetterForLetter)
{
    const auto fileOf = [](const SceneryContent::Rock& row) { return std::string(row.file) + ".c3d"; };
    using SceneryContent::kLargeRocks;
    using SceneryContent::kSmallRocks;
    // Each rock's class name is paired with the model file of its own row in the content tables,
    // so class and model agree.
    ASSERT_TRUE(Load(RockRecord("SceneryRockSmlL", "SmallWall", 0, 0, 0, fileOf(kSmallRocks[1]), 1) +
                     RockRecord("SceneryRockLrgDS", "LargeWall", 20, 0, 0, fileOf(kLargeRocks[2]), 1) +
                     PropRecord("SceneryBench", "Bench", 40, 0, 0) + PropRecord("SceneryBox", "Box", 50, 0, 0) +
                     PropRecord("ScenerySpike", "Spike", 60, 0, 0) + PropRecord("SceneryTree", "Tree", 70, 0, 0)));
    const struct {
        const char* name;
        const char* otherCase;
    } objects[] = {{"SmallWall", "smallwall"}, {"LargeWall", "LARGEWALL"}, {"Bench", "bench"},
                   {"Box", "BOX"},             {"Spike", "sPIKE"},         {"Tree", "tree"}};
    for (const auto& o : objects) {
        SCOPED_TRACE(o.name);
        PieceCore* object = harness.Find<PieceCore>(o.name);
        ASSERT_NE(object, nullptr);
        // Shows that the manager does find the object under the other case, so the refusal below
        // comes from the object itself.
        ASSERT_EQ(harness.manager.FindObject(o.otherCase), object);
        const int32_t moveTo = object->Block().MoveToId();
        // The other case has to be sent first: once the exact name has started the movement,
        // IsMoving could no longer show that this message was ignored.
        EXPECT_TRUE(object->HandleMessage(GameMessage::Make(moveTo, 0.0f, std::string(o.otherCase) + " 5 1 5 100")));
        EXPECT_FALSE(object->IsMoving());
        EXPECT_TRUE(object->HandleMessage(GameMessage::Make(moveTo, 0.0f, std::string(o.name) + " 5 1 5 100")));
        EXPECT_TRUE(object->IsMoving());
    }
}

}  // namespace
