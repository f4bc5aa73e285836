// The fire path built from its level record, with the real hero standing on it: what a
// flame takes by the difficulty and how often, the flames turned with the tile, the
// messages that light and put out the burners, and a level without a hero.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/obstacles/FireObstacle.h"
#include "ObstacleFiles.h"
#include "support/InstallationFolder.h"

namespace {

constexpr int32_t kBase = MessageIds::kFireObstacle;

std::string FirePath(int32_t state, float heading = 0.0f, const std::string& burners = "")
{
    return "record FireObstacle {\n    name = \"Fire\"\n    state = " + std::to_string(state) +
           "\n    heading = " + std::to_string(heading) + "\n" + burners + "}\n";
}

class FireObstacleScene : public ::testing::Test {
protected:
    void SetUp() override { WriteObstacleModels(folder); }

    bool Load(const std::string& records, int difficulty = 1)
    {
        if (!harness.LoadLevel(ObstacleLevel(records, difficulty)))
            return false;
        fire = harness.Find<FireObstacle>("Fire");
        hero = harness.Find<LevelHero>("SuperWumpet");
        return fire != nullptr;
    }

    InstallationFolder folder;
    ObjectHarness harness;
    FireObstacle* fire = nullptr;
    LevelHero* hero = nullptr;
};

// Every flame held burning (1824) and the hero standing in burner 2's across the middle.
TEST_F(FireObstacleScene, AFlameTakesTheDifficultysDamageAtMostEvery400Ms)
{
    struct Case {
        int difficulty;
        std::vector<int> firstHits;  // within the first 900 ms
    };
    const Case cases[] = {{1, {10, 10}}, {2, {20, 20}}, {3, {50, 50}}, {4, {}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        ObjectHarness scene;
        ASSERT_TRUE(scene.LoadLevel(ObstacleLevel(FirePath(FireObstacle::kHoldState) + HeroAt(0, 1, 0), c.difficulty)));
        LevelHero* standing = scene.Find<LevelHero>("SuperWumpet");
        ASSERT_NE(standing, nullptr);
        std::vector<int> hits;
        std::vector<double> times;
        int health = standing->GetHealth();
        while (scene.NowMs() < 900.0) {
            scene.Frame();
            if (standing->GetHealth() < health) {
                hits.push_back(health - standing->GetHealth());
                times.push_back(scene.NowMs());
            }
            health = standing->GetHealth();
        }
        EXPECT_EQ(hits, c.firstHits);
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_GT(times[i] - times[i - 1], FireObstacle::kDamagePeriodMs);
    }
}

TEST_F(FireObstacleScene, ADarkFlameDoesNotHurtAndTheCycleLightsItOnTime)
{
    // In step: every burner warns at 375 ms, flares at 500 ms and burns 1000 ms.
    const std::string burners =
        "    burner1_burn_time = 1000\n    burner1_interval = 2500\n    burner1_phase = 0.8\n"
        "    burner2_burn_time = 1000\n    burner2_interval = 2500\n    burner2_phase = 0.8\n"
        "    burner3_burn_time = 1000\n    burner3_interval = 2500\n    burner3_phase = 0.8\n";
    ASSERT_TRUE(Load(FirePath(FireObstacle::kStartState, 0.0f, burners) + HeroAt(0, 1, 0)));
    const int before = hero->GetHealth();
    double warnedAt = -1.0;
    ASSERT_TRUE(harness.RunUntil([&] {
        if (warnedAt < 0.0 && fire->LastSteps()[1].warning)
            warnedAt = harness.NowMs();
        return fire->GetBurner(1).IsBurning();
    }, 2000));
    EXPECT_EQ(hero->GetHealth(), before) << "no hurt before the flame";
    ASSERT_GE(warnedAt, 0.0) << "the burner warned";
    EXPECT_LT(warnedAt, harness.NowMs());
    EXPECT_GT(harness.NowMs() - warnedAt, 250.0) << "warned well ahead";
    harness.RunMs(450);
    EXPECT_LT(hero->GetHealth(), before) << "in the flame";
    const int burnt = hero->GetHealth();
    ASSERT_TRUE(harness.RunUntil([&] { return !fire->GetBurner(1).IsBurning(); }, 1500));
    EXPECT_GE(hero->GetHealth(), burnt - 30) << "at most the hits of one flame's time";
    harness.Frames(2);
    const int afterFlame = hero->GetHealth();
    harness.RunMs(1200);  // the next flare is due 2500 ms after the last
    EXPECT_EQ(hero->GetHealth(), afterFlame) << "the flame out, no more hurt";
}

TEST_F(FireObstacleScene, TurnedTileTurnsItsFlamesAndHitBoxes)
{
    ASSERT_TRUE(Load(FirePath(FireObstacle::kOffState, 90.0f) + HeroAt(30, 1, 30)));
    // At heading 90 burner 1's flame starts beside the walkway at +z and shoots along -z.
    const Vector3 emitter = fire->EmitterPosition(0);
    EXPECT_NEAR(emitter.x, 2.45f, 1e-4f);
    EXPECT_NEAR(emitter.z, -2.85f, 1e-4f);
    EXPECT_FLOAT_EQ(fire->EmitterAzimuth(0), 180.0f);
    EXPECT_FLOAT_EQ(fire->EmitterAzimuth(1), 0.0f);
    const TileBox& box = fire->FlameBox(0);
    EXPECT_NEAR(box.minX, 1.825f, 1e-4f);
    EXPECT_NEAR(box.maxX, 3.075f, 1e-4f);
    EXPECT_NEAR(box.minZ, -6.25f, 1e-4f);
    EXPECT_NEAR(box.maxZ, 6.25f, 1e-4f);
    // Back to heading 0 by a quarter turn back and a turn forward from 270 to 0.
    fire->TurnBackward();
    EXPECT_FLOAT_EQ(fire->Heading(), 0.0f);
    EXPECT_FLOAT_EQ(fire->EmitterAzimuth(0), 270.0f);
    fire->TurnBackward();
    EXPECT_FLOAT_EQ(fire->Heading(), 270.0f);
    fire->TurnForward();
    EXPECT_FLOAT_EQ(fire->Heading(), 0.0f);
    EXPECT_NEAR(fire->EmitterPosition(2).z, -2.45f, 1e-4f);
}

TEST_F(FireObstacleScene, MessagesLightHoldAndPutOutTheBurners)
{
    ASSERT_TRUE(Load(FirePath(FireObstacle::kOffState) + HeroAt(30, 1, 30)));
    harness.Frame();
    ASSERT_TRUE(harness.Post(kBase + 18, "Fire"));  // burner 2 lit
    harness.Frames(3);
    EXPECT_TRUE(fire->GetBurner(1).IsBurning());
    EXPECT_FALSE(fire->GetBurner(0).IsBurning());
    ASSERT_TRUE(harness.Post(kBase + 28, "Fire"));  // burner 2 out
    harness.Frames(3);
    EXPECT_FALSE(fire->GetBurner(1).IsBurning());
    ASSERT_TRUE(harness.Post(kBase + 20, "Fire"));  // all lit and held
    harness.Frames(3);
    EXPECT_TRUE(fire->IsHeld());
    for (size_t i = 0; i < FireObstacle::kBurners; ++i)
        EXPECT_TRUE(fire->GetBurner(i).IsBurning());
    ASSERT_TRUE(harness.Post(10000, "Fire"));  // the reset puts a held path out for good
    harness.Frames(3);
    EXPECT_FALSE(fire->IsHeld());
    for (size_t i = 0; i < FireObstacle::kBurners; ++i)
        EXPECT_FALSE(fire->GetBurner(i).IsBurning());
    ASSERT_TRUE(harness.Post(kBase + 10, "Fire"));  // start the cycle
    harness.Frames(3);
    EXPECT_EQ(fire->State(), FireObstacle::kStartState);
    EXPECT_TRUE(fire->GetBurner(2).IsCycling());
    ASSERT_TRUE(harness.Post(kBase + 11, "Fire"));  // stop it
    harness.Frames(3);
    EXPECT_EQ(fire->State(), FireObstacle::kStopState);
    EXPECT_FALSE(fire->GetBurner(2).IsCycling());
}

TEST_F(FireObstacleScene, WithoutAHeroTheCycleStillRuns)
{
    const std::string burners = "    burner1_burn_time = 1000\n    burner1_interval = 1000\n";
    ASSERT_TRUE(Load(FirePath(FireObstacle::kStartState, 0.0f, burners)));
    ASSERT_EQ(hero, nullptr);
    EXPECT_TRUE(harness.RunUntil([&] { return fire->GetBurner(0).IsBurning(); }, 1500));
    Vector3 somewhere(0.0f, 0.0f, 0.0f);
    fire->Collide(somewhere, harness.fake.sounds);
    harness.RunMs(500);
}

TEST_F(FireObstacleScene, ARecordIntervalOfZeroOrLessKeepsTheDefault)
{
    const std::string burners = "    burner1_interval = 0\n    burner2_interval = -300\n    burner3_interval = 800\n";
    ASSERT_TRUE(Load(FirePath(FireObstacle::kOffState, 0.0f, burners)));
    EXPECT_EQ(fire->GetBurner(0).IntervalMs(), FireBurner::kDefaultIntervalMs);
    EXPECT_EQ(fire->GetBurner(1).IntervalMs(), FireBurner::kDefaultIntervalMs);
    EXPECT_EQ(fire->GetBurner(2).IntervalMs(), 800.0f);
}

}  // namespace
