// The third demo level, its text built by the game's own builders with the demo's
// models from the installation folder, walked by the real hero with Forward held: the
// road holds it on a floor at every frame and every join (plank halves and plank, the
// ramp from its foot to its top, the decline, the funnels into and out of the cave),
// tilting it the way the floor rises; the cave keeps it on its floor whichever way it
// walks; the cage's button frees the Wumpet the balloon asks for; and the bomb at the
// plank's foot, lit and left, breaks the plank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Glowmarsh/objects/DemoInstallation.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/devices/BlackPowderBomb.h"
#include "Glowmarsh/objects/devices/PowerUp.h"
#include "Glowmarsh/objects/paths/PathPlankBreak.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"

namespace {


// The hero at the end of one frame.
struct Sample {
    Vector3 at;
    float pitch = 0.0f;
    bool supported = false;
};

// Where along the road (z) the floor is flat, and at what height; between them the
// road climbs (the ramp, 0 to 10) or falls (the decline, 10 to 7.5).
struct Flat {
    float fromZ, toZ, y;
    const char* what;
};
constexpr Flat kFlats[] = {
    {0.0f, 18.75f, 0.0f, "the first straights"},
    {18.75f, 43.75f, 0.0f, "the plank's halves and the plank"},
    {43.75f, 56.25f, 0.0f, "the straight before the ramp"},
    {106.25f, 118.75f, 10.0f, "the straight at the ramp's top"},
    {131.25f, 143.75f, 7.5f, "the straight below the decline"},
    {143.75f, 206.25f, 7.5f, "the funnels and the cave"},
};

// Heights and tilts in the middle of the sloping tiles: a slope tile is 1.25 above
// its own height at its middle, the decline (turned so that it falls along +z)
// 1.2286 below its upper flat; the hero leans back (pitch below 0) where the road
// climbs along +z, forwards where it falls.
struct Middle {
    float z, y, pitch;
    const char* what;
};
constexpr Middle kMiddles[] = {
    {75.0f, 3.75f, -11.53f, "the ramp's lower slope"},
    {87.5f, 6.25f, -11.53f, "the ramp's upper slope"},
    {125.0f, 8.7714f, 22.5f, "the decline"},
};

// The pieces the road is built of, each of which the loader must have built.
constexpr const char* kPieces[] = {
    "Start", "Straight0", "Straight1", "Plank", "Straight2",
    "RampFoot", "RampLow", "RampHigh", "RampTop", "Straight3", "Decline", "Straight4",
    "CaveWayIn", "CaveCorner1", "CaveFloorNear", "CaveCorner2",
    "CaveFloorWest", "CaveWallWest", "CaveFloorMiddle", "CaveFloorEast", "CaveWallEast",
    "CaveCorner3", "CaveFloorFar", "CaveCorner4", "CaveWayOut",
    "Straight5", "End", "CaveCage", "CaveButton", "RoadHealth", "PlankBomb", "CaveTime",
};

// The demo level loaded from the installation folder the build lays out, where every
// model its pieces load is.
class SunkenSteps : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_harness = std::make_unique<ObjectHarness>();
        ASSERT_TRUE(m_harness->LoadLevel(DemoLevelText("Level03")));
        for (const char* piece : kPieces)
            ASSERT_NE(m_harness->Find(piece), nullptr) << piece << " was not built";
        hero = m_harness->Find<Hero>("SuperWumpet");
        ASSERT_NE(hero, nullptr);
        hero->SetWumpetsRequired(m_harness->GetLevel().WumpetsToFree());
        m_harness->RunMs(1500);  // the hero drops onto the first straight
    }
    void TearDown() override
    {
        m_harness.reset();
    }

    ObjectHarness& Harness() { return *m_harness; }

    // Frames with Forward held until the hero reaches `untilZ` (or `deadlineMs` of game
    // time passed), the hero after each.
    std::vector<Sample> WalkForward(float untilZ, uint32_t deadlineMs)
    {
        std::vector<Sample> samples;
        const double deadline = Harness().NowMs() + deadlineMs;
        Harness().Hold(InputDevice::kActionForward);
        while (Harness().NowMs() < deadline && (samples.empty() || samples.back().at.z < untilZ)) {
            Harness().Frame();
            samples.push_back({hero->GetPosition(), HeroProbe(*hero).Pitch(), HeroProbe(*hero).Motion().onSurface});
        }
        Harness().Release(InputDevice::kActionForward);
        return samples;
    }

    Hero* hero = nullptr;

private:
    InDemoInstallation m_installation;
    std::unique_ptr<ObjectHarness> m_harness;
};

const Sample& NearestTo(const std::vector<Sample>& samples, float z)
{
    const Sample* nearest = &samples.front();
    for (const Sample& s : samples)
        if (std::fabs(s.at.z - z) < std::fabs(nearest->at.z - z))
            nearest = &s;
    return *nearest;
}

}  // namespace

TEST_F(SunkenSteps, TheRoadHoldsTheHeroOnAFloorAtEveryJoinFromTheStartThroughTheCave)
{
    const std::vector<Sample> walk = WalkForward(205.0f, 40000);
    ASSERT_FALSE(walk.empty());
    ASSERT_GE(walk.back().at.z, 205.0f) << "the hero stopped at z " << walk.back().at.z;

    float lastY = walk.front().at.y;
    for (const Sample& s : walk) {
        SCOPED_TRACE("at z " + std::to_string(s.at.z));
        ASSERT_TRUE(s.supported) << "held on a floor at every frame";
        ASSERT_NEAR(s.at.x, 0.0f, 0.01f) << "on the road's centre line";
        // A frame's step (8.1 a second at 60 frames) climbs or drops at most 0.06 on
        // the decline's steepest part: anything more is a step at a join.
        ASSERT_LE(std::fabs(s.at.y - lastY), 0.1f) << "no jump in height";
        lastY = s.at.y;
        for (const Flat& flat : kFlats)
            if (s.at.z > flat.fromZ + 0.2f && s.at.z < flat.toZ - 0.2f) {
                ASSERT_NEAR(s.at.y, flat.y, 0.02f) << flat.what;
                ASSERT_LT(std::fabs(s.pitch), 1.0f) << flat.what << " is level";
            }
        if (s.at.z > 56.25f && s.at.z < 106.25f) {
            ASSERT_TRUE(s.at.y >= -0.02f && s.at.y <= 10.02f && s.pitch <= 0.0f) << "the ramp climbs";
        }
        if (s.at.z > 118.75f && s.at.z < 131.25f) {
            ASSERT_TRUE(s.at.y >= 7.48f && s.at.y <= 10.02f && s.pitch >= 0.0f) << "the decline falls";
        }
    }
    for (const Middle& middle : kMiddles) {
        const Sample& s = NearestTo(walk, middle.z);
        EXPECT_NEAR(s.at.y, middle.y, 0.1f) << middle.what;
        EXPECT_NEAR(s.pitch, middle.pitch, 0.05f) << middle.what;
    }
}

// From the middle of the cave the hero walks off in eight directions: the corners, the
// west wall and the cage standing in the east square hold it on the floor, and the two
// funnels lead it onto the road.
TEST_F(SunkenSteps, TheHeroRoamsTheCaveOnItsFloorWhicheverWayItWalks)
{
    for (int heading = 0; heading < 360; heading += 45) {
        SCOPED_TRACE("heading " + std::to_string(heading));
        hero->SetPosition(0.0f, 7.5f, 175.0f);
        hero->SetHeading(static_cast<float>(heading));
        Harness().Frames(2);
        Harness().Hold(InputDevice::kActionForward);
        float farthest = 0.0f;
        for (int frame = 0; frame < 180; ++frame) {
            Harness().Frame();
            const Vector3 p = hero->GetPosition();
            ASSERT_TRUE(HeroProbe(*hero).Motion().onSurface) << "at " << p.x << ", " << p.z;
            ASSERT_NEAR(p.y, 7.5f, 0.02f) << "at " << p.x << ", " << p.z;
            ASSERT_LE(std::fabs(p.x), 18.75f) << "inside the cave's sides";
            farthest = std::max(farthest, std::hypot(p.x, p.z - 175.0f));
        }
        Harness().Release(InputDevice::kActionForward);
        EXPECT_GT(farthest, 4.5f) << "walked from the middle until something held it";
    }
}

TEST_F(SunkenSteps, TheCavesButtonFreesTheWumpetAndTheBalloonTakesTheHero)
{
    hero->SetPosition(-8.0f, 7.5f, 170.0f);  // within reach of the button
    hero->SetHeading(180.0f);
    Harness().Frames(2);
    EXPECT_FALSE(HeroProbe(*hero).IsLevelWon());
    ASSERT_TRUE(Harness().RunUntil([&] {
        Harness().Press(InputDevice::kActionJump);
        return hero->GetWumpetsFreed() >= 1;
    }, 20000)) << "the button freed the cage's Wumpet";

    hero->SetPosition(0.0f, 7.5f, 212.5f);
    hero->SetHeading(180.0f);
    Harness().Hold(InputDevice::kActionForward);
    EXPECT_TRUE(Harness().RunUntil([&] { return HeroProbe(*hero).IsLevelWon(); }, 5000)) << "won at the balloon";
}

// On the way to the plank the hero picks up the health power-up on the first straight;
// at the plank's foot the bomb offers "Light Fuse"; lit with the use key and left
// behind (the hero walking back to the first straight), it goes off and breaks the
// plank, the hero unharmed at that distance.
TEST_F(SunkenSteps, TheHeroLightsTheBombAtThePlankAndStepsBackAsThePlankBreaks)
{
    const int32_t items = HeroProbe(*hero).PowerUpCount(1);
    WalkForward(21.5f, 10000);
    EXPECT_TRUE(Harness().Find<PowerUp>("RoadHealth")->IsCollected());
    EXPECT_EQ(HeroProbe(*hero).PowerUpCount(1), items + 1);
    Harness().Frames(2);
    ASSERT_TRUE(HeroProbe(*hero).IsPromptKindSet(Hero::Prompt::LightFuse)) << "at z " << hero->GetPosition().z;
    EXPECT_EQ(HeroProbe(*hero).UseTargetName(), "PlankBomb");

    auto* bomb = Harness().Find<BlackPowderBomb>("PlankBomb");
    Harness().Press(InputDevice::kActionJump);
    ASSERT_TRUE(Harness().RunUntil([&] { return bomb->GetPhase() == BlackPowderBomb::Phase::Burning; }, 500));
    Harness().Hold(InputDevice::kActionBackward);
    ASSERT_TRUE(Harness().RunUntil([&] { return hero->GetPosition().z < 8.0f; }, 5000))
        << "stepped back to z " << hero->GetPosition().z << " heading " << hero->GetHeading();
    Harness().Release(InputDevice::kActionBackward);
    const int32_t health = hero->GetHealth();
    auto* plank = Harness().Find<PathPlankBreak>("Plank");
    EXPECT_FALSE(plank->IsBroken()) << "the fuse burns long enough to step back";
    ASSERT_TRUE(Harness().RunUntil([&] { return plank->IsBroken(); }, 2000));
    Harness().RunMs(500);
    EXPECT_EQ(hero->GetHealth(), health) << "out of the blast's reach";
    EXPECT_EQ(bomb->GetPhase(), BlackPowderBomb::Phase::Exploded);
}

// Once the plank is gone the road ahead has no floor; the way round is behind the
// start: walked back onto the pad there, the hero glides over the gap, the ramp and
// the decline onto the pad in the cave's near row, and walks on from there, turned a
// little towards the road's line, out of the cave to the balloon, unharmed.
TEST_F(SunkenSteps, OnceThePlankIsGoneThePadBehindTheStartTakesTheHeroRoundTheGap)
{
    for (const char* pad : {"BackPad", "BackPadSends", "FarPad"})
        ASSERT_NE(Harness().Find(pad), nullptr) << pad << " was not built";
    WalkForward(21.5f, 10000);
    Harness().Frames(2);
    auto* plank = Harness().Find<PathPlankBreak>("Plank");
    Harness().Press(InputDevice::kActionJump);
    Harness().Hold(InputDevice::kActionBackward);
    ASSERT_TRUE(Harness().RunUntil([&] { return hero->GetPosition().z < 8.0f; }, 5000));
    Harness().Release(InputDevice::kActionBackward);
    ASSERT_TRUE(Harness().RunUntil([&] { return plank->IsBroken(); }, 8000)) << "the bomb broke the plank";
    Harness().RunMs(1000);
    const int32_t health = hero->GetHealth();

    // Back past the start onto the pad, which sends the hero on.
    Harness().Hold(InputDevice::kActionBackward);
    ASSERT_TRUE(Harness().RunUntil([&] { return hero->GetPosition().z < -8.0f; }, 10000))
        << "the hero stands at z " << hero->GetPosition().z;
    Harness().Release(InputDevice::kActionBackward);
    ASSERT_TRUE(Harness().RunUntil([&] { return hero->GetPosition().z > 100.0f; }, 4000))
        << "never sent over the gap; at z " << hero->GetPosition().z;
    Harness().RunMs(4000);
    const Vector3 landed = hero->GetPosition();
    EXPECT_NEAR(landed.x, -6.25f, 0.5f);
    EXPECT_NEAR(landed.z, 160.0f, 0.5f);
    EXPECT_NEAR(landed.y, 7.55f, 0.1f) << "standing on the pad in the cave";

    // A little to the left (towards +x), towards the way out on the road's line, and on.
    const float facing = hero->GetHeading();
    Harness().Hold(InputDevice::kActionTurnLeft);
    ASSERT_TRUE(Harness().RunUntil([&] { return std::fabs(hero->GetHeading() - facing) >= 9.0f; }, 1000));
    Harness().Release(InputDevice::kActionTurnLeft);
    const std::vector<Sample> on = WalkForward(215.0f, 10000);
    ASSERT_FALSE(on.empty());
    EXPECT_GE(on.back().at.z, 215.0f) << "out of the cave along the road to the balloon";
    EXPECT_GT(on.back().at.y, 7.0f) << "on the floor all the way";
    EXPECT_EQ(hero->GetHealth(), health);
}
