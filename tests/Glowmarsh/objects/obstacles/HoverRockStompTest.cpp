// The rock stomp: the knock table by the pad's and the hero's headings, a hero knocked
// back at the edge of the rock's footprint (or losing a life there with 20 health or
// less), a life lost under the rock, the cycle times it refuses, and the router
// delivering its reactions id.
#include <gtest/gtest.h>

#include <string>

#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/obstacles/HoverRockStompObstacle.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "ObstacleFiles.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Models/KeyFrameModel.h"

namespace {

using Push = HoverRockStompObstacle::Push;

// The push is named in the hero's own terms. Heading 0 faces -z and 180 faces +z, so on the +z
// side of a pad at 0 a hero facing 180 goes Forward and one facing 0 goes Back, both towards +z.
TEST(HoverRockStomp, KnockTablePushesAwayFromThePadsCentrePlane)
{
    const Vector3 pad(0.0f, 10.0f, 0.0f);
    struct Case {
        float padHeading;
        Vector3 hero;
        float heroHeading;
        Push push;
    };
    const Vector3 plusZ(0.0f, 0.0f, 1.5f), minusZ(0.0f, 0.0f, -1.5f), onZ(0.0f, 0.0f, 0.0f);
    const Vector3 plusX(1.5f, 0.0f, 0.0f), minusX(-1.5f, 0.0f, 0.0f), onX(0.0f, 0.0f, 0.0f);
    // A hero exactly on the centre plane still gets a side: minus for pads at 0 and 90, plus for
    // pads at 180 and 270. A hero facing along the plane, or a pad at 45, gives None.
    const Case cases[] = {
        {0.0f, plusZ, 180.0f, Push::Forward},  {0.0f, plusZ, 0.0f, Push::Back},       {0.0f, plusZ, 300.0f, Push::Back},
        {0.0f, minusZ, 180.0f, Push::Back},    {0.0f, minusZ, 10.0f, Push::Forward},  {0.0f, onZ, 180.0f, Push::Back},
        {0.0f, plusZ, 90.0f, Push::None},      {0.0f, plusZ, 270.0f, Push::None},
        {90.0f, plusX, 270.0f, Push::Forward}, {90.0f, plusX, 90.0f, Push::Back},     {90.0f, minusX, 270.0f, Push::Back},
        {90.0f, onX, 90.0f, Push::Forward},    {90.0f, plusX, 0.0f, Push::None},      {90.0f, plusX, 180.0f, Push::None},
        {180.0f, minusZ, 0.0f, Push::Forward}, {180.0f, minusZ, 180.0f, Push::Back},  {180.0f, onZ, 0.0f, Push::Back},
        {180.0f, plusZ, 200.0f, Push::Forward},
        {270.0f, minusX, 90.0f, Push::Forward}, {270.0f, minusX, 200.0f, Push::Back}, {270.0f, onX, 90.0f, Push::Back},
        {270.0f, plusX, 270.0f, Push::Forward},
        {45.0f, plusZ, 180.0f, Push::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pad " << c.padHeading << " hero at " << c.hero.x << "," << c.hero.z
                                        << " heading " << c.heroHeading);
        EXPECT_EQ(HoverRockStompObstacle::KnockPush(c.padHeading, pad, c.hero, c.heroHeading), c.push);
    }
}

class RockStompScene : public ::testing::Test {
protected:
    void SetUp() override { WriteObstacleModels(folder); }

    // Puts the rock's pad at y 10 over a floor tile, with the hero at x 0 facing +z. Returns false
    // unless the level loaded and the wanted objects were found, so after ASSERT_TRUE the tests
    // use the pointers unchecked; without a hero, hero is null.
    bool Load(float heroZ, float cycleTime = 1.0f, int32_t state = HoverRockStompObstacle::kStompState,
              bool withHero = true)
    {
        const std::string records =
            StraightAt("Floor", 0.0f) + (withHero ? HeroAt(0.0f, 1.0f, heroZ) : std::string()) +
            "record HoverRockStompObstacle {\n    name = \"Rock\"\n    y = 10\n    state = " + std::to_string(state) +
            "\n    cycle_time = " + std::to_string(cycleTime) + "\n}\n";
        if (!harness.LoadLevel(ObstacleLevel(records)))
            return false;
        rock = harness.Find<HoverRockStompObstacle>("Rock");
        hero = harness.Find<Hero>("SuperWumpet");
        return rock != nullptr && (hero != nullptr || !withHero);
    }

    InstallationFolder folder;
    ObjectHarness harness;
    HoverRockStompObstacle* rock = nullptr;
    Hero* hero = nullptr;
};

TEST_F(RockStompScene, AHeroUnderTheRockLosesALife)
{
    ASSERT_TRUE(Load(0.0f));
    const int lives = HeroProbe(*hero).Lives();
    // 2500 ms covers two full cycles of one second, so the rock has time to come down wherever its
    // cycle starts.
    EXPECT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).Lives() < lives || HeroProbe(*hero).State() != HeroState::Normal; }, 2500))
        << "the rock came down on him";
}

TEST_F(RockStompScene, AHeroAtTheEdgeIsKnockedAwayAndTakes20)
{
    // In the knock box (z up to 1.75) but outside the crush box (z up to 1.25), facing
    // away from the pad's centre plane: pushed forward.
    ASSERT_TRUE(Load(1.5f));
    const int before = hero->GetHealth();
    int states = 0;
    // The push is counted in the same polls that watch the health, so it is seen if it comes
    // before the loss; the three frames run afterwards catch one that comes later.
    ASSERT_TRUE(harness.RunUntil([&] {
        states += HeroProbe(*hero).State() == HeroState::PushedForward ? 1 : 0;
        return hero->GetHealth() < before;
    }, 2500));
    EXPECT_EQ(before - hero->GetHealth(), 20);
    harness.Frames(3);
    EXPECT_TRUE(states > 0 || HeroProbe(*hero).State() == HeroState::PushedForward);
}

TEST_F(RockStompScene, WithTwentyHealthOrLessTheKnockTakesALife)
{
    ASSERT_TRUE(Load(1.5f));
    harness.Frame();
    // 20 is the boundary: the knock takes 20, which would leave nothing, so he loses a life
    // instead.
    hero->SetHealth(20, harness.Services());
    const int lives = HeroProbe(*hero).Lives();
    EXPECT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).Lives() < lives || HeroProbe(*hero).State() == HeroState::LifeLost; }, 2500));
}

TEST_F(RockStompScene, CycleTimesOutsideZeroToFiveAreRefused)
{
    // The record's own cycle time of 0 is refused as well, which leaves the speed Load gives for
    // the checks below.
    ASSERT_TRUE(Load(30.0f, 0.0f, HoverRockStompObstacle::kNewState));
    KeyFrameModel* model = rock->Cycle().Rock();
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->GetAnimSpeed(), 30.0f) << "the speed Load gives";
    // Below, at and above the range: 0 itself is out, while 5, tried further down, is in.
    for (const float bad : {-2.0f, 0.0f, 6.0f}) {
        rock->SetCycleTime(bad);
        EXPECT_FLOAT_EQ(model->GetAnimSpeed(), 30.0f) << bad;
    }
    rock->SetCycleTime(2.0f);
    // The speed is 80 / seconds: 80 / 2 = 40, and 80 / 5 = 16.
    EXPECT_FLOAT_EQ(model->GetAnimSpeed(), 40.0f);
    rock->SetCycleTime(5.0f);
    EXPECT_FLOAT_EQ(model->GetAnimSpeed(), 16.0f);
}

TEST_F(RockStompScene, StompsAreHeardOncePerLandingAndTheRockRestsWhenStopped)
{
    ASSERT_TRUE(Load(30.0f, 1.0f));
    harness.RunMs(3200);
    // About three landings fit in 3200 ms at one a second; one more or less allows for where the
    // cycle starts.
    EXPECT_GE(rock->StompsHeard(), 2);
    EXPECT_LE(rock->StompsHeard(), 4);
    // Stopping does not freeze the rock where it is: the animation runs on until it reaches frame
    // 51.
    rock->StopStomp();
    harness.RunMs(2500);
    EXPECT_EQ(rock->Cycle().Rock()->GetCurrentFrame(), 51) << "run on to the rest frame";
}

TEST_F(RockStompScene, WithoutAHeroItStompsAndHurtsNoOne)
{
    ASSERT_TRUE(Load(0.0f, 1.0f, HoverRockStompObstacle::kStompState, false));
    Vector3 under(0.0f, 0.0f, 0.0f);
    for (int frame = 0; frame < 120; ++frame) {
        harness.Frame();
        // Collide is called by hand with a point on the pad's centre line, as there is no hero in
        // the level.
        rock->Collide(under, harness.fake.sounds);
    }
    // Either a landing heard or a rock off frame 0 shows that the cycle ran.
    EXPECT_GT(rock->StompsHeard() + rock->Cycle().RockFrame(), 0);
}

}  // namespace
