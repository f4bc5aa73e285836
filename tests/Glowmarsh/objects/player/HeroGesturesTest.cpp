// The hero's gestures and mouth, and the hero against a creature, in a level run by the
// object harness on the files the creatures' tests write.
#include "Glowmarsh/objects/face/MouthPatch.h"
#include "Glowmarsh/objects/player/HeroGestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/creatures/CreatureFiles.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/creatures/Creature.h"
#include "Glowmarsh/objects/creatures/StoryWumpet.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "support/FlatFloor.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/KeyFrameModel.h"

namespace {

// Puts the hero in a level on model and mouth track files written for the test, then checks
// gestures and mouth by what the idle mesh and the gesture player show. ShownShape turns texture
// coordinates back into a shape number, so a test can name the mouth it sees. SetUp writes the
// files, adds the floor, loads the level and runs two frames before a test looks at the hero. The
// last test adds a creature and walks the hero into it.
int ShownShape(KeyFrameModel* model, size_t firstCorner)
{
    const std::vector<float>& uv = model->GetMesh()->texCoords[0];
    // The floats are compared exactly, so a shape counts when the mesh holds the very values
    // CellOf gives. With no match the result is 0, which falls outside the ranges the tests ask
    // for.
    for (int shape = 1; shape <= 32; ++shape) {
        float u = 0, v = 0;
        MouthPatch::CellOf(shape, u, v);
        if (uv[firstCorner * 2] == u && uv[firstCorner * 2 + 1] == v)
            return shape;
    }
    return 0;
}

class HeroWithCreatures : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreatureFiles::WriteModels(folder);
        folder.Write("Data/Models/Common/Wumpet_Hero_Idle.c3d", CreatureFiles::KeyFrameModel(33, 1636));
        // These three shapes are what the breathing test looks for on the mesh, and the two of the
        // wave differ from them.
        CreatureFiles::WriteTrack(folder, "Breathe_Deep", {7, 8, 9});
        CreatureFiles::WriteTrack(folder, "Gest_Wave", {21, 22});
        harness.Add(std::make_unique<FlatFloor>("Floor"), 1015);
        ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("    lives = 3", "record Hero {\n}\n")));
        hero = harness.Find<Hero>("SuperWumpet");
        ASSERT_NE(hero, nullptr);
        harness.Frames(2);
    }

    // Members are destroyed in reverse order, so the harness goes before the folder its files lie
    // in.
    InstallationFolder folder;
    ObjectHarness harness;
    Hero* hero = nullptr;
};

}  // namespace

TEST_F(HeroWithCreatures, TheHeroBreathesDeeplyOnItsBodyModel)
{
    const HeroGestures& gestures = HeroProbe(*hero).Gestures();
    EXPECT_EQ(gestures.Lips().LoopKind(), HeroGestures::kBreathing);
    KeyFrameModel* idle = HeroProbe(*hero).Body().Get(HeroBody::Model::Idle);
    ASSERT_NE(idle, nullptr);
    const size_t first = MouthPatch::kHeroFirstCorner;
    const int now = ShownShape(idle, first);
    EXPECT_TRUE(now >= 7 && now <= 9) << now;
    // The track has three shapes, so a later look must still find one of 7 to 9: the breathing
    // loops.
    harness.RunMs(345);
    EXPECT_TRUE(ShownShape(idle, first) >= 7 && ShownShape(idle, first) <= 9);
    // The eyes of the body model were slid by 20 degrees each way at Load.
    EXPECT_FLOAT_EQ(idle->GetMesh()->texCoords[0][696 * 2], 0.3f - 20.0f / 180.0f);
}

TEST_F(HeroWithCreatures, TheWavePlaysOnceAndTheBodyTakesOver)
{
    EXPECT_FALSE(hero->PlayGestureWithPhn(5));  // no model for "Shrug"
    const double started = harness.NowMs();
    ASSERT_TRUE(hero->PlayGestureWithPhn(26));
    const GesturePlayer& player = HeroProbe(*hero).Gestures().Player();
    EXPECT_TRUE(player.IsActive());
    KeyFrameModel& wave = *player.CurrentGestureModel();
    EXPECT_EQ(wave.GetAnimMode(), 10);
    EXPECT_TRUE(HeroProbe(*hero).Gestures().Lips().IsPlayingOnce());
    // 29 frames at 15 a second.
    ASSERT_TRUE(harness.RunUntil([&] { return !player.IsActive(); }, 2500));
    // The wave ends on frame 30 after 29 frames, 29 / 15 s or about 1933 ms, well before the 2500
    // ms deadline.
    EXPECT_EQ(wave.GetCurrentFrame(), 30);
    EXPECT_NEAR(harness.NowMs() - started, 29.0 / 15.0 * 1000.0, 50.0);
}

// Walking into the General, the hero is held off at the push distance from his centre.
TEST_F(HeroWithCreatures, TheHeroPushingIntoACreatureStopsAtItsDistance)
{
    harness.Hold(InputDevice::kActionForward);
    harness.RunMs(300);
    const Vector3 start = hero->Position();
    // The first 300 ms get the hero moving, and the way covered in the next 300 ms gives the
    // direction he walks in, whatever his heading.
    harness.RunMs(300);
    Vector3 ahead = hero->Position() - start;
    ahead.Normalise();
    harness.Release(InputDevice::kActionForward);
    harness.RunMs(500);
    auto general = std::make_unique<StoryWumpet>(*StoryWumpet::RowOf(LevelTypeIds::kGeneralWumpet));
    general->Load(harness.Services());
    const Vector3 at = hero->Position() + ahead * 4.0f;
    general->SetPosition(at.x, 0.0f, at.z);
    // The harness takes ownership here, so the creature is reached through the returned pointer
    // from now on.
    StoryWumpet* placed = harness.Add(std::move(general), 952);
    ASSERT_NE(placed, nullptr);
    harness.Hold(InputDevice::kActionForward);
    float closest = 100.0f;
    for (int frame = 0; frame < 240; ++frame) {
        harness.Frame();
        closest = std::min(closest, hero->Position().DistanceTo(placed->Position()));
    }
    EXPECT_GE(closest, Creature::kPushDistance - 1e-4f);
    // The upper bound keeps the test from passing when the hero stops short or walks past without
    // touching.
    EXPECT_LT(closest, Creature::kPushDistance + 0.05f);  // it did push against him
}
