// The rock walls, small and large, in a level, built from level texts by the game's own builder:
// each class's row (type, block, states, steps, model), the record's state and
// variant, a model or variant the shape does not have kept with a log line, the nudges,
// turns, steps and eased move-to of the block, the pause key, the collision pass, the
// draw distance and the render parity of a rock never loaded.
#include "Glowmarsh/objects/scenery/SceneryRock.h"

#include <gtest/gtest.h>

#include <string>

#include "Base/Content/SceneryContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Base/Scenery/LargeRockOutlines.h"
#include "Base/Scenery/RockOutlines.h"
#include "SceneryFiles.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

using SceneryContent::kLargeRocks;
using SceneryContent::kSmallRocks;

// The content rows hold file names without an extension, while a record's model_file is given with
// it.
std::string FileOf(const SceneryContent::Rock& row)
{
    return std::string(row.file) + ".c3d";
}

// Mirrors the prop fixture, but Send takes a SceneryRock. The folder is declared ahead of the
// harness, so the model files are there for as long as the harness lives.
class RockScene : public ::testing::Test {
protected:
    void SetUp() override { WriteSceneryModels(folder); }
    bool Load(const std::string& records)
    {
        return harness.LoadLevel(ObjectHarness::LevelText("    level_time = 300\n    lives = 3", records));
    }
    bool Send(SceneryRock& rock, int32_t offset, const std::string& text)
    {
        return rock.HandleMessage(GameMessage::Make(rock.Block().Base() + offset, 0.0f, text));
    }

    InstallationFolder folder;
    ObjectHarness harness;
};

// These rocks are built straight from a row and an outline, with no level and no model files,
// which is why IsLoaded is false. Each class has two neighbouring states: the on state, such as
// 4000, and the one after it, 4001, in which a new rock starts.
TEST(SceneryRockFamily, EachRowHasItsTypeBlockStatesAndSteps)
{
    const struct {
        int32_t type, base, onState, defaultVariant;
        float horizontalStep;
    } expected[] = {
        {1350, 25000, 4000, 1, 3.125f}, {1370, 25500, 4100, 14, 3.125f}, {1390, 26000, 4200, 1, 3.125f},
        {1410, 26500, 4300, 1, 3.125f}, {1430, 27000, 4500, 7, 3.125f},  {1450, 27500, 4600, 1, 12.5f},
        {1470, 28000, 4700, 7, 12.5f},  {1490, 28500, 4800, 1, 12.5f},
    };
    // Stops the test before the loop if a row was added to or removed from the content table,
    // since the loop reads expected by the table's index.
    ASSERT_EQ(std::size(expected), kLargeRocks.size());
    for (size_t i = 0; i < kLargeRocks.size(); ++i) {
        const SceneryContent::Rock& row = kLargeRocks[i];
        SCOPED_TRACE(std::string(row.className));
        EXPECT_EQ(row.typeId, expected[i].type);
        EXPECT_EQ(LevelClassTable::BlockOf(row.typeId).Base(), expected[i].base);
        EXPECT_EQ(LevelClassTable::BlockOf(row.typeId).MoveToId(), expected[i].base + 16);
        EXPECT_EQ(row.name, row.file);
        // A large rock finds its outline by shape alone, while a small one passes its whole row.
        SceneryRock rock(row, LargeRockOutlines::Of(row.shape));
        EXPECT_EQ(rock.OnState(), expected[i].onState);
        EXPECT_EQ(rock.State(), expected[i].onState + 1);
        EXPECT_EQ(rock.CollisionVariant(), expected[i].defaultVariant);
        EXPECT_FLOAT_EQ(rock.HorizontalStep(), expected[i].horizontalStep);
        EXPECT_FLOAT_EQ(rock.VerticalStep(), 2.5f);
        EXPECT_FLOAT_EQ(rock.VisibilityRadius(), 8.0f);
        EXPECT_FALSE(rock.IsLoaded());
    }
}

// The small table runs parallel to the large one: index i has the same shape in both, its type is
// 200 lower and its block base 5000 lower, as with 1150 and 1350, 20000 and 25000. The on states
// keep no such fixed gap, so they are listed one by one.
TEST(SceneryRockFamily, EachSmallRowHasItsTypeBlockStatesAndSteps)
{
    const struct {
        int32_t type, base, onState, defaultVariant, lastVariant;
    } expected[] = {
        {1150, 20000, 3000, 14, 14}, {1170, 20500, 3100, 1, 14}, {1190, 21000, 3200, 1, 15},
        {1210, 21500, 3300, 1, 7},   {1230, 22000, 3500, 2, 7},  {1250, 22500, 3600, 1, 14},
        {1270, 23000, 3550, 1, 7},   {1290, 23500, 3650, 12, 14},
    };
    ASSERT_EQ(std::size(expected), kSmallRocks.size());
    for (size_t i = 0; i < kSmallRocks.size(); ++i) {
        const SceneryContent::Rock& row = kSmallRocks[i];
        SCOPED_TRACE(std::string(row.className));
        EXPECT_EQ(row.typeId, expected[i].type);
        // The lookup by type must lead back to this very row, so the addresses are compared.
        EXPECT_EQ(SceneryContent::RockOfType(row.typeId), &row);
        EXPECT_EQ(row.shape, kLargeRocks[i].shape);
        EXPECT_EQ(row.lastVariant, expected[i].lastVariant);
        EXPECT_EQ(LevelClassTable::BlockOf(row.typeId).Base(), expected[i].base);
        EXPECT_EQ(LevelClassTable::BlockOf(row.typeId).MoveToId(), expected[i].base + 16);
        EXPECT_EQ(row.name, row.file);
        SceneryRock rock(row, RockOutlines::Of(row));
        EXPECT_EQ(rock.OnState(), expected[i].onState);
        EXPECT_EQ(rock.State(), expected[i].onState + 1);
        EXPECT_EQ(rock.CollisionVariant(), expected[i].defaultVariant);
        EXPECT_FLOAT_EQ(rock.HorizontalStep(), 3.125f);
        EXPECT_FLOAT_EQ(rock.VerticalStep(), 2.5f);
        EXPECT_FLOAT_EQ(rock.VisibilityRadius(), 4.0f);
    }
}

TEST_F(RockScene, EverySmallRockBuildsWithItsOwnBoxAndOutline)
{
    std::string records;
    // A spacing of 6.25 is the full width of a small rock's box, from -3.125 to 3.125, so the
    // rocks stand side by side without overlapping.
    for (size_t i = 0; i < kSmallRocks.size(); ++i)
        records += RockRecord(std::string(kSmallRocks[i].className), "Small" + std::to_string(i), 6.25f * i, 10.0f,
                              180.0f, FileOf(kSmallRocks[i]), 1);
    ASSERT_TRUE(Load(records));
    for (size_t i = 0; i < kSmallRocks.size(); ++i) {
        SCOPED_TRACE(std::string(kSmallRocks[i].className));
        SceneryRock* rock = harness.Find<SceneryRock>("Small" + std::to_string(i));
        ASSERT_NE(rock, nullptr);
        EXPECT_EQ(&rock->Row(), &kSmallRocks[i]);
        EXPECT_TRUE(rock->IsLoaded());
        // The box is given in the rock's own frame, so these numbers are the same for each rock,
        // wherever it stands.
        EXPECT_FLOAT_EQ(rock->CollisionBox().min.x, -3.125f);
        EXPECT_FLOAT_EQ(rock->CollisionBox().max.z, 3.125f);
        EXPECT_FLOAT_EQ(rock->CollisionBox().max.y, 5.0f);
    }
    // The small SS at (18.75, 0, 10) turned 180: local u = 1.0 lies at world x = 17.75.
    SceneryRock& ss = *harness.Find<SceneryRock>("Small3");
    Vector3 hero(17.75f, 0.0f, 10.0f);
    EXPECT_FALSE(ss.Collide(hero, harness.fake.sounds));
    // The push happens in the rock's frame and is turned back afterwards: u goes from 1.0 to
    // 0.71075, and at heading 180 that lies on the negative side of the centre, at x = 18.03925.
    EXPECT_NEAR(hero.x, 18.75f - 0.71075f, 1e-4f);
}

// 1234 is not a state of this class, so the first wall starts in 3301, while the second keeps
// 3300, the on state.
TEST_F(RockScene, ASmallRocksMessagesNudgeByItsOwnSteps)
{
    const std::string file = FileOf(kSmallRocks[3]);
    ASSERT_TRUE(Load(RockRecord("SceneryRockSmlSS", "Wall", 10, 20, 90, file, 1, 1234) +
                     RockRecord("SceneryRockSmlSS", "On", 30, 20, 0, file, 1, 3300)));
    SceneryRock& wall = *harness.Find<SceneryRock>("Wall");
    EXPECT_EQ(wall.State(), 3301);
    EXPECT_EQ(harness.Find<SceneryRock>("On")->State(), 3300);
    EXPECT_TRUE(Send(wall, 4, "Wall"));  // along world z whatever the heading
    EXPECT_FLOAT_EQ(wall.Position().z, 20.0f - 3.125f);
    // Offset 10 replaces the horizontal step with the number in its text, here 6.25, so the next
    // nudge along x goes from 10 to 16.25.
    EXPECT_TRUE(Send(wall, 10, "6.25"));
    EXPECT_TRUE(Send(wall, 7, "Wall"));
    EXPECT_FLOAT_EQ(wall.Position().x, 16.25f);
    // An empty text leaves a step of 0: the nudge that follows is still taken but moves nothing.
    EXPECT_TRUE(Send(wall, 10, ""));
    EXPECT_TRUE(Send(wall, 7, "Wall"));
    EXPECT_FLOAT_EQ(wall.Position().x, 16.25f);
    // A short move-to is dropped with a log line rather than offered again every frame.
    testing::internal::CaptureStderr();
    // The name is followed by two numbers where a move-to needs four. The message still counts as
    // handled, and stderr is captured to keep the expected log line out of the test output.
    EXPECT_TRUE(Send(wall, 16, "Wall 10 0"));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(wall.IsMoving());
    // A move-to that names another object is taken as well and starts nothing. Only the full text
    // with the rock's own name sets it moving.
    EXPECT_TRUE(Send(wall, 16, "Other 10 0 -5 2000"));
    EXPECT_FALSE(wall.IsMoving());
    EXPECT_TRUE(Send(wall, 16, "Wall 10 0 -5 2000"));
    EXPECT_TRUE(wall.IsMoving());
}

// Each record asks for the last variant of its row, so the upper end of the allowed range is shown
// to be accepted and kept. The spacing of 12.5 equals the width of a large rock's box.
TEST_F(RockScene, EveryRockBuildsFromItsRecordAndLoadsItsModel)
{
    std::string records;
    for (size_t i = 0; i < kLargeRocks.size(); ++i)
        records += RockRecord(std::string(kLargeRocks[i].className), "Rock" + std::to_string(i), 12.5f * i, 25.0f,
                              90.0f, FileOf(kLargeRocks[i]), kLargeRocks[i].lastVariant);
    ASSERT_TRUE(Load(records));
    for (size_t i = 0; i < kLargeRocks.size(); ++i) {
        SCOPED_TRACE(std::string(kLargeRocks[i].className));
        SceneryRock* rock = harness.Find<SceneryRock>("Rock" + std::to_string(i));
        ASSERT_NE(rock, nullptr);
        EXPECT_EQ(&rock->Row(), &kLargeRocks[i]);
        EXPECT_TRUE(rock->IsLoaded());
        EXPECT_EQ(rock->CollisionVariant(), kLargeRocks[i].lastVariant);
        EXPECT_FLOAT_EQ(rock->Position().x, 12.5f * i);
        EXPECT_FLOAT_EQ(rock->Position().z, 25.0f);
        EXPECT_FLOAT_EQ(rock->Heading(), 90.0f);
        EXPECT_FLOAT_EQ(rock->CollisionBox().min.x, -6.25f);
        EXPECT_FLOAT_EQ(rock->CollisionBox().max.y, 5.0f);
    }
}

// 4300 is this class's own on state. 4000 is a valid state too, but of another rock class, so it
// is refused in the same way as 0, and both rocks start in 4301.
TEST_F(RockScene, TheRecordsStateIsTakenOnlyWhenItIsOneOfTheClasss)
{
    const std::string file = FileOf(kLargeRocks[3]);
    ASSERT_TRUE(Load(RockRecord("SceneryRockLrgSS", "On", 0, 0, 0, file, 1, 4300) +
                     RockRecord("SceneryRockLrgSS", "Foreign", 20, 0, 0, file, 1, 4000) +
                     RockRecord("SceneryRockLrgSS", "Zero", 40, 0, 0, file, 1, 0)));
    EXPECT_EQ(harness.Find<SceneryRock>("On")->State(), 4300);
    EXPECT_EQ(harness.Find<SceneryRock>("Foreign")->State(), 4301);
    EXPECT_EQ(harness.Find<SceneryRock>("Zero")->State(), 4301);
}

// A level made elsewhere may place a rock for its looks alone, with another shape's
// model or a collision variant its outline has no walls for: the rock stays in the
// level, drawn with the model its record names, and with such a variant it holds no
// one back. A log line names what sets it apart. Each rock stands alone at heading 0
// with a hero `u` beyond its centre in x, where the SS wall of variant 1 pushes.
TEST_F(RockScene, ARockWithAnotherShapesModelOrAVariantItsOutlineLacksStaysInTheLevel)
{
    const struct {
        const char* name;
        const char* className;
        std::string file;
        int variant;
        float u;
        bool logged, solid;
    } cases[] = {
        {"Good", "SceneryRockLrgSS", "CAVSCENERYROCKLRGSS01.C3D", 1, 4.0f, false, true},
        {"OtherShape", "SceneryRockLrgSS", FileOf(kLargeRocks[2]), 1, 4.0f, true, true},
        {"NoName", "SceneryRockLrgSS", "", 1, 4.0f, true, true},
        {"SmallWithLarge", "SceneryRockSmlSS", FileOf(kLargeRocks[3]), 1, 1.0f, true, true},
        {"PastVariants", "SceneryRockLrgSS", FileOf(kLargeRocks[3]), 8, 4.0f, true, false},
        {"NoVariant", "SceneryRockLrgSS", FileOf(kLargeRocks[3]), 0, 4.0f, true, false},
        {"Negative", "SceneryRockLrgSS", FileOf(kLargeRocks[3]), -3, 4.0f, true, false},
    };
    std::string records;
    float x = 0.0f;
    for (const auto& c : cases) {
        records += RockRecord(c.className, c.name, x, 0, 0, c.file, c.variant);
        // The loop that checks the rocks steps x by the same 50 in the same order, so the two
        // loops must change together.
        x += 50.0f;
    }
    // The log lines are written while the level loads, so the capture covers just that call. It is
    // ended before the ASSERT, which could otherwise leave the test with the capture still
    // running.
    testing::internal::CaptureStderr();
    const bool loaded = Load(records);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loaded);
    x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneryRock* rock = harness.Find<SceneryRock>(c.name);
        ASSERT_NE(rock, nullptr);
        EXPECT_TRUE(rock->IsLoaded());
        // The record's number is kept as it stands, even 8, 0 or -3; it is not pulled into the
        // valid range.
        EXPECT_EQ(rock->CollisionVariant(), c.variant);
        // The brackets make the search match a whole name and not part of a longer one.
        EXPECT_EQ(log.find(std::string("SceneryRock: [") + c.name + "]") != std::string::npos, c.logged) << log;
        Vector3 hero(x + c.u, 0.5f, 0.0f);
        rock->Collide(hero, harness.fake.sounds);
        // Solid means here that the hero's x was changed at all; how far he is pushed is checked
        // in other tests.
        EXPECT_EQ(hero.x != x + c.u, c.solid);
        x += 50.0f;
    }
}

// The steps build on one another: each row starts from the position, heading and step sizes the
// rows before it left. After offset 10 sets 1.5, the next nudge goes from 10 to 11.5, and after
// offset 11 sets 0.5, the rise is 0.5. The curve keeps its own step of 12.5, so its z goes from 20
// to 7.5. Here the turns wrap, from 0 to 270 and from 270 to 0.
TEST_F(RockScene, NudgesTurnsAndStepsFollowTheBlock)
{
    ASSERT_TRUE(Load(RockRecord("SceneryRockLrgSS", "Wall", 10, 20, 0, FileOf(kLargeRocks[3]), 1) +
                     RockRecord("SceneryRockLrgLCurve", "Bend", 50, 20, 270, FileOf(kLargeRocks[5]), 1)));
    SceneryRock& wall = *harness.Find<SceneryRock>("Wall");
    SceneryRock& bend = *harness.Find<SceneryRock>("Bend");
    const struct {
        SceneryRock* rock;
        int32_t offset;
        const char* text;
        float x, y, z, heading;
    } steps[] = {
        {&wall, 2, "Wall", 10, 2.5f, 20, 0},         {&wall, 3, "Wall", 10, 0, 20, 0},
        {&wall, 4, "Wall", 10, 0, 16.875f, 0},       {&wall, 5, "Wall", 10, 0, 20, 0},
        {&wall, 6, "Wall", 6.875f, 0, 20, 0},        {&wall, 7, "Wall", 10, 0, 20, 0},
        {&wall, 10, "1.5", 10, 0, 20, 0},            {&wall, 7, "Wall", 11.5f, 0, 20, 0},
        {&wall, 11, "0.5", 11.5f, 0, 20, 0},         {&wall, 2, "Wall", 11.5f, 0.5f, 20, 0},
        {&wall, 8, "Wall", 11.5f, 0.5f, 20, 270},    {&wall, 9, "Wall", 11.5f, 0.5f, 20, 0},
        {&wall, 9, "Wall", 11.5f, 0.5f, 20, 90},     {&bend, 4, "Bend", 50, 0, 7.5f, 270},
        {&bend, 9, "Bend", 50, 0, 7.5f, 0},          {&bend, 9, "Bend", 50, 0, 7.5f, 90},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.rock->GetName()) + " B+" + std::to_string(s.offset));
        EXPECT_TRUE(Send(*s.rock, s.offset, s.text));
        EXPECT_FLOAT_EQ(s.rock->Position().x, s.x);
        EXPECT_FLOAT_EQ(s.rock->Position().y, s.y);
        EXPECT_FLOAT_EQ(s.rock->Position().z, s.z);
        EXPECT_FLOAT_EQ(s.rock->Heading(), s.heading);
    }
    // A heading off the quarter keeps its offset, and the rock is no longer solid.
    wall.SetHeading(45.0f);
    EXPECT_TRUE(Send(wall, 8, "Wall"));
    EXPECT_FLOAT_EQ(wall.Heading(), -45.0f);

    // Offset 0 puts the rock in its on state and raises its flag.
    EXPECT_TRUE(Send(wall, 0, "Wall"));
    EXPECT_EQ(wall.State(), 4300);
    EXPECT_TRUE(wall.OnFlag());
    // This id lies outside the wall's own block and the message names no object, yet the rock
    // answers it by going back to the state after its on state and clearing the flag.
    EXPECT_TRUE(wall.HandleMessage(GameMessage::Make(10000, 0.0f, "")));
    EXPECT_EQ(wall.State(), 4301);
    EXPECT_FALSE(wall.OnFlag());
}

TEST_F(RockScene, AMoveToEasesToItsTargetAndThePauseKeyHoldsIt)
{
    ASSERT_TRUE(Load(RockRecord("SceneryRockLrgEnd", "Gate", 0, 0, 0, FileOf(kLargeRocks[0]), 1)));
    SceneryRock& rock = *harness.Find<SceneryRock>("Gate");
    // Frames are run after this message so that a movement wrongly begun by another object's name
    // would have time to show.
    EXPECT_TRUE(Send(rock, 16, "Other 5 5 5 100"));
    harness.Frames(3);
    EXPECT_FALSE(rock.IsMoving());
    EXPECT_TRUE(Send(rock, 16, "Gate 0 10 0 1000"));
    harness.RunMs(500);
    // Halfway through the 1000 ms the rock is at its fastest, about 0.0157 per millisecond, so a
    // tolerance of 0.3 allows for roughly 19 ms of frame rounding.
    EXPECT_NEAR(rock.Position().y, 5.0f, 0.3f);  // halfway on the cosine ease
    harness.Press(InputDevice::kActionPause);
    // The key press needs frames to take effect, so the height to compare with is read only after
    // them.
    harness.Frames(2);
    const float held = rock.Position().y;
    harness.RunMs(400);
    EXPECT_FLOAT_EQ(rock.Position().y, held);
    harness.Press(InputDevice::kActionPause);
    ASSERT_TRUE(harness.RunUntil([&] { return !rock.IsMoving(); }, 2000));
    // The ease ends on the target itself; the time spent paused does not shorten the way.
    EXPECT_FLOAT_EQ(rock.Position().y, 10.0f);
}

TEST_F(RockScene, TheCollisionPassPutsAHeroBackInTheRocksTurnedFrame)
{
    ASSERT_TRUE(Load(RockRecord("SceneryRockLrgSS", "Wall", 50, 20, 90, FileOf(kLargeRocks[3]), 1)));
    SceneryRock& rock = *harness.Find<SceneryRock>("Wall");
    // At heading 90 the wall's u runs along world -z: u = 4.0 lies at z = 16.
    Vector3 hero(50.0f, 0.5f, 16.0f);
    // The hero is pushed from u = 4.0 to 3.83575, which at this heading changes only z, from 16 to
    // 16.16425. His x must come back from the turn unchanged.
    EXPECT_FALSE(rock.Collide(hero, harness.fake.sounds));
    EXPECT_FLOAT_EQ(hero.x, 50.0f);
    EXPECT_NEAR(hero.z, 20.0f - 3.83575f, 1e-4f);
    EXPECT_FLOAT_EQ(hero.y, 0.5f);
}

// The distance is taken in all three axes and must be strictly below 75. An offset of 43.3 on each
// axis gives 74.998 and is drawn, 43.31 gives 75.015 and is not, and 75 straight up is refused
// just as 75 along z is.
TEST(SceneryRock, IsDrawnOnlyNearerThan75ToTheEye)
{
    const Vector3 rock(10, 0, 10);
    const struct {
        Vector3 eye;
        bool drawn;
    } cases[] = {
        {Vector3(10, 0, 84.99f), true},
        {Vector3(10, 0, 85), false},
        {Vector3(10, 75, 10), false},
        {Vector3(10 + 43.3f, 43.3f, 10 + 43.3f), true},
        {Vector3(10 + 43.31f, 43.31f, 10 + 43.31f), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneryRock::InDrawDistance(c.eye, rock), c.drawn) << c.eye.x << " " << c.eye.y << " " << c.eye.z;
}

TEST_F(RockScene, ARockNeverLoadedKeepsItsParityOnBothPasses)
{
    // Built outside any level, so the test itself decides when the rock gets its model file and
    // when it is loaded.
    SceneryRock rock(kLargeRocks[0], LargeRockOutlines::Of(kLargeRocks[0].shape));
    rock.Render(harness.Services(), FakeServices::UnusedFrustum());
    rock.Render(harness.Services(), FakeServices::UnusedFrustum());
    // Two passes without a model end with the parity set. Once the rock is loaded, a single pass
    // clears it, and the pass after that sets it again.
    EXPECT_TRUE(rock.ParitySet());
    // The model file has to be named before Load, because this rock was not built from a record
    // that would have given it one.
    rock.SetModelFile(FileOf(kLargeRocks[0]));
    rock.Load(harness.Services());
    ASSERT_TRUE(rock.IsLoaded());
    rock.Render(harness.Services(), FakeServices::UnusedFrustum());
    EXPECT_FALSE(rock.ParitySet());
    rock.Unload(harness.Services());
    EXPECT_TRUE(rock.IsLoaded());  // the frustum test still runs after Unload
    // Since the rock still counts as loaded, this pass flips the parity as the one before Unload
    // did.
    rock.Render(harness.Services(), FakeServices::UnusedFrustum());
    EXPECT_TRUE(rock.ParitySet());
}

}  // namespace
