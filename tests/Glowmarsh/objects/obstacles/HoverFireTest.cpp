// The hover fire pad: its flame reaches 8 ahead of the pad and turns with it, hurts by
// the difficulty at most every 400 ms only while the jet burns, and a record without an
// interval keeps the jet's own cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/obstacles/HoverFireObstacle.h"
#include "ObstacleFiles.h"
#include "support/InstallationFolder.h"

namespace {

// A pad at the hero's height at z -5 on a tile, its jet held burning (13916 by hand).
std::string JetLevel(float heading, const std::string& tail)
{
    return StraightAt("Floor", 0.0f) + HeroAt(0.0f, 1.0f, 0.0f) +
           "record HoverFireObstacle {\n    name = \"Jet\"\n    y = 0.5\n    z = -5\n    heading = " +
           std::to_string(heading) + "\n    state = 2151\n" + tail + "}\n";
}

class HoverFireScene : public ::testing::Test {
protected:
    void SetUp() override { WriteObstacleModels(folder); }

    // The health lost at each hit in the first `ms`, the jet held lit.
    static std::vector<int> Hits(ObjectHarness& harness, HoverFireObstacle& jet, LevelHero& hero, double ms)
    {
        std::vector<int> hits;
        int health = hero.GetHealth();
        while (harness.NowMs() < ms) {
            jet.SetBurning(true);
            harness.Frame();
            if (hero.GetHealth() < health)
                hits.push_back(health - hero.GetHealth());
            health = hero.GetHealth();
        }
        return hits;
    }

    InstallationFolder folder;
};

TEST_F(HoverFireScene, TheFlameHurtsByTheDifficultyAtMostEvery400Ms)
{
    struct Case {
        int difficulty;
        float heading;
        std::vector<int> hits;  // in the first 700 ms
    };
    const Case cases[] = {{1, 0.0f, {15, 15}}, {2, 0.0f, {30, 30}}, {3, 0.0f, {60}},
                          {0, 0.0f, {}},       {1, 90.0f, {}}};  // at 90 the flame runs along +x
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " heading " << c.heading);
        ObjectHarness harness;
        ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(JetLevel(c.heading, ""), c.difficulty)));
        auto* jet = harness.Find<HoverFireObstacle>("Jet");
        LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
        ASSERT_TRUE(jet && hero);
        std::vector<int> hits = Hits(harness, *jet, *hero, 700.0);
        if (c.difficulty == 3 && hits.size() > 1)
            hits.resize(1);  // the second takes the last of his health: a life lost
        EXPECT_EQ(hits, c.hits);
    }
}

TEST_F(HoverFireScene, ADarkJetDoesNotHurt)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(JetLevel(0.0f, ""), 1)));
    LevelHero* hero = harness.Find<LevelHero>("SuperWumpet");
    ASSERT_NE(hero, nullptr);
    const int before = hero->GetHealth();
    harness.RunMs(1500);
    EXPECT_EQ(hero->GetHealth(), before);
}

TEST_F(HoverFireScene, TheFlameBoxAndJetTurnWithThePad)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(JetLevel(90.0f, ""))));
    auto* jet = harness.Find<HoverFireObstacle>("Jet");
    ASSERT_NE(jet, nullptr);
    EXPECT_NEAR(jet->FlameBox().minX, -0.1f, 1e-4f);
    EXPECT_NEAR(jet->FlameBox().maxX, 8.0f, 1e-4f);
    EXPECT_NEAR(jet->FlameBox().minZ, -0.625f, 1e-4f);
    EXPECT_FLOAT_EQ(jet->JetAzimuth(), 90.0f);
    jet->TurnForward();
    jet->TurnForward();
    EXPECT_FLOAT_EQ(jet->Heading(), 270.0f);
    EXPECT_NEAR(jet->FlameBox().minX, -8.0f, 1e-4f);
    jet->TurnForward();
    EXPECT_FLOAT_EQ(jet->Heading(), 0.0f);
    EXPECT_NEAR(jet->FlameBox().maxZ, 8.0f, 1e-4f);
    EXPECT_FLOAT_EQ(jet->JetAzimuth(), 180.0f);
}

TEST_F(HoverFireScene, ARecordWithoutACycleKeepsTheJetsOwn)
{
    ObjectHarness harness;
    // The cycle lights it and the record gives no interval (0) and a negative burn time.
    ASSERT_TRUE(harness.LoadLevel(ObstacleLevel(JetLevel(0.0f, "    burn_time = -5\n    interval = 0\n"))));
    auto* jet = harness.Find<HoverFireObstacle>("Jet");
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->Jet().IntervalMs(), FireBurner::kDefaultIntervalMs);
    EXPECT_EQ(jet->Jet().BurnTimeMs(), FireBurner::kDefaultBurnTimeMs);
    jet->SetState(HoverFireObstacle::kCycleState);
    EXPECT_TRUE(harness.RunUntil([&] { return jet->LastStep().ignited; }, 3000)) << "it lights every 2.5 s";
    jet->SetState(12345);
    EXPECT_EQ(jet->State(), HoverFireObstacle::kCycleState) << "a code not its own is refused";
}

}  // namespace
