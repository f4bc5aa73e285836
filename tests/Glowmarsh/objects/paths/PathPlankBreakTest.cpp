// The breaking plank in levels built by the game's own builder from level texts: the
// blast that breaks it (by distance and strength, at each heading), the floors of its
// halves and of the plank, the hero falling through the opened gap while the plank is
// still seen breaking, the break frames and the fade, a plank loaded broken, and what
// resets, turns and unreadable blasts do.
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/paths/PathPlankBreak.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "PathFiles.h"
#include "tools/mkc3d/PlankShapes.h"

namespace {

class PlankScenario : public ::testing::Test {
protected:
    static constexpr int32_t B = MessageIds::kPathPlankBreak;
    static constexpr float kHeadings[] = {0.0f, 90.0f, 180.0f, 270.0f};

    static std::string PlankRecord(float heading, float x = 0.0f, float z = 0.0f, int state = 1381, int endCaps = 0)
    {
        char text[256];
        std::snprintf(text, sizeof text,
                      "record PathPlankBreak {\n    name = \"Plank\"\n    x = %g\n    z = %g\n    heading = %g\n"
                      "    state = %d\n    b3 = %d\n}\n",
                      x, z, heading, state, endCaps);
        return text;
    }

    static std::string HeroAt(const Vector3& at)
    {
        char text[160];
        std::snprintf(text, sizeof text,
                      "record Hero {\n    name = \"SuperWumpet\"\n    x = %g\n    y = %g\n    z = %g\n}\n", at.x, at.y,
                      at.z);
        return text;
    }

    static std::string BlastText(const Vector3& at, float radius, float strength)
    {
        char text[160];
        std::snprintf(text, sizeof text, "Bomb %.4f %.4f %.4f %.4f %.4f", at.x, at.y, at.z, radius, strength);
        return text;
    }

    // A point given along and across the path at heading 0 (x across, z along), turned to
    // the piece's heading about its position.
    static Vector3 OnPiece(const LevelPiece& piece, float across, float y, float along)
    {
        float x = across, z = along;
        HeadingTurn::Turn(x, z, -piece.Heading());
        return Vector3(piece.Position().x + x, piece.Position().y + y, piece.Position().z + z);
    }

    void SetUp() override
    {
        WritePlankModels(folder);
    }

    // A level of the plank and, when `hero` is given, the hero standing there.
    PathPlankBreak* Load(const std::string& records, const Vector3& offset = {})
    {
        if (!harness.LoadLevel(ObjectHarness::LevelText("    level_time = 300", records), offset))
            return nullptr;
        return harness.Find<PathPlankBreak>("Plank");
    }

    InstallationFolder folder;
    ObjectHarness harness;
};

}  // namespace

// The blast's share at the plank point, (1 - d / r) x strength, must be above 10.
TEST_F(PlankScenario, ABlastBreaksThePlankOnlyAboveItsThreshold)
{
    struct Case {
        const char* what;
        float offset;  // from the plank point, along x
        float radius, strength;
        bool breaks;
    };
    const Case cases[] = {
        {"at the point, 10.0", 0.0f, 10.0f, 10.0f, false},   {"at the point, 10.1", 0.0f, 10.0f, 10.1f, true},
        {"at r / 2, 20.0", 5.0f, 10.0f, 20.0f, false},       {"at r / 2, 20.1", 5.0f, 10.0f, 20.1f, true},
        {"on the radius", 10.0f, 10.0f, 1.0e6f, false},      {"beyond the radius", 10.5f, 10.0f, 1.0e6f, false},
        {"no radius", 0.0f, 0.0f, 1.0e6f, false},           {"a negative strength", 0.0f, 10.0f, -50.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectHarness fresh;
        ASSERT_TRUE(fresh.LoadLevel(ObjectHarness::LevelText("", PlankRecord(0.0f, 10.0f, 20.0f))));
        auto* plank = fresh.Find<PathPlankBreak>("Plank");
        ASSERT_NE(plank, nullptr);
        const Vector3 point(10.0f + c.offset, 0.0f, 20.0f - PathPlankBreak::kPlankPoint);
        ASSERT_TRUE(fresh.Post(MessageIds::kBroadcast, BlastText(point, c.radius, c.strength)));
        fresh.Frames(2);
        EXPECT_EQ(plank->IsBroken(), c.breaks);
        EXPECT_EQ(plank->State(), c.breaks ? PathPlankBreak::kBrokenState : PathPlankBreak::kOffState);
    }
}

// Each heading puts the plank point 6.25 ahead of the position on its own side; a
// blast there breaks it, the same blast at another heading's point does not.
TEST_F(PlankScenario, EachHeadingHasItsOwnPlankPoint)
{
    const Vector3 at(40.0f, 5.0f, -30.0f);
    const Vector3 points[] = {
        {40.0f, 5.0f, -36.25f}, {33.75f, 5.0f, -30.0f}, {40.0f, 5.0f, -23.75f}, {46.25f, 5.0f, -30.0f}};
    for (int h = 0; h < 4; ++h) {
        SCOPED_TRACE(kHeadings[h]);
        const std::optional<Vector3> point = PathPlankBreak::PlankPoint(kHeadings[h], at);
        ASSERT_TRUE(point.has_value());
        EXPECT_NEAR(point->DistanceTo(points[h]), 0.0f, 1e-4f);
        for (int other = 0; other < 4; ++other) {
            PathPlankBreak plank;
            plank.SetPosition(at.x, at.y, at.z);
            plank.SetHeading(kHeadings[other]);
            EXPECT_EQ(plank.Blast(points[h], 3.0f, 40.0f), other == h) << "plank at " << kHeadings[other];
        }
    }
    // Off the grid no blast reaches it.
    PathPlankBreak crooked;
    crooked.SetHeading(45.0f);
    EXPECT_FALSE(PathPlankBreak::PlankPoint(45.0f, crooked.Position()).has_value());
    EXPECT_FALSE(crooked.Blast(Vector3(0, 0, 0), 100.0f, 1000.0f));
    EXPECT_FALSE(crooked.Blast(Vector3(0, 0, -6.25f), 100.0f, 1000.0f));
}

// Two bombs going off in one frame, and a later one: the plank breaks once.
TEST_F(PlankScenario, OnlyTheFirstBreakingBlastCounts)
{
    PathPlankBreak* plank = Load(PlankRecord(90.0f));
    ASSERT_NE(plank, nullptr);
    const Vector3 point = *PathPlankBreak::PlankPoint(90.0f, plank->Position());
    ASSERT_TRUE(harness.Post(MessageIds::kBroadcast, BlastText(point, 8.0f, 50.0f)));
    ASSERT_TRUE(harness.Post(MessageIds::kBroadcast, BlastText(point, 8.0f, 50.0f)));
    harness.Frames(2);
    EXPECT_TRUE(plank->IsBroken());
    EXPECT_FALSE(plank->Blast(point, 8.0f, 50.0f)) << "a blast after the break has no effect";
    harness.RunMs(400);
    const int32_t frame = plank->PlankFrame();
    EXPECT_GT(frame, 1) << "the break is playing";
    ASSERT_TRUE(harness.Post(MessageIds::kBroadcast, BlastText(point, 8.0f, 50.0f)));
    harness.Frames(2);
    EXPECT_GE(plank->PlankFrame(), frame) << "a later blast does not start the break again";
}

// On the plank only its width holds the hero (strictly within 1.6 of the centre line,
// no side clamp); the halves hold it across their walkways and clamp it at the sides.
TEST_F(PlankScenario, TheHalvesClampAndThePlankHoldsOnlyOnItsWidth)
{
    struct Case {
        const char* what;
        float across, along;    // at heading 0: x and z from the position
        bool held;
        float acrossAfter;      // where the hero stands across the path afterwards
    };
    constexpr float kClamp = PathClamp::kHalfWidth - PathClamp::kHeroRadius;
    const Case cases[] = {
        {"plank centre", 0.0f, -6.25f, true, 0.0f},     {"plank edge inside", 1.59f, -6.25f, true, 1.59f},
        {"plank edge", 1.6f, -6.25f, false, 1.6f},       {"off the plank", -2.5f, -8.0f, false, -2.5f},
        {"near end of the gap", 1.0f, 1.9f, true, 1.0f}, {"near half", 1.0f, 2.1f, true, 1.0f},
        {"near half's side", 3.6f, 4.0f, true, kClamp},   {"near half's other side", -3.6f, 6.0f, true, -kClamp},
        {"far half's side", 3.6f, -16.0f, true, kClamp}, {"far half", -1.0f, -14.6f, true, -1.0f},
        {"beyond the far end", 0.0f, -19.0f, false, 0.0f},
    };
    for (const float heading : kHeadings) {
        PathPlankBreak* plank = nullptr;
        ObjectHarness fresh;
        ASSERT_TRUE(fresh.LoadLevel(ObjectHarness::LevelText("", PlankRecord(heading, 25.0f, -12.5f))));
        plank = fresh.Find<PathPlankBreak>("Plank");
        ASSERT_NE(plank, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at heading " + std::to_string(heading));
            Vector3 hero = OnPiece(*plank, c.across, -0.5f, c.along);
            const bool held = plank->Collide(hero, fresh.fake.sounds);
            EXPECT_EQ(held, c.held);
            EXPECT_NEAR(hero.y, c.held ? 0.0f : -0.5f, 1e-5f);
            const Vector3 expected = OnPiece(*plank, c.acrossAfter, hero.y, c.along);
            EXPECT_NEAR(hero.DistanceTo(expected), 0.0f, 1e-3f);
        }
    }
}

// The hero standing on the plank when a bomb breaks it falls at once, while the plank
// is still seen breaking; the break runs through frames 1 to 20, fading after 12, and
// then the plank is gone for good. (The blast stays short of the hero, whom it would
// hurt and throw.)
TEST_F(PlankScenario, TheHeroFallsThroughTheOpenedGapWhileThePlankBreaks)
{
    PathPlankBreak* plank = Load(PlankRecord(180.0f) + HeroAt(Vector3(0.0f, 1.0f, 3.0f)));
    ASSERT_NE(plank, nullptr);
    LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
    ASSERT_NE(hero, nullptr);
    harness.RunMs(1000);
    ASSERT_NEAR(hero->GetPosition().y, 0.0f, 1e-3f) << "the plank holds the hero";
    EXPECT_EQ(plank->PlankFrame(), 1);

    ASSERT_TRUE(harness.Post(MessageIds::kBroadcast, BlastText(Vector3(0.0f, 0.0f, 8.0f), 4.0f, 40.0f)));
    ASSERT_TRUE(harness.RunUntil([&] { return plank->IsBroken(); }, 500));
    std::vector<int32_t> frames;
    bool fellWhileShown = false;
    ASSERT_TRUE(harness.RunUntil(
        [&] {
            if (plank->PlankShown())
                frames.push_back(plank->PlankFrame());
            fellWhileShown = fellWhileShown || (hero->GetPosition().y < -1.0f && plank->PlankShown());
            return !plank->PlankShown();
        },
        4000));
    EXPECT_TRUE(fellWhileShown) << "the hero dropped while the plank was still drawn";
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), 1);
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
    EXPECT_GE(frames.back(), 19);
    EXPECT_EQ(plank->PlankFrame(), PathPlankBreak::kLastBreakFrame);
    harness.RunMs(500);
    EXPECT_FALSE(plank->PlankShown()) << "gone for good";
    EXPECT_LT(hero->GetPosition().y, -3.0f);
}

TEST_F(PlankScenario, ThePlankFadesFromFrameThirteenToNothingAtTwenty)
{
    const int32_t frames = PlankShapes::kFrames;
    ASSERT_GE(frames, PathPlankBreak::kLastBreakFrame + 1) << "the model carries the whole break";
    struct Case {
        int32_t frame, frameCount;
        float alpha;
    };
    const Case cases[] = {{1, frames, 1.0f},    {12, frames, 1.0f},   {13, frames, 0.875f}, {16, frames, 0.5f},
                          {19, frames, 0.125f}, {20, frames, 0.0f},   {25, 31, 0.2777778f}, {13, 13, 0.0f},
                          {5, 13, 1.0f},        {40, frames, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(PathPlankBreak::PlankAlpha(c.frame, c.frameCount), c.alpha, 1e-5f)
            << c.frame << " of " << c.frameCount;
}

// Stepping off the side of the whole plank drops the hero before any blast.
TEST_F(PlankScenario, AHeroBesideThePlankFallsBeforeAnyBlast)
{
    PathPlankBreak* plank = Load(PlankRecord(270.0f) + HeroAt(Vector3(6.25f, 1.0f, 2.0f)));
    ASSERT_NE(plank, nullptr);
    LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(harness.RunUntil([&] { return hero->GetPosition().y < -3.0f; }, 5000));
    EXPECT_FALSE(plank->IsBroken());
    EXPECT_TRUE(plank->PlankShown());
}

// A record of state 1382: the gap is open under a plank that still shows, held on its
// first frame, and blasts do nothing; the record's offset, end caps and heading are taken.
TEST_F(PlankScenario, APlankLoadedBrokenHasAnOpenGapUnderAPlankThatStillShows)
{
    PathPlankBreak* plank = Load(PlankRecord(90.0f, 10.0f, 0.0f, 1382, 1) + HeroAt(Vector3(3.75f, 1.0f, 0.0f)),
                                 Vector3(0.0f, 0.0f, 5.0f));
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(plank->State(), PathPlankBreak::kBrokenState);
    EXPECT_TRUE(plank->IsBroken());
    EXPECT_TRUE(plank->PlankShown());
    EXPECT_TRUE(plank->EndCaps());
    EXPECT_NEAR(plank->Position().DistanceTo(Vector3(10.0f, 0.0f, 5.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(plank->Heading(), 90.0f);
    EXPECT_NEAR(plank->Box().minX, -18.75f, 1e-3f);
    EXPECT_NEAR(plank->Box().maxX, 6.25f, 1e-3f);
    LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
    ASSERT_NE(hero, nullptr);
    ASSERT_NEAR(hero->GetPosition().DistanceTo(*PathPlankBreak::PlankPoint(90.0f, plank->Position()) +
                                               Vector3(0.0f, 1.0f, 0.0f)),
                0.0f, 1e-4f);
    ASSERT_TRUE(harness.RunUntil([&] { return hero->GetPosition().y < -3.0f; }, 5000)) << "nothing over the gap";
    EXPECT_FALSE(plank->Blast(*PathPlankBreak::PlankPoint(90.0f, plank->Position()), 10.0f, 1000.0f));
    EXPECT_TRUE(plank->PlankShown()) << "no blast starts its breaking frames";
    // The setter keeps 1380 to 1382 and nothing else.
    for (const int32_t refused : {1379, 1383, 1330, 0})
        plank->SetState(refused);
    EXPECT_EQ(plank->State(), PathPlankBreak::kBrokenState);
}

// Once broken it stays open: a reset (sent to every object before any block's base
// message) and the on and off commands switch the on-flag, not the floor.
TEST_F(PlankScenario, ResetsAndSwitchesLeaveABrokenPlankBroken)
{
    PathPlankBreak* plank = Load(PlankRecord(0.0f));
    ASSERT_NE(plank, nullptr);
    ASSERT_TRUE(harness.Post(B, "Plank"));
    harness.Frames(2);
    EXPECT_EQ(plank->State(), PathPlankBreak::kOnState) << "whole, its on and off codes work";
    EXPECT_TRUE(plank->OnFlag());
    ASSERT_TRUE(harness.Post(MessageIds::kBroadcast, BlastText(Vector3(0, 0, -6.25f), 5.0f, 20.0f)));
    harness.Frames(2);
    ASSERT_TRUE(plank->IsBroken());
    struct Step {
        int32_t id;
        const char* text;
        bool onFlag;
    };
    const Step steps[] = {{MessageIds::kReset, "", false}, {B, "Plank", true}, {B + 1, "Plank", false},
                          {B + 12, "Plank", true},         {B + 13, "Plank", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        ASSERT_TRUE(harness.Post(step.id, step.text));
        harness.Frames(2);
        EXPECT_EQ(plank->State(), PathPlankBreak::kBrokenState);
        EXPECT_EQ(plank->OnFlag(), step.onFlag);
        Vector3 onPlank(0.0f, -0.5f, -6.25f);
        EXPECT_FALSE(plank->Collide(onPlank, harness.fake.sounds)) << "the gap holds nothing";
    }
}

// A blast text short of a field can never be read: each is dropped, so a run of them
// neither fills the plank's queue nor keeps a later readable blast out.
TEST_F(PlankScenario, UnreadableBlastsAreDroppedAndDoNotJamTheQueue)
{
    PathPlankBreak* plank = Load(PlankRecord(0.0f));
    ASSERT_NE(plank, nullptr);
    const char* const unreadable[] = {"", "Bomb", "Bomb 0 0 -6.25", "Bomb 0 0 -6.25 10", "Bomb,0,0"};
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(harness.Post(MessageIds::kBroadcast, unreadable[i % 5]));
        harness.Frames(1);
    }
    harness.Frames(1);
    EXPECT_EQ(plank->Queue().FreeSlots(), GameObject::kQueueSlots);
    EXPECT_FALSE(plank->IsBroken());
    ASSERT_TRUE(harness.Post(MessageIds::kBroadcast, "Bomb,0,0,-6.25,10,10.5"));
    harness.Frames(2);
    EXPECT_TRUE(plank->IsBroken()) << "comma-separated fields read as well";
}

// The quarter turns wrap only at -90 and 360 and carry the box with them: four forward
// turns bring the piece and its box back.
TEST_F(PlankScenario, QuarterTurnsCarryTheBox)
{
    PathPlankBreak* plank = Load(PlankRecord(0.0f));
    ASSERT_NE(plank, nullptr);
    const TileBox start = plank->Box();
    EXPECT_NEAR(start.minZ, -18.75f, 1e-5f);
    EXPECT_NEAR(start.maxZ, 6.25f, 1e-5f);
    const float forward[] = {90.0f, 180.0f, 270.0f, 0.0f};
    for (const float heading : forward) {
        ASSERT_TRUE(harness.Post(B + 9, "Plank"));
        harness.Frames(2);
        EXPECT_EQ(plank->Heading(), heading);
        Vector3 farHalf = OnPiece(*plank, 0.0f, -0.5f, -16.0f);
        EXPECT_TRUE(plank->Collide(farHalf, harness.fake.sounds)) << "the far half turned with it";
    }
    EXPECT_NEAR(plank->Box().minX, start.minX, 1e-3f);
    EXPECT_NEAR(plank->Box().maxZ, start.maxZ, 1e-3f);
    ASSERT_TRUE(harness.Post(B + 8, "Plank"));
    harness.Frames(2);
    EXPECT_EQ(plank->Heading(), 270.0f);
    EXPECT_NEAR(plank->Box().minX, -6.25f, 1e-3f);
    EXPECT_NEAR(plank->Box().maxX, 18.75f, 1e-3f);
}
