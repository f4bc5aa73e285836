// The black-powder bomb in a level with the real hero, built from level texts by the
// game's own builders: lighting by the use key and by messages, the fuse's digits and
// end, the blast's text as every object reads it, damage at contact, other bombs set
// off by the difficulty's chain, the plank the blast breaks, the pause, and blasts
// whose text is malformed.
#include "Glowmarsh/objects/devices/BlackPowderBomb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../paths/PathFiles.h"
#include "DeviceFiles.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/PathPlankBreak.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Particles/ParticleSystem.h"

namespace {

constexpr int kPause = 304;
constexpr int kJump = InputDevice::kActionJump;
using Phase = BlackPowderBomb::Phase;

std::string BombText(const std::string& name, float x, int state = 1731, float z = 0.0f)
{
    return "record BlackPowderBomb {\n    name = \"" + name + "\"\n    x = " + std::to_string(x) + "\n    z = " +
           std::to_string(z) + "\n    state = " + std::to_string(state) +
           "\n    blast_radius1 = 5\n    blast_radius2 = 75\n    fuse_time = 3000\n    blast_resistance = 10\n}\n";
}

// A floor along x about the origin with the hero on it at `heroX`.
std::string FloorAndHero(float heroX)
{
    return "record PathStraight {\n    name = \"Floor\"\n    heading = 90\n}\n"
           "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n    x = " + std::to_string(heroX) + "\n}\n";
}

class BombScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteDeviceModels(folder);
        WritePathModels(folder);
    }
    bool Load(const std::string& records, int difficulty = 1)
    {
        std::srand(11);
        const bool loaded = harness.LoadLevel(ObjectHarness::LevelText(
            "    level_time = 300\n    lives = 3\n    difficulty = " + std::to_string(difficulty), records));
        hero = harness.Find<Hero>("SuperWumpet");
        harness.Frames(2);
        return loaded;
    }
    BlackPowderBomb* Named(const char* name) { return harness.Find<BlackPowderBomb>(name); }
    bool RunUntilExploded(BlackPowderBomb* bomb, uint32_t deadlineMs)
    {
        return harness.RunUntil([bomb] { return bomb->GetPhase() == Phase::Exploded; }, deadlineMs);
    }

    InstallationFolder folder;
    ObjectHarness harness;
    Hero* hero = nullptr;
};

}  // namespace

// With the defaults a bomb lit by the use key explodes 3000 ms later: its digits read
// 00:02 just after lighting and 00:00 in the last second.
TEST_F(BombScenario, TheUseKeyLightsTheFuseWhichEndsInTheBlast)
{
    ASSERT_TRUE(Load(FloorAndHero(-20) + BombText("Bomb", 3)));
    BlackPowderBomb* bomb = Named("Bomb");
    hero->SetPosition(0.5f, 0.0f, 0.0f);
    harness.RunMs(800);
    ASSERT_TRUE(HeroProbe(*hero).IsPromptKindSet(Hero::Prompt::LightFuse));
    EXPECT_EQ(HeroProbe(*hero).UseTargetName(), "Bomb");
    EXPECT_EQ(HeroProbe(*hero).BillboardKind(), BlackPowderBomb::kBombBillboard);
    harness.Press(kJump);
    ASSERT_TRUE(harness.RunUntil([&] { return bomb->GetPhase() == Phase::Burning; }, 200));
    const double litAt = harness.NowMs() - bomb->FuseElapsedMs();
    harness.Frame();
    EXPECT_EQ(bomb->Digits(), (CountdownDigits::Digits{0, 0, 0, 2}));
    harness.RunMs(2200);
    EXPECT_EQ(bomb->Digits(), (CountdownDigits::Digits{0, 0, 0, 0}));
    EXPECT_EQ(bomb->GetPhase(), Phase::Burning);
    ASSERT_TRUE(RunUntilExploded(bomb, 1000));
    EXPECT_NEAR(harness.NowMs() - litAt, 3000.0, 40.0);
    EXPECT_EQ(bomb->State(), BlackPowderBomb::kExplodeState);
}

// The hero pressed against the bomb (1.5 from it) takes (1 - 1.5 / 5) x 75 = 52.5;
// at 5 or more it takes nothing.
TEST_F(BombScenario, TheBlastHurtsTheHeroByDistance)
{
    struct Row {
        float heroX;
        int damage;
    } const rows[] = {{1.0f, 52}, {-5.0f, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "hero at " << row.heroX);
        ObjectHarness local;
        ASSERT_TRUE(local.LoadLevel(ObjectHarness::LevelText("    level_time = 300\n    lives = 3",
                                                             FloorAndHero(row.heroX) + BombText("Bomb", 0))));
        Hero* localHero = local.Find<Hero>("SuperWumpet");
        BlackPowderBomb* bomb = local.Find<BlackPowderBomb>("Bomb");
        local.Frames(3);
        const int health = localHero->GetHealth();
        ASSERT_TRUE(local.Post(BlackPowderBomb::kLightId, "Bomb"));
        ASSERT_TRUE(local.RunUntil([&] { return bomb->GetPhase() == Phase::Exploded; }, 3500));
        local.Frames(3);
        EXPECT_NEAR(health - localHero->GetHealth(), row.damage, 1);
    }
}

// The chain: a bomb 2 from an exploding one takes (1 - 2/5) x 75 = 45 > 10 and goes
// off 200 ms later, with its own blast times the difficulty's factor, which reaches a
// third bomb 6 beyond it only at difficulty 3 (7.5 > 6 > 5).
TEST_F(BombScenario, ASecondBombGoesOffAfterItsDelayFurtherAtDifficultyThree)
{
    struct Row {
        int difficulty;
        float factor;
        bool thirdGoes;
    } const rows[] = {{1, 1.0f, false}, {2, 1.0f, false}, {3, 1.5f, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "difficulty " << row.difficulty);
        EXPECT_FLOAT_EQ(BlackPowderBomb::ChainFactor(static_cast<float>(row.difficulty)), row.factor);
        ObjectHarness local;
        ASSERT_TRUE(local.LoadLevel(ObjectHarness::LevelText(
            "    level_time = 300\n    difficulty = " + std::to_string(row.difficulty),
            BombText("First", 0) + BombText("Second", 2) + BombText("Third", 8))));
        local.Frames(2);
        BlackPowderBomb* first = local.Find<BlackPowderBomb>("First");
        BlackPowderBomb* second = local.Find<BlackPowderBomb>("Second");
        BlackPowderBomb* third = local.Find<BlackPowderBomb>("Third");
        ASSERT_TRUE(local.Post(BlackPowderBomb::kExplodeNowId, "First"));
        ASSERT_TRUE(local.RunUntil([&] { return second->IsSetOff(); }, 200));
        const double setOffAt = local.NowMs();
        EXPECT_EQ(first->GetPhase(), Phase::Exploded);
        EXPECT_EQ(second->GetPhase(), Phase::Idle);
        ASSERT_TRUE(local.RunUntil([&] { return second->GetPhase() == Phase::Exploded; }, 400));
        EXPECT_GT(local.NowMs() - setOffAt, BlackPowderBomb::kChainDelayMs);
        EXPECT_LT(local.NowMs() - setOffAt, BlackPowderBomb::kChainDelayMs + 60.0);
        local.RunMs(600);
        EXPECT_EQ(third->GetPhase() == Phase::Exploded, row.thirdGoes);
        EXPECT_EQ(third->IsSetOff(), row.thirdGoes);
    }
}

// How a bomb reads a blast that is not its own: "name x y z radius strength", split on
// spaces, commas, tabs and newlines. A weak one wears its resistance down by half the
// hit; a text lacking a field is dropped rather than left in the queue for good.
TEST_F(BombScenario, TheBlastsTextIsReadAndAMalformedOneDropped)
{
    struct Row {
        const char* text;
        bool setOff;
        float resistance;
    } const rows[] = {
        {"Other 2 0 0 5 75", true, 10.0f},      {"Other,2\t0\n0,5,75", true, 10.0f},
        {"Other 4.9 0 0 5 75", false, 9.25f},   {"Other 20 0 0 5 75", false, 10.0f},
        {"Other 0 0 0 0 75", false, 10.0f},     {"Other 2 0 0 5", false, 10.0f},
        {"", false, 10.0f},                     {"   ", false, 10.0f},
        {"Other x y z r s", false, 10.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.text + "\"");
        ObjectHarness local;
        ASSERT_TRUE(local.LoadLevel(ObjectHarness::LevelText("    level_time = 300", BombText("Bomb", 0))));
        local.Frames(2);
        BlackPowderBomb* bomb = local.Find<BlackPowderBomb>("Bomb");
        ASSERT_TRUE(local.Post(10001, row.text));
        local.Frames(3);
        EXPECT_EQ(bomb->IsSetOff(), row.setOff);
        EXPECT_FLOAT_EQ(bomb->Resistance(), row.resistance);
        EXPECT_EQ(bomb->Queue().Count(), 0u) << "nothing is left waiting";
    }
}

// A bomb that has broadcast its own blast ignores every later one, its echo included.
TEST_F(BombScenario, ABombThatHasBlownIgnoresLaterBlasts)
{
    ASSERT_TRUE(Load(BombText("Bomb", 0)));
    BlackPowderBomb* bomb = Named("Bomb");
    ASSERT_TRUE(harness.Post(BlackPowderBomb::kExplodeNowId, "Bomb"));
    harness.Frames(4);
    EXPECT_TRUE(bomb->IsBroadcastDone());
    ASSERT_TRUE(harness.Post(10001, "Other 0 0 0 5 750"));
    harness.Frames(3);
    EXPECT_FALSE(bomb->IsSetOff());
    EXPECT_EQ(bomb->Queue().Count(), 0u);
}

// The blast breaks a plank whose gap's middle it reaches strongly enough.
TEST_F(BombScenario, TheBlastBreaksTheNearbyPlank)
{
    ASSERT_TRUE(Load("record PathPlankBreak {\n    name = \"Plank\"\n    z = 37.5\n}\n" +
                     BombText("Near", 2.5f, 1731, 29.0f) + BombText("Far", 2.5f, 1731, 60.0f)));
    PathPlankBreak* plank = harness.Find<PathPlankBreak>("Plank");
    ASSERT_TRUE(harness.Post(BlackPowderBomb::kExplodeNowId, "Far"));
    harness.Frames(4);
    EXPECT_FALSE(plank->IsBroken());
    ASSERT_TRUE(harness.Post(BlackPowderBomb::kLightId, "Near"));
    ASSERT_TRUE(harness.RunUntil([&] { return plank->IsBroken(); }, 3500));
}

// Bonus seconds lengthen the fuse of a bomb lit by its state code, not one lit by a
// message (as by the hero's use key).
TEST_F(BombScenario, BonusSecondsLengthenOnlyAFuseLitByItsState)
{
    ASSERT_TRUE(Load(BombText("ByState", 0, BlackPowderBomb::kLightState) + BombText("ByKey", 20)));
    ASSERT_TRUE(harness.Post(BlackPowderBomb::kLightId, "ByKey"));
    harness.Frames(2);
    ASSERT_EQ(Named("ByKey")->GetPhase(), Phase::Burning);
    ASSERT_EQ(Named("ByState")->GetPhase(), Phase::Burning);
    harness.manager.AddCountdownSeconds(30);
    EXPECT_FLOAT_EQ(Named("ByState")->FuseTime(), 33000.0f);
    EXPECT_FLOAT_EQ(Named("ByKey")->FuseTime(), 3000.0f);
}

// A bomb lit two seconds into a pause does not burn until the game goes on, and then
// burns its full fuse: no more, for the time paused before it was lit, and no less.
TEST_F(BombScenario, ABombLitWhilePausedBurnsOnlyAfterThePause)
{
    ASSERT_TRUE(Load(BombText("Bomb", 0)));
    BlackPowderBomb* bomb = Named("Bomb");
    harness.Press(kPause);
    harness.Frame();
    ASSERT_TRUE(bomb->IsPaused());
    harness.RunMs(2000);
    ASSERT_TRUE(harness.Post(BlackPowderBomb::kLightId, "Bomb"));
    harness.RunMs(5000);
    EXPECT_EQ(bomb->GetPhase(), Phase::Burning);
    harness.Press(kPause);
    harness.Frame();
    ASSERT_FALSE(bomb->IsPaused());
    const double resumedAt = harness.NowMs();
    ASSERT_TRUE(RunUntilExploded(bomb, 6000));
    EXPECT_NEAR(harness.NowMs() - resumedAt, 3000.0, 40.0);
}

// Defused, a bomb fades out in half a second, no longer holds the hero back and never
// explodes.
TEST_F(BombScenario, ADefusedBombFadesAndLetsTheHeroThrough)
{
    ASSERT_TRUE(Load(FloorAndHero(-20) + BombText("Bomb", 0)));
    BlackPowderBomb* bomb = Named("Bomb");
    Vector3 inside(1.0f, 0.0f, 0.0f);
    bomb->Collide(inside, harness.fake.sounds);
    EXPECT_NEAR(inside.x, 1.5f, 1e-5f) << "pushed out to the keg's radius";
    Vector3 centre = bomb->Position();
    bomb->Collide(centre, harness.fake.sounds);
    EXPECT_EQ(centre.x, bomb->Position().x) << "no way out from the very centre: left as it is";
    ASSERT_TRUE(harness.Post(BlackPowderBomb::kLightId, "Bomb"));
    harness.Frames(2);
    ASSERT_TRUE(harness.Post(BlackPowderBomb::kDefuseId, "Bomb"));
    harness.RunMs(600);
    EXPECT_EQ(bomb->GetPhase(), Phase::Fading);
    EXPECT_FLOAT_EQ(bomb->GetColour().a, 0.0f);
    Vector3 through(1.0f, 0.0f, 0.0f);
    bomb->Collide(through, harness.fake.sounds);
    EXPECT_FLOAT_EQ(through.x, 1.0f);
    harness.RunMs(3500);
    EXPECT_EQ(bomb->GetPhase(), Phase::Fading);
}

// The fuse sparks: one emitter at the fuse's end from the update after lighting, however
// often the fuse is lit again (the use key repeats), following the bomb when it moves,
// gone once the bomb is defused.
TEST_F(BombScenario, TheFuseSparksWhileItBurnsWithOneEmitterAtTheFusesEnd)
{
    ASSERT_TRUE(Load(FloorAndHero(-20) + BombText("Bomb", 4)));
    BlackPowderBomb* bomb = Named("Bomb");
    EXPECT_EQ(bomb->Particles().GetCount(), 0) << "no sparks before the fuse is lit";
    ASSERT_TRUE(harness.Post(BlackPowderBomb::kLightId, "Bomb"));
    harness.Frames(2);
    ASSERT_TRUE(harness.Post(BlackPowderBomb::kLightId, "Bomb"));
    harness.Frames(2);
    ASSERT_EQ(bomb->Particles().GetCount(), 1) << "lit twice, still one emitter";
    const ParticleSystem* sparks = bomb->Particles().FindByName("FuseParticle");
    ASSERT_NE(sparks, nullptr);
    EXPECT_NEAR(sparks->GetPositionX(), 4.685f, 1e-4f);
    EXPECT_NEAR(sparks->GetPositionY(), 1.25f, 1e-4f);
    EXPECT_NEAR(sparks->GetPositionZ(), 0.175f, 1e-4f);
    EXPECT_EQ(sparks->GetMaxParticles(), 7u);
    ParticleSystem allRound;
    allRound.SetAzimuthSpread(360.0f);
    EXPECT_FLOAT_EQ(sparks->GetAzimuthSpread(), allRound.GetAzimuthSpread()) << "thrown every way round";

    // Turned a quarter, the fuse's end turns with the keg as its model does.
    bomb->SetHeading(90.0f);
    const Vector3 fuse = bomb->FusePosition();
    EXPECT_NEAR(fuse.x - 4.0f, 0.175f, 1e-4f);
    EXPECT_NEAR(fuse.z, -0.685f, 1e-4f);

    ASSERT_TRUE(harness.Post(BlackPowderBomb::kDefuseId, "Bomb"));
    harness.RunMs(100);
    EXPECT_EQ(bomb->Particles().GetCount(), 0) << "a defused bomb's sparks go out";
}
