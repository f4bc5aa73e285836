// The prison in a level with the real hero, built from level texts by the game's own
// builders and run by the object harness: its states as messages arrive and time runs,
// the requests' order, the pause, bonus seconds, the traps and gates by their frames,
// the hero's tallies, the prisoners' walk-out, and records the game must survive.
#include "Glowmarsh/objects/creatures/GreenWumpet.h"
#include "Glowmarsh/objects/devices/Prison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "DeviceFiles.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

class PrisonScenario : public ::testing::Test {
protected:
    static std::string Cage(const std::string& name, int kind, int state, float countdown, float heading = 0.0f,
                            float x = 0.0f, float z = 0.0f)
    {
        return "record Prison {\n    name = \"" + name + "\"\n    x = " + std::to_string(x) + "\n    z = " +
               std::to_string(z) + "\n    heading = " + std::to_string(heading) + "\n    state = " +
               std::to_string(state) + "\n    kind = " + std::to_string(kind) + "\n    countdown = " +
               std::to_string(countdown) + "\n}\n";
    }

    // The hero far from the cage (out of its reach), so only messages and time act.
    static inline const std::string kHeroAway =
        "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n    x = 200\n    z = 200\n}\n";

    void SetUp() override { WriteDeviceModels(folder); }
    bool Load(const std::string& records, int required = 0)
    {
        std::srand(3);
        const bool loaded = harness.LoadLevel(ObjectHarness::LevelText(
            "    level_time = 600\n    lives = 3\n    wumpets_to_free = " + std::to_string(required), records));
        hero = harness.Find<Hero>("SuperWumpet");
        return loaded;
    }
    Prison* Named(const char* name) { return harness.Find<Prison>(name); }

    InstallationFolder folder;
    ObjectHarness harness;
    Hero* hero = nullptr;
};

}  // namespace

// A record countdown of 60000 gives 64 s from the first Update: at exactly 64 s the
// cage still counts; a frame later it has timed out, its spikes fall, and the
// prisoner dies once they reach frame 8, which the hero counts as one lost.
TEST_F(PrisonScenario, ACountingCageTimesOutJustAfterItsCountdownAndItsSpikesKill)
{
    ASSERT_TRUE(Load(kHeroAway + Cage("Cage", 1, Prison::kCounting, 60000)));
    Prison* cage = Named("Cage");
    ASSERT_NE(cage, nullptr);
    EXPECT_FLOAT_EQ(cage->CountdownMs(), 64000.0f);
    harness.Frame();
    const double started = harness.NowMs();
    EXPECT_TRUE(cage->IsCounting());
    ASSERT_TRUE(harness.RunUntil([&] { return harness.NowMs() - started >= 63900.0; }, 70000));
    EXPECT_EQ(cage->PrisonState(), Prison::kCounting);
    EXPECT_EQ(cage->Digits(), (CountdownDigits::Digits{0, 0, 0, 0}));
    ASSERT_TRUE(harness.RunUntil([&] { return cage->PrisonState() == Prison::kTimedOut; }, 1000));
    EXPECT_GT(harness.NowMs() - started, 64000.0);
    EXPECT_FALSE(cage->IsCounting());
    EXPECT_FALSE(cage->IsKilled()) << "the spikes have only begun to fall";
    ASSERT_TRUE(harness.RunUntil([&] { return cage->IsKilled(); }, 3000));
    EXPECT_GE(cage->Trap().CurrentFrame(), 8);
    EXPECT_EQ(HeroProbe(*hero).Hud().Message(), "Too late: a caged Wumpet is lost") << "said on screen, not only on stderr";
    EXPECT_EQ(hero->GetWumpetsFreed(), 0);
    // One Wumpet in the level, none required: losing it does not lose the level.
    EXPECT_FALSE(HeroProbe(*hero).IsLevelLost());
    harness.RunMs(2000);
    EXPECT_FALSE(cage->IsFreed());
}

// The state machine as messages and times: each row sends its messages (all within
// one frame) to a cage in the row's starting state and checks where it ends after
// three seconds.
struct StateCase {
    const char* what;
    int kind;
    int recordState;
    std::vector<int> first;   // sent at the start
    std::vector<int> later;   // sent after three seconds
    int state;
    bool freed, killed;
    int wumpetsFreed;
};

void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << c.what;
}

class PrisonStates : public PrisonScenario, public ::testing::WithParamInterface<StateCase> {};

TEST_P(PrisonStates, EndsWhereTheMessagesLeadIt)
{
    const StateCase& c = GetParam();
    ASSERT_TRUE(Load(kHeroAway + Cage("Cage", c.kind, c.recordState, 200000)));
    Prison* cage = Named("Cage");
    ASSERT_NE(cage, nullptr);
    harness.Frame();
    for (int id : c.first)
        harness.Post(id, "Cage");
    harness.RunMs(3000);
    for (int id : c.later)
        harness.Post(id, "Cage");
    harness.RunMs(3000);
    EXPECT_EQ(cage->PrisonState(), c.state);
    EXPECT_EQ(cage->IsFreed(), c.freed);
    EXPECT_EQ(cage->IsKilled(), c.killed);
    EXPECT_EQ(hero->GetWumpetsFreed(), c.wumpetsFreed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrisonStates,
    ::testing::Values(
        StateCase{"idle_stays_idle", 1, 1391, {}, {}, 1391, false, false, 0},
        StateCase{"on_and_off_change_nothing", 1, 1391, {11270}, {11271}, 1391, false, false, 0},
        StateCase{"start_counts", 1, 1391, {11284}, {}, 1393, false, false, 0},
        StateCase{"free_an_idle_cage", 1, 1391, {11286}, {}, 1395, true, false, 1},
        StateCase{"free_a_counting_cage", 2, 1393, {11286}, {}, 1395, true, false, 1},
        StateCase{"time_out_now", 1, 1393, {11285}, {}, 1394, false, true, 0},
        StateCase{"time_out_after_free_kills_nobody", 1, 1393, {11286}, {11285}, 1394, true, false, 1},
        StateCase{"free_after_time_out_is_too_late", 11, 1393, {11285}, {11286}, 1395, false, true, 0},
        StateCase{"free_and_time_out_together_free", 1, 1393, {11285, 11286}, {}, 1394, true, false, 1},
        StateCase{"start_after_free_stores_only", 1, 1391, {11286}, {11284}, 1393, true, false, 1},
        StateCase{"crusher_freed_counts_three", 11, 1391, {11286}, {}, 1395, true, false, 3},
        StateCase{"main_cage_time_out_has_no_trap", 21, 1393, {11285}, {11286}, 1395, true, false, 5}),
    [](const auto& info) { return std::string(info.param.what); });

// A freed cage's digits keep the time it was freed at; the pause key holds a counting
// cage's countdown and a second press lets it run on from where it stopped.
TEST_F(PrisonScenario, DigitsFreezeWhenFreedAndThePauseHoldsTheCountdown)
{
    ASSERT_TRUE(Load(kHeroAway + Cage("Cage", 1, Prison::kCounting, 116000) +
                     Cage("Other", 1, Prison::kCounting, 56000, 0, 40, 0)));
    Prison* cage = Named("Cage");
    Prison* other = Named("Other");
    harness.Frame();
    EXPECT_EQ(cage->Digits(), (CountdownDigits::Digits{0, 2, 0, 0}));
    harness.RunMs(5500);
    EXPECT_EQ(cage->Digits(), (CountdownDigits::Digits{0, 1, 5, 4}));
    harness.Post(11286, "Cage");
    harness.RunMs(20000);
    EXPECT_TRUE(cage->IsFreed());
    EXPECT_EQ(cage->Digits(), (CountdownDigits::Digits{0, 1, 5, 4})) << "frozen at the freeing";

    const int32_t before = other->RemainingMs();
    harness.Press(InputDevice::kActionPause);
    harness.RunMs(10000);
    EXPECT_NEAR(other->RemainingMs(), before, 50) << "paused";
    harness.Press(InputDevice::kActionPause);
    harness.RunMs(1000);
    EXPECT_NEAR(other->RemainingMs(), before - 1000, 50);
    EXPECT_EQ(cage->Digits(), (CountdownDigits::Digits{0, 1, 5, 4})) << "a freed cage stays stopped after a pause";
}

// Bonus seconds reach only a counting cage.
TEST_F(PrisonScenario, BonusSecondsLengthenOnlyACountingCountdown)
{
    ASSERT_TRUE(Load(kHeroAway + Cage("Counting", 1, 1393, 26000) + Cage("Idle", 1, 1391, 26000, 0, 30) +
                     Cage("Freed", 1, 1391, 26000, 0, 60)));
    harness.Frame();
    harness.Post(11286, "Freed");
    harness.RunMs(1000);
    hero->AddBonusSeconds(30);
    EXPECT_FLOAT_EQ(Named("Counting")->CountdownMs(), 60000.0f);
    EXPECT_FLOAT_EQ(Named("Idle")->CountdownMs(), 30000.0f);
    EXPECT_FLOAT_EQ(Named("Freed")->CountdownMs(), 30000.0f);
}

// The blade cage: the blades spin up by 128 % a second, drop once at 1500 degrees a
// second, kill below 1.5, come to rest at 0.5 and spin down to a stop.
TEST_F(PrisonScenario, TheBladesSpinUpDropKillAndComeToRest)
{
    ASSERT_TRUE(Load(kHeroAway + Cage("Blades", 12, 1393, 200000)));
    Prison* cage = Named("Blades");
    harness.Frame();
    harness.Post(11285, "Blades");
    harness.Frames(3);
    EXPECT_FLOAT_EQ(cage->BladeHeight(), 6.175f);
    EXPECT_GT(cage->BladeSpeed(), 1.0f);
    ASSERT_TRUE(harness.RunUntil([&] { return cage->BladeSpeed() >= 1500.0f; }, 20000));
    ASSERT_TRUE(harness.RunUntil([&] { return cage->IsKilled(); }, 5000));
    EXPECT_LT(cage->BladeHeight(), 1.5f);
    EXPECT_GT(cage->BladeHeight(), 1.3f);
    ASSERT_TRUE(harness.RunUntil([&] { return cage->BladeSpeed() == 0.0f; }, 30000)) << "the blades spin down";
    EXPECT_FLOAT_EQ(cage->BladeHeight(), 0.5f);
    EXPECT_EQ(hero->GetWumpetsFreed(), 0);
}

// The main cage's leaves open at 75 and 45 degrees a second; the five count as freed
// once the left leaf passes 50; the leaves stop at 150 and 140.
TEST_F(PrisonScenario, TheMainCagesLeavesSwingOpen)
{
    ASSERT_TRUE(Load(kHeroAway + Cage("Main", 21, 1391, 0)));
    Prison* cage = Named("Main");
    harness.Frame();
    harness.Post(11286, "Main");
    harness.RunMs(500);
    EXPECT_FALSE(cage->IsFreed());
    ASSERT_TRUE(harness.RunUntil([&] { return cage->IsFreed(); }, 2000));
    EXPECT_NEAR(cage->LeftLeafAngle(), 50.0f, 1.5f);
    EXPECT_EQ(hero->GetWumpetsFreed(), 5);
    harness.RunMs(5000);
    EXPECT_FLOAT_EQ(cage->LeftLeafAngle(), 150.0f);
    EXPECT_FLOAT_EQ(cage->RightLeafAngle(), 140.0f);
}

// A crusher cage at heading 90, freed: 1250 ms after the trigger its prisoners turn
// to 270, 280 and 263; at 1750 ms they walk to (x + 6.25, z), (x + 3.25, z), (x + 4, z).
TEST_F(PrisonScenario, ACrusherCagesPrisonersWalkOutThroughItsFront)
{
    ASSERT_TRUE(Load(kHeroAway + Cage("Crusher", 11, 1391, 0, 90, 10, 20)));
    Prison* cage = Named("Crusher");
    harness.Frame();
    harness.Post(11286, "Crusher");
    ASSERT_TRUE(harness.RunUntil([&] { return cage->IsFreed(); }, 2000));
    harness.RunMs(1300);
    PrisonPrisoners& prisoners = cage->Prisoners();
    harness.RunMs(500);
    const float expectedX[] = {16.25f, 13.25f, 14.0f};
    for (size_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(prisoners.Prisoner(n).IsWalking() || prisoners.Prisoner(n).GetPosition().x > 12.0f);
        EXPECT_FLOAT_EQ(prisoners.Prisoner(n).WalkTarget().x, expectedX[n - 1]);
        EXPECT_FLOAT_EQ(prisoners.Prisoner(n).WalkTarget().z, 20.0f);
    }
    ASSERT_TRUE(harness.RunUntil([&] { return !prisoners.IsWalkingOut(); }, 12000));
    EXPECT_EQ(prisoners.Prisoner(1).GetMode(), GreenWumpet::kIdleMode);
}

// The prisoners of each kind stand at their cage-frame places turned with the cage.
TEST(PrisonPlaces, CageFramePointsTurnWithTheCage)
{
    struct Row {
        float heading, worldX, worldZ;
    };
    const Row rows[] = {{0, 11, 22}, {90, 12, 19}, {180, 9, 18}, {270, 8, 21}};
    for (const Row& row : rows) {
        Vector3 world;
        ASSERT_TRUE(PrisonPrisoners::CageToWorld({10, 0, 20}, row.heading, 1, 2, world)) << row.heading;
        EXPECT_FLOAT_EQ(world.x, row.worldX) << row.heading;
        EXPECT_FLOAT_EQ(world.z, row.worldZ) << row.heading;
    }
    Vector3 world;
    EXPECT_FALSE(PrisonPrisoners::CageToWorld({10, 0, 20}, 45, 1, 2, world));
}

// Records the game must take without harm: an unknown kind holds nobody and cannot
// be freed; the kind byte 75 is kind 11 with the other outline, 250 (negative as a
// signed byte) is kind 250 with the plain outline, so the log names the kind the
// record holds; a countdown that
// leaves no time times out at the first counting frame with 00:00 in red.
TEST_F(PrisonScenario, BadRecordsAreTakenWithoutHarm)
{
    ASSERT_TRUE(Load(kHeroAway + Cage("Unknown", 7, 1393, 60000) + Cage("Outline", 75, 1391, 0, 0, 40) +
                     Cage("Zero", 1, 1393, -4000, 0, 80) + Cage("Negative", 1, 1393, -60000, 0, 120) +
                     Cage("Freeable", 1, 1391, 0, 0, 160) + Cage("High", 250, 1391, 0, 0, 200)));
    Prison* unknown = Named("Unknown");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->KindRow(), nullptr);
    Prison* outline = Named("Outline");
    EXPECT_EQ(outline->Kind(), 11);
    EXPECT_TRUE(outline->AlternativeOutline());
    Prison* high = Named("High");
    EXPECT_EQ(high->Kind(), 250);
    EXPECT_EQ(high->KindRow(), nullptr);
    EXPECT_FALSE(high->AlternativeOutline());
    harness.Frame();
    harness.Post(11286, "Unknown");
    harness.RunMs(2000);
    EXPECT_FALSE(unknown->IsFreed());
    for (const char* name : {"Zero", "Negative"}) {
        SCOPED_TRACE(name);
        Prison* cage = Named(name);
        EXPECT_EQ(cage->PrisonState(), Prison::kTimedOut);
        EXPECT_TRUE(cage->IsKilled());
        EXPECT_EQ(cage->Digits(), (CountdownDigits::Digits{0, 0, 0, 0}));
        const CountdownDigits::Colour colour = cage->DigitColour();
        EXPECT_EQ(colour.r, 1.0f);
        EXPECT_EQ(colour.g, 0.0f);
    }
    harness.Post(11286, "Freeable");
    harness.RunMs(2000);
    // Two of the three real cages' Wumpets lost, one freed; the unknown holds none.
    EXPECT_EQ(hero->GetWumpetsFreed(), 1);
}
