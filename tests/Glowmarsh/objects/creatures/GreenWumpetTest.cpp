// The Green creature in a level run by the object harness: its moods, the clips its
// modes chain, its walk, its timed turn and its wandering eyes, on the models the
// creatures' files give.
#include "Glowmarsh/objects/creatures/GreenWumpet.h"
#include "Glowmarsh/objects/face/FaceBlock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "CreatureFiles.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/Frustum.h"

namespace {

// The level text for the scenes below, which load one creature, step the harness through time and
// read its state back. The record gives a name only, and Load finds the creature by it. The tests
// count on the defaults for the rest: it starts at the origin with heading 0, so half of a turn to
// 90 reads about 45.
constexpr char kGreenAtOrigin[] = R"(
record GreenWumpet {
    name = "Greenie"
}
)";

// Seeds rand() so that the next Load picks the mood.
void SeedForMood(int mood)
{
    // The mood must be 1, 2 or 3, the only results of the remainder plus one. With another value
    // no seed would match and the search would not end.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 3 + 1 == mood) {
            // The trial above used up the first number, so the same seed is set again to make the
            // next call return it once more. Another rand() call before the level loads would
            // spoil the choice.
            std::srand(seed);
            return;
        }
    }
}

// The cube from -10 to 10 about the origin is in view, nothing else.
Frustum CubeView()
{
    Frustum frustum;
    // Scaling by 0.1 brings 10 to 1, the edge of the clip volume. A creature at z -4 lands on -0.4
    // and is in view; at x 40 it lands on 4 and is out.
    const Frustum::Matrix shrink = {0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1};
    const Frustum::Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    frustum.UpdateFromMatrices(shrink, identity);
    return frustum;
}

class GreenScene : public ::testing::Test {
protected:
    GreenScene()
    {
        // The models and tracks have to be in the folder before a test calls Load.
        CreatureFiles::WriteModels(folder);
        CreatureFiles::WriteTrack(folder, "Breathe_Shallow", {6, 7});
        CreatureFiles::WriteTrack(folder, "Breathe_Deep", {2, 3, 2});
        CreatureFiles::WriteTrack(folder, "Gest_Wave", {21, 22, 23});
        harness.SetFrustum(&view);
    }

    GreenWumpet& Load(int mood)
    {
        // Has to come directly before the level loads, because the mood is drawn from the next
        // random number.
        SeedForMood(mood);
        EXPECT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("", kGreenAtOrigin)));
        GreenWumpet* green = harness.Find<GreenWumpet>("Greenie");
        EXPECT_NE(green, nullptr);
        return *green;
    }

    bool RunUntil(const std::function<bool()>& condition, uint32_t deadlineMs)
    {
        return harness.RunUntil(condition, deadlineMs);
    }

    // Declared ahead of the harness, so the folder is made before it and destroyed after it.
    InstallationFolder folder;
    ObjectHarness harness;
    Frustum view = CubeView();
};

}  // namespace

TEST_F(GreenScene, EachMoodLoadsItsModelsAndPlaysItsIdleLoop)
{
    struct Case {
        int mood;
        int32_t idle;
        uint32_t first, last;
        std::vector<int32_t> flagged;
        // Counts the gesture models alone; the walking model is added in the check.
        size_t gestureModels;
    };
    // Each mood has the wave and the two breathing clips, plus its own. Only the listed ids are
    // flagged: 26 is, while 29 and 30 are not, although the table lets the wave file serve them
    // too.
    const Case cases[] = {
        {1, 36, 1, 15, {26, 49, 50, 36, 39}, 5},
        {2, 42, 5, 20, {26, 49, 50, 42}, 4},
        {3, 46, 6, 26, {26, 49, 50, 46}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mood);
        // Taken anew for each mood, so the difference counts only what this load added: 5 + 1 = 6
        // entries for mood 1.
        const size_t before = harness.fake.models.EntryCount();
        GreenWumpet& green = Load(c.mood);
        EXPECT_EQ(green.Mood(), c.mood);
        EXPECT_EQ(harness.fake.models.EntryCount() - before, c.gestureModels + 1);  // and the walking model
        for (int32_t id = 1; id <= 50; ++id) {
            const bool flagged = std::find(c.flagged.begin(), c.flagged.end(), id) != c.flagged.end();
            EXPECT_EQ(green.Gestures().Entry(id)->hasModel, flagged) << id;
        }
        EXPECT_EQ(green.Gestures().CurrentGesture(), c.idle);
        KeyFrameModel& idle = *green.CurrentModel();
        EXPECT_EQ(idle.GetStartFrame(), c.first);
        EXPECT_EQ(idle.GetEndFrame(), c.last);
        EXPECT_EQ(idle.GetAnimMode(), 9);
        EXPECT_FLOAT_EQ(idle.GetAnimSpeed(), 15.0f);
        // While a gesture model plays, the walking model's range ends at frame 1.
        EXPECT_EQ(green.BaseModel()->GetEndFrame(), 1u);
        EXPECT_EQ(green.GetMode(), 1);
        // The idle clip runs from its first frame to its last and round again.
        std::set<int32_t> shown;
        harness.RunMs(3000);
        for (int i = 0; i < 200; ++i) {
            harness.Frame();
            shown.insert(green.CurrentModel()->GetCurrentFrame());
        }
        // The set is sorted, so its first element is the lowest frame seen and its last the
        // highest.
        EXPECT_EQ(*shown.begin(), static_cast<int32_t>(c.first));
        // One frame short is accepted, since sampling once per harness frame can miss the last
        // one: mood 1 must show frame 14 or later.
        EXPECT_GE(*shown.rbegin(), static_cast<int32_t>(c.last) - 1);
        harness.manager.RemoveAll(harness.Services());
        // Back at the starting count, which shows that removing the creature releases its models
        // and leaves a clean start for the next mood.
        EXPECT_EQ(harness.fake.models.EntryCount(), before);
    }
}

TEST_F(GreenScene, LoadSlidesTheEyesOfTheWalkingModel)
{
    GreenWumpet& green = Load(1);
    const std::vector<float>& uv = green.BaseModel()->GetMesh()->texCoords[0];
    // Coordinates lie in pairs, u then v, so a corner's u is at twice its number and its v one
    // further.
    const size_t at = FaceBlock::kFirstCorner * 2;
    // The model files give 0.3 and 0.6. A slide of 20 / 180, about 0.111, makes them about 0.189
    // and 0.711.
    EXPECT_FLOAT_EQ(uv[at], 0.3f - 20.0f / 180.0f);
    EXPECT_FLOAT_EQ(uv[at + 1], 0.6f + 20.0f / 180.0f);
    EXPECT_FLOAT_EQ(uv[at - 2], 0.3f);  // the corner before the block
    // The first corner after the block. With the one before it, this shows that the slide stays
    // within the block.
    EXPECT_FLOAT_EQ(uv[(FaceBlock::kFirstCorner + FaceBlock::kCorners) * 2], 0.3f);
    EXPECT_FLOAT_EQ(green.Lips().LoopKind(), 1);
}

// The walk-out a prison performs, step by step: attention, waking, breathing, a turn to
// the door, the walk, a wave, and back to sleep once nobody looks.
TEST_F(GreenScene, ModesAndTheWalkOutFollowOneAnotherStepByStep)
{
    GreenWumpet& green = Load(1);
    // Steps share one creature, and each starts from the state the one before left, so they cannot
    // be reordered or run alone.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<bool()> until;
        // Zero marks a step that has nothing to wait for.
        uint32_t deadlineMs;
        std::function<void()> check;
    };
    const Step steps[] = {
        {"sleeping", [] {}, [] { return true; }, 0,
         [&] {
             EXPECT_EQ(green.Gestures().CurrentGesture(), 36);
             EXPECT_EQ(green.GetMode(), 1);
         }},
        {"attention: the sleep clip finishes, then the surprised wake-up",
         [&] { green.SetMode(GreenWumpet::kAttentionMode); },
         [&] { return green.Gestures().CurrentGesture() == 39; }, 2000,
         [&] {
             // The mode has already changed while the wake-up clip still plays; the creature does
             // not count as attentive yet.
             EXPECT_EQ(green.GetMode(), 6);
             EXPECT_FALSE(green.IsAttentive());
             EXPECT_TRUE(green.IsWaking());
             EXPECT_EQ(green.CurrentModel()->GetStartFrame(), 1u);
             EXPECT_EQ(green.CurrentModel()->GetEndFrame(), 16u);
             EXPECT_EQ(green.CurrentModel()->GetAnimMode(), 10);
         }},
        {"awake: breathing clips follow", [] {},
         [&] { return green.Gestures().CurrentGesture() >= 49; }, 3000,
         [&] {
             EXPECT_TRUE(green.IsBreathing());
             EXPECT_FALSE(green.IsWaking());
         }},
        {"turns to the door", [&] { green.TurnTo(180.0f, 500.0f); }, [&] { return !green.IsTurning(); }, 1000,
         [&] { EXPECT_NEAR(green.Heading(), 180.0f, 1.0f); }},
        {"walks out", [&] { green.WalkTo(0.0f, 0.0f, -4.0f, 4000.0f); }, [&] { return !green.IsWalking(); }, 6000,
         [&] {
             // Exact equality, so arriving must put the creature on the target and not merely near
             // it.
             EXPECT_EQ(green.Position().x, 0.0f);
             EXPECT_EQ(green.Position().z, -4.0f);
             EXPECT_FALSE(green.IsBreathing());
             EXPECT_FALSE(green.Gestures().IsActive());
         }},
        {"waves once, then breathes deeply on its walking model",
         [&] { EXPECT_TRUE(green.PlayGestureWithPhn(25)); }, [&] { return !green.Gestures().IsActive(); }, 3000,
         [&] {
             // The call counts gestures from 0 and the table from 1, so 25 plays entry 26, the
             // wave.
             EXPECT_EQ(green.Gestures().CurrentGesture(), 26);
             EXPECT_EQ(green.CurrentModel(), green.BaseModel());
             EXPECT_EQ(green.Lips().LoopKind(), 2);
             EXPECT_EQ(green.Lips().Track().Length(), 3);
         }},
        {"idle while in view only waits", [&] { green.SetMode(GreenWumpet::kIdleMode); },
         [&] { return false; }, 500,
         [&] {
             // In view, the request stays pending. The condition of this step is never true, so it
             // runs its full 500 ms to show that nothing starts.
             EXPECT_TRUE(green.IsIdlePending());
             EXPECT_FALSE(green.Gestures().IsActive());
         }},
        {"out of view it falls asleep", [&] { green.SetPosition(40.0f, 0.0f, 0.0f); },
         [&] { return !green.IsIdlePending(); }, 100,
         [&] {
             EXPECT_TRUE(green.IsOutOfView());
             EXPECT_EQ(green.Gestures().CurrentGesture(), 36);
             EXPECT_TRUE(green.Gestures().IsActive());
             EXPECT_EQ(green.BaseModel()->GetEndFrame(), 1u);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        const bool reached = RunUntil(step.until, step.deadlineMs);
        // Comparing with a std::string compares the text, not the pointers. The wording must match
        // the step above, or its expected timeout would be reported as a failure.
        const bool waitsOnly = step.what == std::string("idle while in view only waits");
        if (step.deadlineMs > 0 && !waitsOnly) {
            EXPECT_TRUE(reached);
        }
        step.check();
    }
}

TEST_F(GreenScene, IdleOutOfViewStartsAtOnce)
{
    GreenWumpet& green = Load(3);
    green.SetMode(GreenWumpet::kAttentionMode);
    // Attention takes mood 3 out of its loop, entry 46, through the closing clip, entry 47.
    ASSERT_TRUE(RunUntil([&] { return green.Gestures().CurrentGesture() == 47; }, 3000));
    green.SetPosition(40.0f, 0.0f, 0.0f);
    // One frame has to pass for the new position to be tested against the view.
    harness.Frame();
    ASSERT_TRUE(green.IsOutOfView());
    green.SetMode(GreenWumpet::kIdleMode);
    // Nobody sees the change, so the loop starts within the call itself, where a creature in view
    // would be left pending.
    EXPECT_FALSE(green.IsIdlePending());
    EXPECT_EQ(green.Gestures().CurrentGesture(), 46);
    EXPECT_FALSE(green.IsWaking());
    EXPECT_FALSE(green.IsBreathing());
    green.SetMode(3);  // only stored
    EXPECT_EQ(green.GetMode(), 3);
}

TEST_F(GreenScene, AWalkStartsStridesSlowsAndArrivesExactly)
{
    GreenWumpet& green = Load(2);
    KeyFrameModel& walk = *green.BaseModel();
    green.WalkTo(4.0f, 0.0f, 0.0f, 4000.0f);
    harness.Frame();
    // A walk begun from standing plays frames 1 to 16 once before the stride.
    EXPECT_EQ(walk.GetStartFrame(), 1u);  // the first step
    EXPECT_EQ(walk.GetEndFrame(), 16u);
    EXPECT_FALSE(green.Gestures().IsActive());
    harness.RunMs(250);
    EXPECT_GE(green.WalkingSpeed(), 1.5f);
    EXPECT_LT(green.WalkingSpeed(), 1.7f);
    ASSERT_TRUE(RunUntil([&] { return walk.GetEndFrame() == 48u; }, 1500));
    EXPECT_EQ(walk.GetStartFrame(), 18u);  // the stride loops from frame 16 on
    EXPECT_EQ(walk.GetAnimMode(), 9);
    ASSERT_TRUE(RunUntil([&] { return 4.0f - green.Position().x < 0.2f; }, 4000));
    harness.Frame();
    const float d = 4.0f - green.Position().x;
    // Close to the target the speed is six times the distance left. It was set before this frame's
    // move, so the part just walked, speed over frame rate, is added back to d. At 60 frames a
    // second with d at 0.15, a speed of 1.0 fits: 6 * (0.15 + 1.0 / 60) = 1.0.
    EXPECT_NEAR(green.WalkingSpeed(), 6.0f * (d + green.WalkingSpeed() / harness.Fps()), 0.05f);
    ASSERT_TRUE(RunUntil([&] { return !green.IsWalking(); }, 2000));
    EXPECT_EQ(green.Position().x, 4.0f);
    EXPECT_EQ(green.Position().y, 0.0f);
    EXPECT_EQ(green.Position().z, 0.0f);
    // The pace is kept for the next walk, which starts without the first step.
    EXPECT_GT(green.WalkingSpeed(), 0.0f);
    green.WalkTo(4.0f, 0.0f, 3.0f, 1000.0f);
    harness.Frame();
    // The first walk showed end frame 16 after one frame; a walk begun with speed left over must
    // not.
    EXPECT_NE(walk.GetEndFrame(), 16u);
}

TEST_F(GreenScene, AWalkToWhereItStandsEndsAtOnce)
{
    GreenWumpet& green = Load(1);
    green.WalkTo(0.0f, 0.0f, 0.0f, 1000.0f);
    harness.Frame();
    EXPECT_FALSE(green.IsWalking());
    // Would also fail on a NaN, which dividing by a distance of zero could give.
    EXPECT_EQ(green.Position().x, 0.0f);
}

TEST_F(GreenScene, ATimedTurnEasesTheHeading)
{
    GreenWumpet& green = Load(1);
    green.TurnTo(90.0f, 500.0f);
    harness.RunMs(250);
    EXPECT_NEAR(green.Heading(), 45.0f, 3.0f);
    EXPECT_TRUE(green.IsTurning());
    // Brings the total to 520 ms, just past the 500 ms of the turn, so an update falls after its
    // end.
    harness.RunMs(270);
    EXPECT_FALSE(green.IsTurning());
    // The heading keeps the last eased value, a little short of the target.
    EXPECT_NEAR(green.Heading(), 90.0f, 1.0f);
    // No time to turn in: it faces the new heading at the next update.
    green.TurnTo(-30.0f, 0.0f);
    harness.Frame();
    EXPECT_FALSE(green.IsTurning());
    // The heading is kept as given and not wrapped to 330.
    EXPECT_EQ(green.Heading(), -30.0f);
}

TEST_F(GreenScene, TheEyesLookAboutAndComeBack)
{
    GreenWumpet& green = Load(1);
    const size_t at = FaceBlock::kFirstCorner * 2;
    harness.RunMs(900);
    EXPECT_EQ(green.Eyes().GetState(), EyeWander::State::Rest);
    // The rest lasts more than 900 ms and has to end by about 1200 ms.
    ASSERT_TRUE(RunUntil([&] { return green.Eyes().GetState() == EyeWander::State::Out; }, 300));
    harness.RunMs(1500);  // holding the look
    // A reference to the live coordinates, so the checks after the eyes return read new values
    // through it.
    const std::vector<float>& uv = green.CurrentModel()->GetMesh()->texCoords[0];
    EXPECT_GE(green.Eyes().TargetU(), -30.0f);
    EXPECT_LT(green.Eyes().TargetU(), 30.0f);
    // The last slide before 1.75 s takes the eyes nearly all the way: k is just below 1.
    const float du = green.Eyes().TargetV() / 180.0f, dv = -green.Eyes().TargetU() / 180.0f;
    // The tolerance is 3 percent of the slide, and the small constant keeps it above zero when the
    // target is 0.
    EXPECT_NEAR(uv[at], 0.3f + du, std::abs(du) * 0.03f + 1e-5f);
    EXPECT_NEAR(uv[at + 1], 0.6f + dv, std::abs(dv) * 0.03f + 1e-5f);
    ASSERT_TRUE(RunUntil([&] { return green.Eyes().GetState() == EyeWander::State::Back; }, 2000));
    harness.RunMs(1100);
    EXPECT_NEAR(uv[at], 0.3f, 2e-3);
    EXPECT_NEAR(uv[at + 1], 0.6f, 2e-3);
    ASSERT_TRUE(RunUntil([&] { return green.Eyes().GetState() == EyeWander::State::Rest; }, 5100));
}

TEST_F(GreenScene, AMoveToFromAScriptGlidesIt)
{
    GreenWumpet& green = Load(2);
    // The text holds the creature's name, the target x, y and z, and the time in milliseconds.
    harness.Post(10690, "Greenie 5 0 5 2000");
    // The message need not act at once, so the test first waits for the glide to begin; otherwise
    // the next wait could pass before it started.
    ASSERT_TRUE(RunUntil([&] { return green.IsMoving(); }, 100));
    ASSERT_TRUE(RunUntil([&] { return !green.IsMoving(); }, 2200));
    EXPECT_EQ(green.Position().x, 5.0f);
    EXPECT_EQ(green.Position().z, 5.0f);
}

TEST(GreenWumpet, StandAloneOperationsKeepWhatTheyAreGiven)
{
    // Built outside a level, so these are the values the constructor leaves.
    GreenWumpet green;
    EXPECT_EQ(green.GetMode(), 1);
    EXPECT_EQ(green.Mood(), 1);
    EXPECT_EQ(green.Lips().LoopKind(), 1);
    EXPECT_EQ(green.State(), 20046);
    green.SetHeading(400.0f);
    // Stored as given, not reduced to 40.
    EXPECT_EQ(green.Heading(), 400.0f);
    green.SetShadowLift(0.025f);
    EXPECT_EQ(green.ShadowLift(), 0.025f);
    green.SetPosition(1, 2, 3);
    EXPECT_EQ(green.GetPosition().y, 2.0f);
    SoundManager sounds;
    green.PlaySound(sounds);  // sound 0 names nothing: nothing plays, nothing breaks
    // Without models every model operation does nothing.
    EXPECT_FALSE(green.PlayGestureWithPhn(25));
    // These three calls have no result to compare; the test only requires that they return without
    // a model.
    green.SetMouthShape(5);
    green.SaveFaceBlock();
    green.ShiftFaceBlockU(10.0f);
}
