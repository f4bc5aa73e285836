// Gesture playback on models the creatures' files give, through the real model manager:
// which models each class loads and binds, the clip each play sets, which plays start a
// mouth track, and how gestures end.

#include <gtest/gtest.h>

#include "CreatureFiles.h"
#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/objects/face/GesturePlayer.h"
#include "Glowmarsh/objects/face/LipSync.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Models/KeyFrameModel.h"

namespace {

class GesturePlayerTest : public ::testing::Test {
protected:
    GesturePlayerTest()
    {
        CreatureFiles::WriteModels(folder);
        CreatureFiles::WriteTrack(folder, "Gest_Wave", {5, 6, 7});
        CreatureFiles::WriteTrack(folder, "Gest_WhatsThatStart", {9, 9});
            CreatureFiles::WriteTrack(folder, "Breathe_Shallow", {2, 3, 2, 3});
    }
    ~GesturePlayerTest() override { fake.models.ReleaseAll(fake.textures); }

    // Loads and binds the player as its class's Load does, with the given entries flagged.
    void Load(GesturePlayer& player, std::initializer_list<int32_t> flagged)
    {
        player.InitGestureTable();
        for (int32_t id : flagged)
            player.SetHasModel(id, true);
        player.LoadModels(fake.models, fake.textures);
        player.BindModels(fake.models, 60.0f);
    }

    // Animates the current model at 60 frames a second until it reaches `frame`.
    static int FramesUntil(KeyFrameModel& model, int32_t frame, int limit = 1000)
    {
        for (int n = 0; n < limit; ++n) {
            if (model.GetCurrentFrame() == frame)
                return n;
            model.Animate(60.0f);
        }
        return -1;
    }

    InstallationFolder folder;
    FakeServices fake;
    ManualClock clock{100};
    ScopedTimerClock timer{clock};
};

}  // namespace

TEST_F(GesturePlayerTest, EachClassLoadsTheModelsOfItsFlaggedEntries)
{
    struct Case {
        GestureOwner owner;
        std::initializer_list<int32_t> flagged;
        size_t models;
        std::vector<int32_t> bound;
    };
    const Case cases[] = {
        {GestureOwner::General, {26}, 1, {26}},
        {GestureOwner::Lackey, {26}, 1, {26}},
        {GestureOwner::Yaaman, {26}, 2, {26}},
        {GestureOwner::Hero, {26}, 1, {26}},
        // The Green binds every entry its models serve, flagged or not.
        {GestureOwner::Green, {26, 49, 50, 36, 39}, 5, {26, 29, 30, 36, 39, 49, 50}},
        {GestureOwner::Green, {26, 49, 50, 42}, 4, {26, 29, 30, 40, 41, 42, 43, 49, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "owner " << static_cast<int>(c.owner) << ", " << c.models << " models");
        const size_t before = fake.models.EntryCount();
        GesturePlayer player(c.owner);
        Load(player, c.flagged);
        EXPECT_EQ(fake.models.EntryCount() - before, c.models);
        for (int32_t id = 1; id <= player.Size(); ++id) {
            const bool bound = std::find(c.bound.begin(), c.bound.end(), id) != c.bound.end();
            EXPECT_EQ(player.Entry(id)->model != nullptr, bound) << id;
            if (c.owner == GestureOwner::Yaaman) {
                EXPECT_EQ(player.Entry(id)->glassesModel != nullptr, bound) << id;
            }
        }
        // Bound models wait in their rest pose.
        EXPECT_EQ(player.Entry(26)->model->GetCurrentFrame(), 1);
        player.Unload(fake.models, fake.textures);
        EXPECT_EQ(fake.models.EntryCount(), before);
        EXPECT_EQ(player.Entry(26)->model, nullptr);
        EXPECT_EQ(player.CurrentModel(), nullptr);
    }
}

TEST_F(GesturePlayerTest, TheGeneralWavesInALoopWithoutWords)
{
    GesturePlayer player(GestureOwner::General);
    Load(player, {26});
    LipSync lips;
    EXPECT_FALSE(player.Play(5, &lips));  // no model for "Shrug"
    EXPECT_FALSE(player.IsActive());
    EXPECT_FALSE(player.Play(0, &lips));
    EXPECT_FALSE(player.Play(49, &lips));
    ASSERT_TRUE(player.Play(26, &lips));
    EXPECT_TRUE(player.IsActive());
    EXPECT_EQ(player.CurrentGesture(), 26);
    KeyFrameModel& wave = *player.CurrentModel();
    EXPECT_EQ(&wave, player.Entry(26)->model);
    EXPECT_EQ(wave.GetStartFrame(), 1u);
    EXPECT_EQ(wave.GetEndFrame(), 30u);
    EXPECT_EQ(wave.GetAnimMode(), 9);
    EXPECT_FLOAT_EQ(wave.GetAnimSpeed(), 15.0f);
    EXPECT_FALSE(lips.IsPlayingOnce());
    EXPECT_EQ(lips.Track().Length(), 0);
    // 29 frames at 15 a second: about 116 frames at 60, then round to frame 1 again.
    EXPECT_GT(FramesUntil(wave, 30), 100);
    EXPECT_GT(FramesUntil(wave, 1), 0);
}

TEST_F(GesturePlayerTest, TheYaamanSaysTheWaveOnceOnBothModels)
{
    GesturePlayer player(GestureOwner::Yaaman);
    Load(player, {26});
    LipSync lips(2);
    ASSERT_TRUE(player.Play(26, &lips));
    EXPECT_TRUE(lips.IsPlayingOnce());
    EXPECT_EQ(lips.Track().Length(), 3);
    EXPECT_EQ(lips.Step(), 5);
    EXPECT_EQ(player.CurrentGlassesModel()->GetEndFrame(), 30u);
    EXPECT_EQ(player.CurrentGlassesModel()->GetAnimMode(), 9);
}

// The Green's wave model serves "What's That" too, which says its own track.
TEST_F(GesturePlayerTest, TheGreenSaysEachGesturesOwnTrack)
{
    GesturePlayer green(GestureOwner::Green);
    Load(green, {26});
    LipSync lips(1);
    ASSERT_TRUE(green.Play(29, &lips));
    EXPECT_EQ(lips.Track().Length(), 2);
    EXPECT_EQ(lips.Step(), 9);
    ASSERT_TRUE(green.Play(26, &lips));
    EXPECT_EQ(lips.Track().Length(), 3);
    EXPECT_EQ(lips.Step(), 5);
}

TEST_F(GesturePlayerTest, TheGreensBreathingClipsBreatheWithItsBreathingTrack)
{
    GesturePlayer green(GestureOwner::Green);
    Load(green, {26, 49, 50});
    LipSync lips(1);
    ASSERT_TRUE(green.Play(49, &lips));
    EXPECT_TRUE(lips.IsPlayingOnce());
    EXPECT_EQ(lips.Track().Length(), 4);
    EXPECT_FLOAT_EQ(green.CurrentModel()->GetAnimSpeed(), 4.21f);
    ASSERT_TRUE(green.Play(50, &lips));
    EXPECT_FLOAT_EQ(green.CurrentModel()->GetAnimSpeed(), 3.875f);
    EXPECT_FALSE(green.Play(34, &lips));  // "Headbang": no mood loads a model for it
    EXPECT_EQ(green.CurrentGesture(), 50);
}

TEST_F(GesturePlayerTest, AWaveOnceEndsAtItsLastFrame)
{
    for (GestureOwner owner : {GestureOwner::Hero, GestureOwner::Green}) {
        SCOPED_TRACE(static_cast<int>(owner));
        GesturePlayer player(owner);
        Load(player, {26});
        ASSERT_TRUE(player.Play(26, nullptr));
        KeyFrameModel& wave = *player.CurrentModel();
        EXPECT_EQ(wave.GetAnimMode(), 10);
        int frames = 0;
        while (!player.ReachedLastFrame() && frames < 1000) {
            wave.Animate(60.0f);
            ++frames;
        }
        EXPECT_EQ(wave.GetCurrentFrame(), 30);
        // 29 frames at 15 a second, at 60 updates a second.
        EXPECT_NEAR(frames, 29 * 4, 2);
        player.Unload(fake.models, fake.textures);
    }
}

TEST_F(GesturePlayerTest, ABackwardGestureRunsDownAndHoldsItsLastFrame)
{
    GesturePlayer green(GestureOwner::Green);
    Load(green, {26});
    ASSERT_TRUE(green.Play(30, nullptr));  // "What's That - End": 6 down to 1
    KeyFrameModel& model = *green.CurrentModel();
    EXPECT_EQ(model.GetCurrentFrame(), 6);
    EXPECT_EQ(model.GetAnimMode(), 12);
    EXPECT_GT(FramesUntil(model, 1), 0);
    for (int i = 0; i < 30; ++i)
        model.Animate(60.0f);
    EXPECT_EQ(model.GetCurrentFrame(), 1);
    EXPECT_TRUE(green.ReachedLastFrame());
}
