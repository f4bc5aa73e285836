// The General, the Lackey and the Yaaman in a level run by the object harness: built from
// their records, scripted by messages through the real router, pushing the hero out,
// pausing on the pause key, and showing their mouths.
#include "Glowmarsh/objects/creatures/Creature.h"
#include "Glowmarsh/objects/face/MouthPatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CreatureFiles.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/creatures/GreenWumpet.h"
#include "Glowmarsh/objects/creatures/StoryWumpet.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/View/Frustum.h"

namespace {

// The values are picked to show what loading does with them: "Boss" and "Helper" are not the names
// the objects are found under, while "Greenie" is; the General's state 20030 gives way to 20031;
// and the headings 450 and 400 must come through without being wrapped to a full turn.
constexpr char kRecords[] = R"(
record GeneralWumpet {
    name = "Boss"
    x = 1
    y = 2
    z = 3
    heading = 90
    state = 20030
}
record LackeyWumpet {
    name = "Helper"
    x = -4
}
record YaamanWumpet {
    z = 8
    heading = 450
}
record GreenWumpet {
    name = "Greenie"
    x = 5
    z = 5
    heading = 400
}
)";

// The mouth shape a model's patch shows now: the atlas cell of its first corner, or 0
// when the patch holds no cell.
int ShownShape(KeyFrameModel* model, size_t firstCorner)
{
    if (!model || !model->GetMesh())
        return 0;
    const std::vector<float>& uv = model->GetMesh()->texCoords[0];
    // Two floats per corner, so corner n needs (n + 1) * 2 of them; a shorter list counts as
    // showing no cell.
    if (uv.size() < (firstCorner + 1) * 2)
        return 0;
    for (int shape = 1; shape <= 32; ++shape) {
        float u = 0, v = 0;
        MouthPatch::CellOf(shape, u, v);
        // Exact float comparison is meant: the patch has to hold the very values CellOf gives. The
        // (0.3, 0.6) the model files start with equals no cell's corner, so a patch nobody has
        // written to falls through to 0.
        if (uv[firstCorner * 2] == u && uv[firstCorner * 2 + 1] == v)
            return shape;
    }
    return 0;
}

const CreatureTraits& GeneralRow()
{
    return *StoryWumpet::RowOf(LevelTypeIds::kGeneralWumpet);
}

// A view that sees the cube from -1 to 1 about the origin and nothing else.
Frustum UnitCubeView()
{
    Frustum frustum;
    // With identity for both matrices, world coordinates are clip coordinates, which is what makes
    // the view the cube from -1 to 1.
    const Frustum::Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    frustum.UpdateFromMatrices(identity, identity);
    return frustum;
}

// Each test gets a fresh installation folder and harness. The files are written in the
// constructor, before a test calls Load, because the creatures read them while loading. The folder
// is declared ahead of the harness and so is destroyed after it.
class CreatureScene : public ::testing::Test {
protected:
    CreatureScene()
    {
        CreatureFiles::WriteModels(folder);
        // Twenty shapes in 2.3 s are 115 ms apiece. They all differ, and none occurs in the two
        // breathing tracks below, so the shape on show tells both which track is playing and how
        // far it has come.
        std::vector<uint8_t> words;  // shapes 11 to 30, 2.3 s
        for (uint8_t shape = 11; shape <= 30; ++shape)
            words.push_back(shape);
        CreatureFiles::WriteTrack(folder, "Gest_Wave", words);
        CreatureFiles::WriteTrack(folder, "Breathe_Deep", {2, 3});
        CreatureFiles::WriteTrack(folder, "Breathe_Shallow", {6});
    }

    // Builds a level from the records at difficulty 2, the value the creatures are later expected
    // to report. The offset is added to the position of every record.
    bool Load(std::string_view records = kRecords, const Vector3& offset = {})
    {
        return harness.LoadLevel(ObjectHarness::LevelText("difficulty = 2", records), offset);
    }

    // Dereferences the result of Find unchecked, so a test must have loaded a level with a General
    // in it first.
    StoryWumpet& General() { return *harness.Find<StoryWumpet>("GeneralWumpet"); }

    InstallationFolder folder;
    ObjectHarness harness;
};

}  // namespace

TEST_F(CreatureScene, RecordsBuildEachCreatureWithItsNameStateAndPlace)
{
    ASSERT_TRUE(Load(kRecords, Vector3(1000, 0, 1000)));
    struct Expected {
        const char* name;
        int32_t typeId;
        int32_t state;
        Vector3 at;
        float heading;
    };
    // Positions are record plus offset: the General's (1, 2, 3) with (1000, 0, 1000) gives (1001,
    // 2, 1003). Coordinates a record leaves out count as 0, as does the Lackey's missing heading.
    const Expected expected[] = {
        {"GeneralWumpet", 952, 20031, {1001, 2, 1003}, 90},
        {"LackeyWumpet", 953, 20036, {996, 0, 1000}, 0},
        {"YaamanWumpet", 954, 20041, {1000, 0, 1008}, 450},
        {"Greenie", 955, 20046, {1005, 0, 1005}, 400},
    };
    ASSERT_EQ(harness.manager.ObjectCount(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        Creature* creature = harness.Find<Creature>(e.name);
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(creature->GetName(), e.name);
        EXPECT_EQ(creature->TypeId(), e.typeId);
        EXPECT_EQ(creature->State(), e.state);
        EXPECT_EQ(creature->Position().x, e.at.x);
        EXPECT_EQ(creature->Position().y, e.at.y);
        EXPECT_EQ(creature->Position().z, e.at.z);
        EXPECT_EQ(creature->Heading(), e.heading);
        EXPECT_EQ(creature->Difficulty(), 2.0f);
        EXPECT_EQ(creature->Manager(), &harness.manager);
        EXPECT_TRUE(creature->Gestures().IsActive());
    }
    // The three story characters wave from Load on.
    EXPECT_EQ(General().Gestures().CurrentGesture(), 26);
    // Mode 9 is the looping playback.
    EXPECT_EQ(General().CurrentModel()->GetAnimMode(), 9);
}

TEST_F(CreatureScene, StatesOutsideTheClassesTwoAreIgnored)
{
    StoryWumpet general(GeneralRow());
    EXPECT_EQ(general.State(), 20031);
    EXPECT_EQ(general.SetState(20030), 20030);
    EXPECT_EQ(general.State(), 20030);
    // SetState hands back the number it was asked for even when it ignores it, so the return value
    // does not tell whether the change took place; State() does.
    EXPECT_EQ(general.SetState(20035), 20035);
    EXPECT_EQ(general.State(), 20030);
    GreenWumpet green;
    green.SetState(20031);
    EXPECT_EQ(green.State(), 20046);
    green.SetState(20045);
    EXPECT_EQ(green.State(), 20045);
}

// Every id of the common block on each class, as a script sends them through the router.
TEST_F(CreatureScene, TheMessageBlockMovesTurnsAndSwitchesEachCreature)
{
    ASSERT_TRUE(Load());
    // One message and what it must do to the creature: the change of position and heading against
    // the moment before it, and the on state and flag afterwards. The rows run in order on the
    // same creature, so state and flag carry over from one row to the next.
    struct Step {
        int32_t offset;  // from the class's base; -1 for 10000
        const char* text;
        Vector3 moved;
        float turned;
        bool on;
        bool flag;
    };
    // clearsFlag tells whether the messages at offsets 1 and 13, and 10000, take the flag down.
    // They do for three of the classes; the General keeps his.
    struct ClassCase {
        const char* name;
        int32_t base;
        bool clearsFlag;
    };
    const ClassCase classes[] = {
        {"GeneralWumpet", 10500, false}, {"LackeyWumpet", 10550, true},
        {"YaamanWumpet", 10600, true},   {"Greenie", 10650, true},
    };
    for (const ClassCase& k : classes) {
        SCOPED_TRACE(k.name);
        Creature& c = *harness.Find<Creature>(k.name);
        // Built anew for each class, since the text is the creature's name and the expected flag
        // depends on clearsFlag. The vertical step is still 0.25 after the "2" row, which shows
        // that the message did not arrive. Offset 0 follows the switch-off at offset 1 so that
        // 10000 has a creature in its on state to switch off.
        const Step steps[] = {
            {0, k.name, {}, 0, true, true},
            {2, k.name, {0, 0.25f, 0}, 0, true, true},
            {11, "2", {}, 0, true, true},  // routed by the whole text: names nobody
            {3, k.name, {0, -0.25f, 0}, 0, true, true},
            {4, k.name, {0, 0, -1.25f}, 0, true, true},
            {5, k.name, {0, 0, 1.25f}, 0, true, true},
            {6, k.name, {-1.25f, 0, 0}, 0, true, true},
            {7, k.name, {1.25f, 0, 0}, 0, true, true},
            {9, k.name, {}, 90, true, true},
            {8, k.name, {}, -90, true, true},
            {13, k.name, {}, 0, true, !k.clearsFlag},
            {12, k.name, {}, 0, true, true},
            {1, k.name, {}, 0, false, !k.clearsFlag},
            {0, k.name, {}, 0, true, true},
            {-1, "", {}, 0, false, !k.clearsFlag},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.offset);
            const Vector3 before = c.Position();
            const float heading = c.Heading();
            // For the General offset 2 becomes 10502, the same id the step test below uses to
            // raise him. 10000 stands outside the class blocks and is sent as it is, with no name.
            harness.Post(s.offset < 0 ? 10000 : k.base + s.offset, s.text);
            harness.Frames(2);
            EXPECT_NEAR(c.Position().x - before.x, s.moved.x, 1e-5);
            EXPECT_NEAR(c.Position().y - before.y, s.moved.y, 1e-5);
            EXPECT_NEAR(c.Position().z - before.z, s.moved.z, 1e-5);
            EXPECT_FLOAT_EQ(c.Heading() - heading, s.turned);
            EXPECT_EQ(c.State() == c.Traits().onState, s.on);
            EXPECT_EQ(c.Flag(), s.flag);
        }
    }
}

TEST_F(CreatureScene, StepsFollowTheirMessages)
{
    ASSERT_TRUE(Load());
    StoryWumpet& general = General();
    // Straight to the object: the router finds no object named "2".
    general.PostMessageAt(10511, 0, "2");
    // Id 10511 sets the vertical step and 10510 the horizontal one. The 10502 further down then
    // lifts him by 2.0, where the step he was loaded with would give 0.25.
    general.PostMessageAt(10510, 0, "0.5");
    harness.Frame();
    EXPECT_EQ(general.VerticalStep(), 2.0f);
    EXPECT_EQ(general.HorizontalStep(), 0.5f);
    const float y = general.Position().y;
    harness.Post(10502, "GeneralWumpet");
    harness.Frames(2);
    EXPECT_FLOAT_EQ(general.Position().y, y + 2.0f);
}

TEST_F(CreatureScene, AMoveToGlidesTheNamedCreatureOnly)
{
    ASSERT_TRUE(Load());
    StoryWumpet& general = General();
    const Vector3 start = general.Position();
    harness.Post(10540, "LackeyWumpet 50 0 50 100");  // routed to the Lackey, not ours
    // Put on the General's own queue, past the router, so that he has to compare the name in the
    // text himself. He must take the message off the queue without moving.
    general.PostMessageAt(10540, 0, "LackeyWumpet 50 0 50 100");
    harness.Frames(2);
    EXPECT_FALSE(general.IsMoving());
    EXPECT_EQ(general.Queue().Count(), 0u);
    // The text is name, x, y, z and milliseconds. The name is in lower case here and must still
    // match.
    harness.Post(10540, "generalwumpet 10 0 5 2000");
    harness.Frames(2);
    ASSERT_TRUE(general.IsMoving());
    harness.RunMs(1000);
    // Half way in time is about half way in space: the ease is symmetric.
    EXPECT_NEAR(general.Position().x, (start.x + 10.0f) / 2.0f, 0.4f);
    // Brings the total past the 2000 ms of the move. The end has to be the target exactly, not
    // merely near it, hence the plain equality below.
    harness.RunMs(1100);
    EXPECT_FALSE(general.IsMoving());
    EXPECT_EQ(general.Position().x, 10.0f);
    EXPECT_EQ(general.Position().y, 0.0f);
    EXPECT_EQ(general.Position().z, 5.0f);
}

TEST_F(CreatureScene, IdsOutsideTheBlockGoToTheManager)
{
    ASSERT_TRUE(Load());
    StoryWumpet& general = General();
    const size_t queued = harness.manager.Queue().Count();
    general.PostMessageAt(10520, 0, "");  // inside the block's span but not the class's
    general.PostMessageAt(11005, 0, "Cage1");
    // Called directly instead of running a frame, so that the manager does not get to work on its
    // own queue before the two messages handed on are counted.
    general.ProcessMessages(harness.fake.gameClock);
    EXPECT_EQ(general.Queue().Count(), 0u);
    EXPECT_EQ(harness.manager.Queue().Count(), queued + 2);
    // Without a manager they stay queued.
    StoryWumpet alone(GeneralRow());
    alone.PostMessageAt(11005, 0, "Cage1");
    alone.ProcessMessages(harness.fake.gameClock);
    EXPECT_EQ(alone.Queue().Count(), 1u);
}

TEST(Creature, CollidePushesTheHeroOutToItsDistance)
{
    // With the General at (2, 3, 3), a hero 1.6 to the side is moved out to d along the same line.
    // The diagonal one is off by (0.5, 0.5), so d is shared out as d / sqrt(2) on both axes. At
    // the centre there is no direction to push along, and upwards is taken; the NaN check below
    // guards against dividing by that zero length.
    struct Case {
        const char* what;
        Vector3 hero;
        Vector3 after;
    };
    const float d = Creature::kPushDistance;
    const Case cases[] = {
        {"straight above", {2, 4, 3}, {2, 3 + d, 3}},
        {"at 1.7, left alone", {2, 3, 4.7f}, {2, 3, 4.7f}},
        {"just inside", {2 + 1.6f, 3, 3}, {2 + d, 3, 3}},
        {"diagonally", {2.5f, 3.5f, 3}, {2 + d / std::sqrt(2.0f), 3 + d / std::sqrt(2.0f), 3}},
        {"at the centre: out upwards", {2, 3, 3}, {2, 3 + d, 3}},
    };
    StoryWumpet general(GeneralRow());
    general.SetPosition(2, 3, 3);
    SoundManager sounds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 hero = c.hero;
        // Collide changes the position it is passed, hence the copy, and returns false even when
        // it has pushed.
        EXPECT_FALSE(general.Collide(hero, sounds));
        EXPECT_NEAR(hero.x, c.after.x, 1e-5);
        EXPECT_NEAR(hero.y, c.after.y, 1e-5);
        EXPECT_NEAR(hero.z, c.after.z, 1e-5);
        EXPECT_FALSE(std::isnan(hero.x) || std::isnan(hero.y) || std::isnan(hero.z));
    }
}

TEST_F(CreatureScene, ThePauseKeyStopsTheWaveAndTheMouthUntilPressedAgain)
{
    ASSERT_TRUE(Load());
    StoryWumpet& yaaman = *harness.Find<StoryWumpet>("YaamanWumpet");
    KeyFrameModel& wave = *yaaman.CurrentModel();
    harness.RunMs(300);
    const float position = wave.GetPosition();
    const double mouthMs = yaaman.Lips().Clock().ElapsedMs();
    harness.Press(InputDevice::kActionPause);
    harness.Frame();
    EXPECT_TRUE(yaaman.IsPaused());
    harness.RunMs(1000);
    // The position was read before the key was pressed, so the frame that handles the press must
    // already leave the wave alone. The mouth's clock is allowed up to 20 ms more.
    EXPECT_FLOAT_EQ(wave.GetPosition(), position);
    EXPECT_NEAR(yaaman.Lips().Clock().ElapsedMs(), mouthMs, 20.0);
    harness.Press(InputDevice::kActionPause);
    harness.Frame();
    EXPECT_FALSE(yaaman.IsPaused());
    harness.RunMs(200);
    EXPECT_NE(wave.GetPosition(), position);
    EXPECT_GT(yaaman.Lips().Clock().ElapsedMs(), mouthMs + 150.0);
}

// Out of view the General still runs its logic once a frame, but draws nothing, so his
// wave stands still.
TEST_F(CreatureScene, OutOfViewACreatureUpdatesButDrawsNothing)
{
    ASSERT_TRUE(Load());
    const Frustum view = UnitCubeView();
    harness.SetFrustum(&view);
    StoryWumpet& general = General();
    general.SetPosition(0, 0, 0);
    harness.RunMs(200);
    const float waving = general.CurrentModel()->GetPosition();
    // Bound models wait at frame 1, so a position above 1 proves that the wave ran while he was in
    // view. Without it the standstill checked later would prove nothing.
    EXPECT_GT(waving, 1.0f);
    general.SetPosition(40, 0, 0);
    harness.Post(10540, "GeneralWumpet 50 0 0 1000");
    harness.RunMs(500);
    EXPECT_EQ(general.CurrentModel()->GetPosition(), waving);
    // Half of a 1000 ms move from 40 to 50 should be near 45. The lower bound fails if the logic
    // stops out of view, the upper one if the move has already run to its end.
    EXPECT_GT(general.Position().x, 40.5f);  // the move went on, once a frame
    EXPECT_LT(general.Position().x, 49.5f);
    EXPECT_TRUE(general.ParitySet());
}

// The Yaaman says the wave's track once over his looping wave, then, breathing deeply,
// keeps looping that track.
TEST_F(CreatureScene, TheYaamansMouthSaysTheWaveThenLoopsIt)
{
    ASSERT_TRUE(Load());
    StoryWumpet& yaaman = *harness.Find<StoryWumpet>("YaamanWumpet");
    KeyFrameModel* wave = yaaman.CurrentModel();
    const size_t first = MouthPatch::kYaamanFirstCorner;
    harness.Frame();
    EXPECT_TRUE(yaaman.Lips().IsPlayingOnce());
    EXPECT_EQ(ShownShape(wave, first), 11);
    // 230 ms at 115 ms a shape is two shapes on from 11.
    harness.RunMs(230);
    EXPECT_EQ(ShownShape(wave, first), 13);
    ASSERT_TRUE(harness.RunUntil([&yaaman] { return !yaaman.Lips().IsPlayingOnce(); }, 3000));
    EXPECT_GE(harness.NowMs(), 2300.0);
    EXPECT_EQ(ShownShape(wave, first), 4);  // the rest mouth at the end
    // Shape 11 means the wave's track is kept for the loop; the Breathe_Deep track would start
    // with shape 2.
    harness.Frame();
    EXPECT_EQ(ShownShape(wave, first), 11);  // the loop starts over the same track
    EXPECT_EQ(yaaman.Lips().LoopKind(), 2);
    // The General says nothing with his wave; the Lackey has no mouth.
    EXPECT_EQ(ShownShape(General().CurrentModel(), MouthPatch::kGeneralFirstCorner), 0);
    EXPECT_EQ(harness.Find<StoryWumpet>("LackeyWumpet")->Lips().LoopKind(), 1);
}

TEST_F(CreatureScene, UnloadGivesBackModelsAndTextures)
{
    // Counted before Load and compared with the counts after removal, so entries that are there
    // without any creature do not matter.
    const size_t models = harness.fake.models.EntryCount();
    const size_t textures = harness.fake.textures.EntryCount();
    ASSERT_TRUE(Load());
    EXPECT_GT(harness.fake.models.EntryCount(), models);
    harness.manager.RemoveAll(harness.Services());
    EXPECT_EQ(harness.fake.models.EntryCount(), models);
    EXPECT_EQ(harness.fake.textures.EntryCount(), textures);
}
