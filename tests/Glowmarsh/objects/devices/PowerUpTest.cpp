// The power-ups in a level with the real hero, built from level texts by the game's own
// builders: what each gives the hero, the collection sphere and the radar's reach, the
// points paid a frame later, bonus seconds reaching a counting cage, a reset bringing a
// power-up back, the pause, and records with values the game must survive.
#include "Glowmarsh/objects/devices/PowerUp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "DeviceFiles.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/devices/Prison.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

std::string PowerUpText(const std::string& type, const std::string& name, float x, float y, int state,
                        const std::string& value = "")
{
    std::string text = "record " + type + " {\n    name = \"" + name + "\"\n    x = " + std::to_string(x) +
                       "\n    y = " + std::to_string(y) + "\n    state = " + std::to_string(state) + "\n";
    if (!value.empty())
        text += "    value = " + value + "\n";
    return text + "}\n";
}

// The hero, away from everything; the tests hand the power-ups the hero's position as
// the collision pass does.
const std::string kFloorAndHero = "record Hero {\n    name = \"SuperWumpet\"\n    x = 200\n    z = 200\n}\n";

class PowerUpScenario : public ::testing::Test {
protected:
    void SetUp() override { WriteDeviceModels(folder); }
    bool Load(const std::string& records)
    {
        std::srand(7);
        const bool loaded = harness.LoadLevel(ObjectHarness::LevelText("    level_time = 300\n    lives = 3", records));
        hero = harness.Find<Hero>("SuperWumpet");
        harness.Frames(2);
        return loaded && hero != nullptr;
    }
    // The collision pass's call with the hero at (x, y, z), then a frame.
    void StepTo(float x, float y = 0.0f, float z = 0.0f)
    {
        Vector3 at(x, y, z);
        for (const char* name : {"Pickup", "Heart", "Gem", "Hidden", "Clock"})
            if (PowerUp* powerUp = Named(name))
                powerUp->Collide(at, harness.fake.sounds);
        harness.Frame();
    }
    PowerUp* Named(const char* name) { return harness.Find<PowerUp>(name); }

    InstallationFolder folder;
    ObjectHarness harness;
    Hero* hero = nullptr;
};

}  // namespace

// What each power-up gives the hero that walks into it: one health item, its points
// (popped up now, in the total 1100 ms later) or its seconds on the level's clock. A
// value of 0 or below keeps the class's own (250 points, 30 seconds).
TEST(PowerUpRewards, EachPowerUpGivesTheHeroItsReward)
{
    struct Row {
        const char* type;
        const char* value;
        int32_t items, points, seconds;
    } const rows[] = {
        {"HealthPowerUp", "", 1, 0, 0},       {"PointsPowerUp", "500", 0, 500, 0},
        {"PointsPowerUp", "0", 0, 250, 0},    {"PointsPowerUp", "-40", 0, 250, 0},
        {"TimePowerUp", "60", 0, 0, 60},      {"TimePowerUp", "0", 0, 0, 30},
        {"TimePowerUp", "-5", 0, 0, 30},
    };
    InstallationFolder folder;
    WriteDeviceModels(folder);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " value " + row.value);
        ObjectHarness harness;
        ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
            "    level_time = 300\n    lives = 3", kFloorAndHero + PowerUpText(row.type, "Pickup", 3, 1, 0, row.value))));
        Hero* hero = harness.Find<Hero>("SuperWumpet");
        ASSERT_NE(hero, nullptr);
        harness.Frames(2);
        const int32_t items = HeroProbe(*hero).PowerUpCount(1);
        const int32_t points = hero->GetPoints();
        const int32_t limit = hero->Clock().TimeLimitMs();
        PowerUp* pickup = harness.Find<PowerUp>("Pickup");
        Vector3 at(3.0f, 0.0f, 0.0f);
        pickup->Collide(at, harness.fake.sounds);
        harness.Frame();
        EXPECT_TRUE(pickup->IsCollected());
        harness.RunMs(1300);
        EXPECT_EQ(HeroProbe(*hero).PowerUpCount(1) - items, row.items);
        EXPECT_EQ(hero->GetPoints() - points, row.points);
        EXPECT_EQ(hero->Clock().TimeLimitMs() - limit, row.seconds * 1000);
    }
}

// The collection sphere is about the point one unit below the power-up: 1.5 away is
// outside, 1.49 inside. A second touch in the same frame finds it gone and gives nothing.
TEST_F(PowerUpScenario, TheHeroCollectsWithinTheSphereAndOnlyOnce)
{
    ASSERT_TRUE(Load(kFloorAndHero + PowerUpText("HealthPowerUp", "Heart", 3, 1, 2821)));
    PowerUp* heart = Named("Heart");
    const int32_t items = HeroProbe(*hero).PowerUpCount(1);
    StepTo(3.0f, 0.0f, 1.5f);
    EXPECT_FALSE(heart->IsCollected()) << "1.5 from the point below it";
    Vector3 at(3.0f, 1.49f, 0.0f);
    heart->Collide(at, harness.fake.sounds);
    heart->Collide(at, harness.fake.sounds);
    EXPECT_TRUE(heart->IsCollected());
    EXPECT_EQ(HeroProbe(*hero).PowerUpCount(1), items + 1);
    StepTo(3.0f);
    EXPECT_EQ(HeroProbe(*hero).PowerUpCount(1), items + 1);
}

// The radar shows a power-up within 10 of the hero's height (both bounds taken), also
// in the frame it is collected; a collected one no longer.
TEST_F(PowerUpScenario, ThePowerUpShowsOnTheRadarWithinItsReach)
{
    ASSERT_TRUE(Load(kFloorAndHero + PowerUpText("HealthPowerUp", "Heart", 20, 10, 2821)));
    PowerUp* heart = Named("Heart");
    struct Row {
        float heroY;
        bool blip;
    } const rows[] = {{0.0f, true}, {-0.01f, false}, {20.0f, true}, {20.01f, false}, {9.0f, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "hero at height " << row.heroY);
        hero->SetPosition(10.0f, row.heroY, 0.0f);
        const size_t before = hero->Radar().Count(HeroRadar::Reward);
        Vector3 at(10.0f, row.heroY, 0.0f);
        heart->Collide(at, harness.fake.sounds);
        EXPECT_EQ(hero->Radar().Count(HeroRadar::Reward) > before, row.blip);
    }
    hero->SetPosition(20.0f, 9.0f, 0.0f);
    Vector3 at(20.0f, 9.0f, 0.0f);
    size_t before = hero->Radar().Count(HeroRadar::Reward);
    heart->Collide(at, harness.fake.sounds);
    EXPECT_TRUE(heart->IsCollected());
    EXPECT_GT(hero->Radar().Count(HeroRadar::Reward), before) << "also in the frame of the collection";
    before = hero->Radar().Count(HeroRadar::Reward);
    heart->Collide(at, harness.fake.sounds);
    EXPECT_EQ(hero->Radar().Count(HeroRadar::Reward), before);
}

// A time power-up's seconds lengthen a counting cage's countdown and no idle one.
TEST_F(PowerUpScenario, BonusSecondsReachACountingCage)
{
    ASSERT_TRUE(Load(kFloorAndHero + PowerUpText("TimePowerUp", "Clock", 3, 1, 2851, "60") +
                     "record Prison {\n    name = \"Counting\"\n    x = 40\n    state = 1393\n    kind = 1\n"
                     "    countdown = 26000\n}\n"
                     "record Prison {\n    name = \"Idle\"\n    x = 60\n    state = 1391\n    kind = 1\n"
                     "    countdown = 26000\n}\n"));
    const float counting = harness.Find<Prison>("Counting")->CountdownMs();
    const float idle = harness.Find<Prison>("Idle")->CountdownMs();
    StepTo(3.0f);
    EXPECT_FLOAT_EQ(harness.Find<Prison>("Counting")->CountdownMs(), counting + 60000.0f);
    EXPECT_FLOAT_EQ(harness.Find<Prison>("Idle")->CountdownMs(), idle);
}

// A reset brings a collected power-up back, visible and collectable at its place; so
// does its off id. A record placing it collected shows nothing until the first reset.
TEST_F(PowerUpScenario, AResetBringsACollectedPowerUpBack)
{
    ASSERT_TRUE(Load(kFloorAndHero + PowerUpText("PointsPowerUp", "Gem", 3, 1, 2861, "100") +
                     PowerUpText("PointsPowerUp", "Hidden", -3, 1, 2863, "100")));
    PowerUp* gem = Named("Gem");
    PowerUp* hidden = Named("Hidden");
    EXPECT_TRUE(hidden->IsCollected());
    StepTo(-3.0f);
    harness.RunMs(1300);
    EXPECT_EQ(hero->GetPoints(), 0);
    StepTo(3.0f);
    EXPECT_TRUE(gem->IsCollected());
    harness.RunMs(1300);
    EXPECT_EQ(hero->GetPoints(), 100);

    ASSERT_TRUE(harness.Post(10000, ""));
    harness.Frames(2);
    EXPECT_FALSE(gem->IsCollected());
    EXPECT_FALSE(hidden->IsCollected());
    EXPECT_EQ(gem->State(), 2861);
    StepTo(3.0f);
    harness.RunMs(1300);
    EXPECT_EQ(hero->GetPoints(), 200);
    ASSERT_TRUE(harness.Post(15501, "Gem"));
    harness.Frames(2);
    EXPECT_FALSE(gem->IsCollected());
}

// Paused, a power-up is neither collected nor spinning; points collected just before
// the pause are paid after it.
TEST_F(PowerUpScenario, ThePauseStopsCollectionAndHoldsAPendingAward)
{
    ASSERT_TRUE(Load(kFloorAndHero + PowerUpText("PointsPowerUp", "Gem", 3, 1, 2861, "1000") +
                     PowerUpText("HealthPowerUp", "Heart", -3, 1, 2821)));
    PowerUp* gem = Named("Gem");
    PowerUp* heart = Named("Heart");
    harness.RunMs(300);  // the hero takes the pause key only 200 ms after its last key
    Vector3 at(3.0f, 0.0f, 0.0f);
    gem->Collide(at, harness.fake.sounds);
    EXPECT_TRUE(gem->IsAwardPending());
    harness.Press(InputDevice::kActionPause);
    harness.Frame();
    ASSERT_TRUE(heart->IsPaused());
    const float spin = heart->SpinAngle();
    StepTo(-3.0f);
    harness.RunMs(500);
    EXPECT_FALSE(heart->IsCollected());
    EXPECT_FLOAT_EQ(heart->SpinAngle(), spin);
    EXPECT_TRUE(gem->IsAwardPending());
    harness.Press(InputDevice::kActionPause);
    harness.Frame();
    EXPECT_FALSE(gem->IsAwardPending());
    harness.RunMs(1300);
    EXPECT_EQ(hero->GetPoints(), 1000);
}

// Values the record may hold: a huge time value pays the clock up to its cap and a huge
// points value pays in full; the state codes outside the class's four are ignored.
TEST_F(PowerUpScenario, HugeValuesAndForeignStatesAreSurvived)
{
    ASSERT_TRUE(Load(kFloorAndHero + PowerUpText("TimePowerUp", "Clock", 3, 1, 2851, std::to_string(INT_MAX)) +
                     PowerUpText("PointsPowerUp", "Gem", -3, 1, 2861, std::to_string(INT_MAX)) +
                     PowerUpText("HealthPowerUp", "Odd", 0, 30, 2860)));
    EXPECT_EQ(Named("Odd")->State(), 2821);
    EXPECT_EQ(Named("Clock")->Value(), INT_MAX);
    StepTo(3.0f);
    EXPECT_EQ(hero->Clock().TimeLimitMs(), 5999000);
    StepTo(-3.0f);
    harness.RunMs(1300);
    EXPECT_GE(hero->GetPoints(), 9999999) << "paid in full, as far as the score shows";
}

// No hero in the level: collection still happens (the power-up is gone), with no one
// to pay.
TEST_F(PowerUpScenario, WithoutAHeroACollectionPaysNoOne)
{
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("    level_time = 300",
                                                         PowerUpText("PointsPowerUp", "Gem", 3, 1, 2861, "250"))));
    harness.Frames(2);
    PowerUp* gem = Named("Gem");
    Vector3 at(3.0f, 0.0f, 0.0f);
    EXPECT_FALSE(gem->Collide(at, harness.fake.sounds));
    EXPECT_TRUE(gem->IsCollected());
    harness.Frames(2);
    EXPECT_FALSE(gem->IsAwardPending());
}
