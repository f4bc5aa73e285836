// The cavern crossbow headless, in a level with the real hero, manager and router and
// the demo's crossbow models: the push-out and the prompt by distance; taking it over,
// the firing sequence with its reload and the aim point the hero is given; the Jump and
// Cam presses swallowed for 750 ms after taking and leaving it; no spears left; the
// record's fields out of range; the ids its row routes.
#include "Glowmarsh/objects/devices/CavernCrossbow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../minigames/MiniGameScene.h"
#include "Glowmarsh/core/MessageRoutes.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/View/Camera.h"

namespace {

namespace Bow = MiniGameContent::Bat;
using Shot = CavernCrossbow::Shot;

constexpr float kFar = -1000000.0f;

// A crossbow named "Bow" at (0, 0, -10) facing -z; the hero stands far from it until a
// test walks up.
class CrossbowScene : public MiniGameScene {
public:
    bool Load(const std::string& fields = "")
    {
        WriteModels({Bow::kBase, Bow::kFrame, Bow::kSpear, Bow::kHolder, Bow::kBow, Bow::kBowSpear});
        const std::string record = "record CavernCrossbow {\n    name = \"Bow\"\n    z = -10\n" + fields + "}\n";
        if (!MiniGameScene::Load(record))
            return false;
        scene.PlaceHero(Vector3(40.0f, 0.0f, 40.0f));
        bow = scene.Find<CavernCrossbow>("Bow");
        return bow != nullptr;
    }

    // Walks up, takes the crossbow over and waits until the bow is ready to shoot.
    bool TakeOver()
    {
        scene.PlaceHero(Vector3(0.0f, 0.0f, -6.5f));
        if (!RunUntil([this] { return bow->PromptUp(); }, 500))
            return false;
        Press(InputDevice::kActionJump);
        return RunUntil([this] { return bow->ShotState() == Shot::Ready; }, 3000);
    }

    // Holds an action for `ms`, then lets it go.
    void Hold(int action, uint32_t ms)
    {
        scene.harness.Hold(action);
        RunMs(ms);
        scene.harness.Release(action);
        Frame();
    }

    CavernCrossbow* bow = nullptr;
};

}  // namespace

TEST(CavernCrossbow, PushesOutAndPromptsByDistance)
{
    CrossbowScene s;
    ASSERT_TRUE(s.Load());
    s.Frame();
    SoundManager& sounds = s.scene.harness.fake.sounds;
    Hero& hero = *s.scene.hero;
    struct Row {
        const char* what;
        Vector3 hero, after;
        bool prompt;
    } const rows[] = {
        {"beyond twice the radius changes nothing", {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, false},
        {"inside the radius prompts", {3.9f, 0.0f, -10.0f}, {3.9f, 0.0f, -10.0f}, true},
        {"beyond twice the radius keeps the prompt", {0.0f, 0.0f, -1.5f}, {0.0f, 0.0f, -1.5f}, true},
        {"between the radius and twice it clears", {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, -5.0f}, false},
        {"nearer than 3 is pushed out to 3", {0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, -7.0f}, true},
        {"from the side too", {-1.0f, 0.0f, -10.0f}, {-3.0f, 0.0f, -10.0f}, true},
        {"on the crossbow itself stays put", {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, -10.0f}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Vector3 at = row.hero;
        EXPECT_FALSE(s.bow->Collide(at, sounds));
        EXPECT_NEAR((at - row.after).Length(), 0.0f, 1e-4f);
        EXPECT_EQ(s.bow->PromptUp(), row.prompt);
        EXPECT_EQ(HeroProbe(hero).Hud().Message(), row.prompt ? CavernCrossbow::kPrompt : "");
    }
}

// Taken over: hidden hero, the sequence 1 -> 2 -> 3 -> 4 with the camera frozen and the
// controls off at 4; the Jump that took it is swallowed for 750 ms; a shot only once the
// reload time has passed, its spear reported to the hero as the aim point while it
// flies and no longer once the reload is over; Cam gives everything back, its press
// swallowed for 750 ms, and the spears left are kept.
TEST(CavernCrossbow, TakenOverFiredWithReloadAndLeftWithCam)
{
    CrossbowScene s;
    ASSERT_TRUE(s.Load("    shot_count = 3\n    reload_time = 1000\n"));
    Hero& hero = *s.scene.hero;
    s.scene.PlaceHero(Vector3(0.0f, 0.0f, -6.5f));
    ASSERT_TRUE(s.RunUntil([&] { return s.bow->PromptUp(); }, 500));
    s.Press(InputDevice::kActionJump);
    s.Frame();
    ASSERT_TRUE(s.bow->InUse());
    EXPECT_FALSE(hero.IsVisible());
    EXPECT_EQ(HeroProbe(hero).Hud().Message(), "") << "the prompt goes";
    EXPECT_TRUE(s.bow->JumpSwallowed());
    ASSERT_TRUE(s.RunUntil([&] { return s.bow->ShotState() == Shot::Ready; }, 2000));
    EXPECT_TRUE(s.camera->IsFrozen());
    EXPECT_FALSE(HeroProbe(hero).IsControlEnabled());
    const Vector3 eye = s.camera->GetEye();
    EXPECT_NEAR(eye.x, -1.0f, 1e-3f) << "one to the bow's left";
    EXPECT_NEAR(eye.y, 2.55f, 1e-3f);
    EXPECT_NEAR(eye.z, -7.5f, 1e-3f) << "2.5 behind it";

    // Jump held from the take-over: swallowed, then held on while the reload runs.
    s.scene.harness.Hold(InputDevice::kActionJump);
    s.RunMs(600);
    EXPECT_EQ(s.bow->ShotsLeft(), 3) << "swallowed within 750 ms and within the reload";
    ASSERT_TRUE(s.RunUntil([&] { return s.bow->ShotsLeft() == 2; }, 1000));
    EXPECT_GE(s.NowMs(), 1000.0) << "not before the reload time";
    s.scene.harness.Release(InputDevice::kActionJump);
    ASSERT_TRUE(s.RunUntil([&] { return s.bow->SpearFlying(); }, 1000));
    const Vector3 first = HeroProbe(hero).AimPoint();
    EXPECT_GT(first.y, kFar);
    s.RunMs(100);
    EXPECT_NEAR((HeroProbe(hero).AimPoint() - first).Length(), 8.0f, 1.5f) << "80 units a second";
    EXPECT_LT(HeroProbe(hero).AimPoint().z, first.z) << "along the aim, -z";
    ASSERT_TRUE(s.RunUntil([&] { return !s.bow->SpearFlying(); }, 1500));
    EXPECT_FLOAT_EQ(HeroProbe(hero).AimPoint().y, kFar) << "no aim point once the reload is over";
    EXPECT_EQ(s.bow->ShotState(), Shot::Ready);

    // Cam leaves; a Cam held on is swallowed for 750 ms, then let through.
    s.scene.harness.Hold(InputDevice::kActionCam);
    s.Frame();
    EXPECT_FALSE(s.bow->InUse());
    EXPECT_TRUE(hero.IsVisible());
    EXPECT_TRUE(HeroProbe(hero).IsControlEnabled());
    EXPECT_FALSE(s.camera->IsFrozen());
    EXPECT_TRUE(s.bow->CamSwallowed());
    s.RunMs(500);
    EXPECT_FALSE(s.scene.harness.fake.input.IsKeyDown(InputDevice::kActionCam));
    s.RunMs(400);
    EXPECT_FALSE(s.bow->CamSwallowed());
    EXPECT_TRUE(s.scene.harness.fake.input.IsKeyDown(InputDevice::kActionCam));
    s.scene.harness.Release(InputDevice::kActionCam);
    EXPECT_EQ(s.bow->ShotsLeft(), 2) << "spears kept";
}

// The turn speeds up to 90 degrees a second within 2 s and stops within 1; the pitch
// rises 10 a second up to 60 and comes back down to 0.
TEST(CavernCrossbow, TurnsAndTiltsAtItsRates)
{
    CrossbowScene s;
    ASSERT_TRUE(s.Load());
    ASSERT_TRUE(s.TakeOver());
    struct Row {
        int action;
        uint32_t ms;
        float yaw, pitch;  // after the hold and one more frame
    } const rows[] = {
        {InputDevice::kActionForward, 3000, 0.0f, 30.0f},
        {InputDevice::kActionForward, 4000, 0.0f, 60.0f},
        {InputDevice::kActionBackward, 7000, 0.0f, 0.0f},
        {InputDevice::kActionTurnLeft, 2000, 90.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "action " << row.action << " for " << row.ms << " ms");
        const float yawBefore = s.bow->Aim().Yaw();
        s.Hold(row.action, row.ms);
        if (row.action == InputDevice::kActionTurnLeft) {
            // 0.5 of full speed a second: on average half of 90 over the 2 s.
            EXPECT_NEAR(s.bow->Aim().Yaw() - yawBefore, row.yaw, 3.0f);
            EXPECT_NEAR(s.bow->Aim().LeftSpeed(), 1.0f, 0.02f);
            s.RunMs(1000);
            EXPECT_FLOAT_EQ(s.bow->Aim().LeftSpeed(), 0.0f) << "stopped within a second";
        } else {
            EXPECT_NEAR(s.bow->Aim().Pitch(), row.pitch, 0.25f);
        }
    }
}

// The last spear: after the shot that leaves none, no spear rests on the bow, so that
// shot looses no visible spear and nothing flies; the bow still draws. With none left,
// Jump does nothing at all.
TEST(CavernCrossbow, NoSpearsLeftFireNothing)
{
    CrossbowScene s;
    ASSERT_TRUE(s.Load("    shot_count = 1\n    reload_time = 100\n"));
    ASSERT_TRUE(s.TakeOver());
    s.RunMs(800);
    s.Press(InputDevice::kActionJump);
    ASSERT_TRUE(s.RunUntil([&] { return s.bow->ShotsLeft() == 0; }, 200));
    bool flew = false;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            flew = flew || s.bow->SpearFlying();
            return s.bow->ShotState() == Shot::Ready;
        },
        2000));
    EXPECT_FALSE(flew) << "no spear on the bow, none loosed";
    s.scene.harness.Hold(InputDevice::kActionJump);
    s.RunMs(1000);
    EXPECT_EQ(s.bow->ShotState(), Shot::Ready);
    EXPECT_EQ(s.bow->ShotsLeft(), 0);
    EXPECT_FLOAT_EQ(HeroProbe(*s.scene.hero).AimPoint().y, kFar);
}

// A shot count of 0 keeps 15 spears, a reload of 0 or less keeps 4 s; any state is
// stored (a record without one stores 0).
TEST(CavernCrossbow, RecordFieldsOutOfRangeKeepTheDefaults)
{
    struct Row {
        const char* fields;
        int32_t shots;
        float reloadMs;
        int32_t state;
    } const rows[] = {
        {"    shot_count = 0\n    reload_time = 0\n", 15, 4000.0f, 0},
        {"    shot_count = 7\n    reload_time = -5\n    state = 1790\n", 7, 4000.0f, 1790},
        {"    shot_count = -2\n    reload_time = 250\n    state = 42\n", -2, 250.0f, 42},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fields);
        CrossbowScene s;
        ASSERT_TRUE(s.Load(row.fields));
        EXPECT_EQ(s.bow->ShotsLeft(), row.shots);
        EXPECT_FLOAT_EQ(s.bow->ReloadMs(), row.reloadMs);
        EXPECT_EQ(s.bow->State(), row.state);
    }
}

// Through the real router: the nudges, turns, steps and move-to of its block reach it
// by its name, and the aim turns with the crossbow.
TEST(CavernCrossbow, ItsIdsReachIt)
{
    for (int32_t id = 13150; id <= 13181; ++id) {
        SCOPED_TRACE(id);
        const MessageRoutes::Route route = MessageRoutes::Find(id);
        EXPECT_NE(route.kind, MessageRoutes::Kind::Refused);
        EXPECT_EQ(route.className, "CavernCrossbow");
    }
    struct Row {
        int32_t id;
        const char* text;
        Vector3 at;
        float heading;
    } const rows[] = {
        {13152, "Bow", {0.0f, 2.5f, -10.0f}, 0.0f},    {13153, "Bow", {0.0f, -2.5f, -10.0f}, 0.0f},
        {13154, "Bow", {0.0f, 0.0f, -22.5f}, 0.0f},    {13155, "Bow", {0.0f, 0.0f, 2.5f}, 0.0f},
        {13156, "Bow", {-12.5f, 0.0f, -10.0f}, 0.0f},  {13157, "Bow", {12.5f, 0.0f, -10.0f}, 0.0f},
        {13158, "Bow", {0.0f, 0.0f, -10.0f}, 270.0f},  {13159, "Bow", {0.0f, 0.0f, -10.0f}, 90.0f},
        {13179, "Bow 3 4 5 100", {3.0f, 4.0f, 5.0f}, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CrossbowScene s;
        ASSERT_TRUE(s.Load());
        ASSERT_TRUE(s.scene.harness.Post(row.id, row.text));
        s.RunMs(300);
        EXPECT_NEAR((s.bow->Position() - row.at).Length(), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(s.bow->Heading(), row.heading);
        const Vector3 along = Vector3(0.0f, 0.0f, -1.0f).RotatedY(row.heading);
        EXPECT_NEAR((s.bow->Aim().Aim() - along).Length(), 0.0f, 1e-4f);
    }
}

// In a level without a hero (and without a camera) the crossbow still offers itself by
// distance and is taken over and fired; the hero's prompt, visibility and aim point are
// skipped.
TEST(CavernCrossbow, WorksWithNoHeroAndNoCamera)
{
    InstallationFolder folder;
    ObjectHarness harness(60);
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
        "    level_time = 300\n    lives = 3",
        "record CavernCrossbow {\n    name = \"Bow\"\n    shot_count = 2\n    reload_time = 100\n}\n")));
    auto* bow = harness.Find<CavernCrossbow>("Bow");
    ASSERT_TRUE(bow);
    harness.Frames(2);
    Vector3 near(0.0f, 0.0f, 3.5f);
    bow->Collide(near, harness.fake.sounds);
    ASSERT_TRUE(bow->PromptUp());
    harness.Press(InputDevice::kActionJump);
    harness.Frame();
    EXPECT_TRUE(bow->InUse());
    ASSERT_TRUE(harness.RunUntil([&] { return bow->ShotState() == Shot::Ready; }, 1000));
    harness.RunMs(800);
    harness.Press(InputDevice::kActionJump);
    harness.Frame();
    EXPECT_EQ(bow->ShotsLeft(), 1);
}
