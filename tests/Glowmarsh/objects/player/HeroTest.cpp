// The hero on a flat probe floor, run frame by frame at a fixed rate by the object
// harness: speeds, jump, turns, cameras, scripted moves, the map key, the joystick,
// its messages, and the edges of its inputs.
#include "BuildPaths.h"
#include "Glowmarsh/objects/player/Hero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/player/ProbeFloor.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "support/SdlTestSession.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Movie/MovieStage.h"
#include "Platform/PathResolver.h"

namespace {

// The header's times are in seconds. The record's name differs on purpose from "SuperWumpet", the
// name the tests look up, so each successful lookup also shows that the hero takes its fixed name.
const std::string kHeroLevel = ObjectHarness::LevelText("    level_time = 300\n    bonus_time = 60\n    lives = 3",
                                                        "record Hero {\n    name = \"Anybody\"\n}\n");

// Loads the shared level at a fixed frame rate, 60 per second unless told otherwise, so a number
// of frames is also an exact time. The hero and camera pointers are borrowed from the harness. A
// failed assertion in SetUp keeps the test body from running, so tests use the hero without
// checking it again.
class HeroScenario : public ::testing::Test {
protected:
    explicit HeroScenario(int fps = 60) : harness(fps) {}
    void SetUp() override
    {
        // Added before any frame runs; without it the hero would have nothing to stand on and the
        // ground tests would start with a fall.
        harness.Add(std::make_unique<ProbeFloor>(), 1015);
        ASSERT_TRUE(harness.LoadLevel(kHeroLevel));
        hero = harness.Find<Hero>("SuperWumpet");
        ASSERT_NE(hero, nullptr);
        camera = harness.fake.cameras.GetActiveCamera();
        harness.Frames(2);  // the first frame lets go of every key
    }
    void AddCamera()
    {
        // The camera list takes ownership, so the pointer is fetched again from the list once the
        // new camera is active. Tests that read the eye or the frozen flag call this first.
        const int32_t id = harness.fake.cameras.AddCamera(std::make_unique<Camera>());
        harness.fake.cameras.SelectActive(id);
        camera = harness.fake.cameras.GetActiveCamera();
    }

    ObjectHarness harness;
    Hero* hero = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(HeroScenario, TheRecordMakesOneHeroNamedSuperWumpetWithTheLevelsValues)
{
    EXPECT_EQ(hero->GetName(), "SuperWumpet");
    EXPECT_EQ(HeroProbe(*hero).Lives(), 3);
    EXPECT_EQ(hero->GetHealth(), 100);
    // 300 seconds from the header plus 4 of lead-in.
    EXPECT_EQ(hero->Clock().TimeLimitMs(), 304000);
    EXPECT_EQ(HeroProbe(*hero).State(), HeroState::Normal);
    EXPECT_FALSE(HeroProbe(*hero).IsCreditsMode());
}

// The header's seconds become the hero's limits with four seconds of lead-in; times no
// millisecond count can hold stop at the largest one instead of overflowing, and the
// clock then runs on them.
TEST(HeroTimeLimit, TheHeadersSecondsAreWidenedAndClampedOnTheirWayToTheClock)
{
    struct Case {
        const char* seconds;
        int32_t limitMs;
    };
    // 86396 + 4 seconds is 86400000 ms and still fits. 2147480 + 4 gives 2147484000, just over the
    // largest 32-bit value. For 1174470660 the product wrapped to 32 bits would be 1944592192,
    // which is positive and looks plausible, so only the exact comparison exposes it. The last row
    // would overflow as soon as the lead-in is added.
    const Case cases[] = {
        {"300", 304000},
        {"86396", 86400000},
        {"2147480", std::numeric_limits<int32_t>::max()},
        {"1174470660", std::numeric_limits<int32_t>::max()},
        {"2147483647", std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // A fresh harness for every row, so no clock or hero carries over from the row before.
        ObjectHarness harness;
        harness.Add(std::make_unique<ProbeFloor>(), 1015);
        const std::string time = c.seconds;
        ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
            "    level_time = " + time + "\n    bonus_time = " + time + "\n    lives = 3",
            "record Hero {\n    name = \"Anybody\"\n}\n")));
        Hero* hero = harness.Find<Hero>("SuperWumpet");
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->Clock().TimeLimitMs(), c.limitMs);
        // Half a second of frames puts the clock to work on the limit; one that overflowed on the
        // way would show up as 0 or less.
        harness.RunMs(500);
        EXPECT_GT(hero->Clock().TimeLimitMs(), 0);
    }
}

TEST_F(HeroScenario, HoldingForwardReachesTheRunTopSpeedAndWalkModeTheWalkSpeed)
{
    harness.Hold(InputDevice::kActionForward);
    // Long enough to finish accelerating. At 8.1 per second, three seconds cover at most 24.3, so
    // the -15 asked for below leaves room for the run-up.
    harness.RunMs(3000);
    EXPECT_NEAR(HeroProbe(*hero).Motion().speed, 8.1f, 0.01f);
    EXPECT_NEAR(HeroProbe(*hero).Motion().topSpeed, 8.1f, 1e-4f);
    EXPECT_LT(hero->GetPosition().z, -15.0f) << "facing (0, 0, -1) at heading 0";
    EXPECT_NEAR(hero->GetPosition().y, 0.0f, 0.01f) << "the floor holds the hero";
}

TEST_F(HeroScenario, BackwardIsAFixedStepThatDependsOnTheFrameRate)
{
    harness.Hold(InputDevice::kActionBackward);
    harness.Frames(5);
    // The speed is a constant divided by the frame rate, not one that builds up: -175 / 60 is
    // about -2.92 here, and would be about -5.83 at 30 frames per second. Five frames are enough
    // because there is no acceleration to wait for.
    EXPECT_NEAR(HeroProbe(*hero).Motion().speed, -175.0f / 60.0f, 0.01f);
}

TEST_F(HeroScenario, AJumpRisesForHalfASecondAndLandsOnTheFloor)
{
    harness.RunMs(800);  // the jump key acts at most once per 750 ms
    harness.Press(InputDevice::kActionJump);
    harness.Frame();
    ASSERT_TRUE(hero->IsJumping());
    // Timed from the end of the frame that started the jump. The 40 ms of tolerance on the 500
    // amounts to a little over two frames of 16.7 ms.
    const double start = harness.NowMs();
    float top = 0.0f;
    // The condition also records the highest point while it is being polled. IsJumping covers the
    // rise only, so it turns false in the air and the landing needs a wait of its own.
    ASSERT_TRUE(harness.RunUntil([&] {
        top = std::max(top, hero->GetPosition().y);
        return !hero->IsJumping();
    }, 2000));
    EXPECT_NEAR(harness.NowMs() - start, 500.0, 40.0);
    EXPECT_GT(top, 1.0f);
    EXPECT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).Motion().onSurface && !HeroProbe(*hero).Motion().airborne; }, 3000));
    EXPECT_NEAR(hero->GetPosition().y, 0.0f, 0.01f);
    EXPECT_EQ(hero->GetHealth(), 100) << "a jump's own fall does not hurt";
}

TEST_F(HeroScenario, ASecondJumpWithin750MsIsIgnored)
{
    harness.RunMs(800);
    harness.Press(InputDevice::kActionJump);
    harness.Frame();
    ASSERT_TRUE(hero->IsJumping());
    // The first rise has to be over, or IsJumping would still be true because of it and say
    // nothing about the second press.
    harness.RunUntil([&] { return !hero->IsJumping(); }, 2000);
    harness.Press(InputDevice::kActionJump);  // about 500 ms after the first
    harness.Frame();
    EXPECT_FALSE(hero->IsJumping());
}

TEST_F(HeroScenario, TurningLeftTurnsHeadingAndFacingTogether)
{
    harness.Hold(InputDevice::kActionTurnLeft);
    harness.RunMs(1000);
    const float heading = hero->GetHeading();
    // 1000 ms at 100 degrees per second. One frame turns about 1.7 degrees, so the tolerance
    // forgives a frame more or less.
    EXPECT_NEAR(heading, 100.0f, 2.0f) << "10 degrees per second times the top rate of 10";
    const Vector3 facing = HeroProbe(*hero).Motion().facing;
    // Heading 0 faces -z, so turning that vector by the heading gives the facing the hero must
    // hold. Were the two to drift apart, the hero would run in another direction than its heading
    // says.
    const Vector3 expected = Vector3(0.0f, 0.0f, -1.0f).RotatedY(heading);
    EXPECT_NEAR(facing.x, expected.x, 1e-3f);
    EXPECT_NEAR(facing.z, expected.z, 1e-3f);
}

TEST_F(HeroScenario, CamCyclesOneTwoOneOnTheGroundAndTheSideCameraWatchesFromAbove)
{
    AddCamera();
    EXPECT_EQ(hero->GetCameraMode(), 1);
    harness.RunMs(300);
    harness.Press(InputDevice::kActionCam);
    harness.Frame();
    EXPECT_EQ(hero->GetCameraMode(), 2);
    // The mode changes in the frame of the key press; the eye is read a frame later, once the
    // camera has been placed for the new mode.
    harness.Frame();
    const Vector3 eye = camera->GetEye();
    EXPECT_NEAR(eye.y - hero->GetPosition().y, HeroCamera::kSideDistance, 0.01f);
    harness.RunMs(300);
    harness.Press(InputDevice::kActionCam);
    harness.Frame();
    EXPECT_EQ(hero->GetCameraMode(), 1);
    harness.Frame();
    const float distance = HeroProbe(*hero).CameraHold().FollowDistance();
    // The follow camera's height grows with its distance by a factor of about 2/7: at a distance
    // of 7 the eye would be 2 + 3.625 = 5.625 above the hero. The distance is read from the hero
    // because it need not be constant.
    EXPECT_NEAR(camera->GetEye().y - hero->GetPosition().y, distance * 0.2857143f + 3.625f, 0.01f);
}

TEST_F(HeroScenario, ScriptedMovesEndWhereAsked)
{
    // The last argument is a duration in milliseconds. Running 100 ms longer shows that the glide
    // ends by itself and rests on its target without overshooting.
    hero->GlideTo(3.0f, 2.0f, -4.0f, 1000.0f);
    harness.RunMs(1100);
    EXPECT_FALSE(HeroProbe(*hero).Script().IsGliding());
    EXPECT_NEAR(hero->Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(hero->Position().z, -4.0f, 1e-4f);

    hero->TurnTo(90.0f, 500.0f);
    harness.RunMs(600);
    EXPECT_FALSE(HeroProbe(*hero).Script().IsTurning());
    EXPECT_FLOAT_EQ(hero->GetHeading(), 90.0f);

    // The player's control is off for the walk, so only the script moves the hero. It starts from
    // where the glide ended, x = 3, and covers 5 units along x while z stays at -4.
    hero->SetControlEnabled(false);
    hero->WalkTo(8.0f, 0.0f, -4.0f, 0.0f);
    // The walk's length is not fixed in advance, so the test waits for its end, up to 10 seconds.
    EXPECT_TRUE(harness.RunUntil([&] { return !HeroProbe(*hero).Script().IsWalking(); }, 10000));
    EXPECT_NEAR(hero->GetPosition().x, 8.0f, 1e-3f);
    EXPECT_NEAR(hero->GetPosition().z, -4.0f, 1e-3f);
}

TEST_F(HeroScenario, AGlideWithTheKeepMarkChangesOnlyYAndZ)
{
    hero->SetPosition(5.0f, 0.0f, 0.0f);
    // The text holds the receiver, x, y, z and the duration. The mark -9999.9 in the place of x
    // means that x stays as it is, so the hero must remain at 5 while z goes to 7 in 400 ms.
    ASSERT_TRUE(harness.Post(10383, "SuperWumpet -9999.9 3 7 400"));
    harness.RunMs(600);
    EXPECT_FLOAT_EQ(hero->Position().x, 5.0f);
    EXPECT_NEAR(hero->Position().z, 7.0f, 1e-4f);
}

TEST_F(HeroScenario, TheMapKeyOpensAndClosesTheMap)
{
    AddCamera();
    harness.RunMs(600);
    harness.Press(InputDevice::kActionMap);
    harness.Frame();
    EXPECT_TRUE(HeroProbe(*hero).IsMapShown());
    EXPECT_TRUE(harness.manager.IsMapEnabled());
    // An open map takes the player's control and freezes the camera; closing it must give both
    // back, which the second half checks.
    EXPECT_FALSE(HeroProbe(*hero).IsControlEnabled());
    EXPECT_TRUE(camera->IsFrozen());
    EXPECT_EQ(harness.manager.Map().scale, 15.0f);
    harness.Hold(InputDevice::kActionForward);  // with the map open Forward zooms the map out
    harness.RunMs(1000);
    // One second of zooming adds 5 to the scale of 15. A frame adds about 0.08, so the tolerance
    // spans two frames.
    EXPECT_NEAR(harness.manager.Map().scale, 20.0f, 0.2f);
    EXPECT_NEAR(hero->GetPosition().z, 0.0f, 1e-3f) << "the hero stays";
    // Forward is let go before the map closes; otherwise the returning control would set the hero
    // running.
    harness.Release(InputDevice::kActionForward);
    harness.Press(InputDevice::kActionMap);
    harness.Frame();
    EXPECT_FALSE(HeroProbe(*hero).IsMapShown());
    EXPECT_FALSE(harness.manager.IsMapEnabled());
    EXPECT_TRUE(HeroProbe(*hero).IsControlEnabled());
    EXPECT_FALSE(camera->IsFrozen());
}

TEST_F(HeroScenario, MessagesNudgeOnlyWhileEnabledAndTurnQuarters)
{
    harness.Post(10321, "SuperWumpet");
    harness.Frames(2);
    EXPECT_NEAR(hero->GetPosition().y, 0.0f, 0.01f) << "nudges are off";
    harness.Post(10331, "SuperWumpet");
    // A quarter turn up, 0 to 90. The two messages further down each take a quarter off: 90 to 0,
    // then 0 to 270, so the heading stays within a full circle instead of going negative.
    harness.Post(10328, "SuperWumpet");
    harness.Frames(2);
    EXPECT_FLOAT_EQ(hero->Heading(), 90.0f);
    harness.Post(10327, "SuperWumpet");
    harness.Post(10327, "SuperWumpet");
    harness.Frames(2);
    EXPECT_FLOAT_EQ(hero->Heading(), 270.0f) << "0 - 90 wraps to 270";
}

TEST_F(HeroScenario, PromptMessagesStoreTheTargetAndShowTheRestOfTheLine)
{
    // The text holds the receiver, the target's name, a flag and the prompt, which runs to the end
    // of the line, spaces included. The call bypasses the queue, so its effect can be read without
    // running a frame.
    ASSERT_TRUE(hero->HandleMessage(GameMessage::Make(10350, 0.0f, "SuperWumpet Lever1 1 Pull the lever")));
    EXPECT_EQ(HeroProbe(*hero).UseTargetName(), "Lever1");
    EXPECT_TRUE(hero->IsPromptShown());
    EXPECT_EQ(HeroProbe(*hero).Hud().Message(), "Pull the lever");
    // A flag of 0 hides the prompt but still replaces the target.
    ASSERT_TRUE(hero->HandleMessage(GameMessage::Make(10350, 0.0f, "SuperWumpet Lever2 0 x")));
    EXPECT_EQ(HeroProbe(*hero).UseTargetName(), "Lever2");
    EXPECT_FALSE(hero->IsPromptShown());
}

// A text that lacks an argument can never gain it: the message is taken and dropped, so
// it does not hold a queue slot for ever (sixteen such blasts once filled the queue and
// every later message to the hero was lost), and it changes nothing.
TEST_F(HeroScenario, MessagesWhoseTextLacksAnArgumentAreDroppedNotKept)
{
    const Vector3 before = hero->GetPosition();
    const int32_t health = hero->GetHealth();
    // True means the message is finished with, not that it did anything.
    EXPECT_TRUE(hero->HandleMessage(GameMessage::Make(10373, 0.0f, ""))) << "an empty text";
    EXPECT_TRUE(hero->HandleMessage(GameMessage::Make(10343, 0.0f, "SuperWumpet 1 2"))) << "a missing z";
    // The two coordinates that were given must not be applied on their own.
    EXPECT_EQ(hero->GetPosition().x, before.x);
    // Fills every slot of the hero's queue with blasts that lack their radius. If even these were
    // kept, the queue would still be full after the frames and the PostMessage further down would
    // be refused.
    for (size_t i = 0; i < GameObject::kQueueSlots; ++i)
        ASSERT_TRUE(hero->PostMessage(GameMessage::Make(10001, 0.0f, "Bomb 0 0 0"))) << "blast " << i;
    harness.Frames(2);
    EXPECT_EQ(hero->GetHealth(), health) << "a blast with no radius hurts no one";
    EXPECT_TRUE(hero->PostMessage(GameMessage::Make(10343, 0.0f, "SuperWumpet 3 0 0")));
    harness.Frames(2);
    EXPECT_FLOAT_EQ(hero->GetPosition().x, 3.0f) << "later messages still arrive";
}

TEST_F(HeroScenario, SetStateOutsideTheCodesKeepsTheCodeAndZeroLivesLoseTheLevel)
{
    // A value that is no state code is ignored and leaves the hero in Normal.
    hero->SetState(static_cast<HeroState>(12345), harness.Services());
    EXPECT_EQ(HeroProbe(*hero).State(), HeroState::Normal);
    // The last life is the one numbered 0: losing it takes the count to -1, and the death scene
    // starts all the same. Both results are there as soon as SetState returns, without a frame.
    hero->SetLives(0);
    hero->SetState(HeroState::LifeLost, harness.Services());
    EXPECT_EQ(HeroProbe(*hero).Lives(), -1);
    EXPECT_EQ(HeroProbe(*hero).State(), HeroState::Dying);
}

TEST_F(HeroScenario, PowerUpCountsEnableTheirSlotsAsTheDesignSays)
{
    // A count above 0 is not enough for every slot: slot 4 stays off with 1, while slot 2 goes on
    // with 5. A count of 0 leaves slot 1 off.
    hero->SetPowerUpCount(4, 1);
    EXPECT_FALSE(HeroProbe(*hero).IsPowerUpEnabled(4));
    hero->SetPowerUpCount(1, 0);
    EXPECT_FALSE(HeroProbe(*hero).IsPowerUpEnabled(1));
    hero->SetPowerUpCount(2, 5);
    EXPECT_TRUE(HeroProbe(*hero).IsPowerUpEnabled(2));
    EXPECT_EQ(HeroProbe(*hero).PowerUpCount(2), 5);
}

// A fall far below the take-off costs a life even before the landing.
TEST(HeroFall, ADropOfMoreThanFortyCostsALife)
{
    ObjectHarness harness;
    auto* floor = harness.Add(std::make_unique<ProbeFloor>(), 1015);
    // Raised before the level loads. The harness owns the floor; the pointer is kept so that the
    // floor can be taken away in mid-test.
    floor->height = 100.0f;
    ASSERT_TRUE(harness.LoadLevel(kHeroLevel));
    Hero* hero = harness.Find<Hero>("SuperWumpet");
    ASSERT_NE(hero, nullptr);
    hero->SetPosition(0.0f, 100.0f, 0.0f);
    // The hero must be standing before the floor goes, so that the drop is measured from 100.
    ASSERT_TRUE(harness.RunUntil([&] { return !HeroProbe(*hero).Motion().airborne; }, 2000)) << "standing on the high floor";
    // From here the hero falls through. A drop of forty from 100 is reached at 60, far above the
    // ground level of 0.
    floor->solid = false;
    float lastY = 100.0f;  // where the fall was when the life was lost (the death scene moves the hero)
    EXPECT_TRUE(harness.RunUntil([&] {
        if (HeroProbe(*hero).State() == HeroState::Dying)
            return true;
        lastY = hero->GetPosition().y;
        return false;
    }, 20000));
    // The last height seen before Dying has to lie near or below 60, with half a unit to spare
    // because it is sampled once per frame. The lower bound shows that the life was lost in the
    // air and not by hitting the ground.
    EXPECT_GT(lastY, 10.0f) << "long before the floor of the world";
    EXPECT_LT(lastY, 60.5f);
}

// The edges of the frame rate: every position stays a number.
TEST(HeroEdges, FrameRatesAtTheEdgesNeverGiveNaN)
{
    // At 1 frame per second a single step covers a whole second; at 5000 it covers 0.2 ms, less
    // than one whole millisecond. Both ends strain arithmetic that divides by the rate or by the
    // frame's length.
    for (int fps : {1, 2, 1000, 5000}) {
        SCOPED_TRACE(fps);
        ObjectHarness harness(fps);
        harness.Add(std::make_unique<ProbeFloor>(), 1015);
        ASSERT_TRUE(harness.LoadLevel(kHeroLevel));
        Hero* hero = harness.Find<Hero>("SuperWumpet");
        harness.Hold(InputDevice::kActionForward);
        harness.Hold(InputDevice::kActionTurnLeft);
        harness.Press(InputDevice::kActionJump);
        // Eight slow frames are already 4 to 8 seconds of play, while 200 fast ones are at most
        // 0.2 seconds.
        harness.Frames(fps < 10 ? 8 : 200);
        const Vector3 p = hero->GetPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(std::isfinite(HeroProbe(*hero).Motion().speed));
    }
}

TEST(HeroLevel, TwoHeroRecordsMakeTwoHeroesAndTheFirstAnswersToTheName)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(
        "", "record Hero {\n    name = \"A\"\n    x = 1\n    y = 3\n    z = -2.5\n}\n"
            "record Hero {\n    name = \"B\"\n    x = 2\n}\n")));
    // Both heroes exist as objects, although they go by the same name; the position checks below
    // tell which of the two the lookup returned.
    ASSERT_EQ(harness.manager.ObjectCount(), 2u);
    Hero* first = harness.Find<Hero>("SuperWumpet");
    ASSERT_NE(first, nullptr);
    // Where its record puts it, body and all.
    EXPECT_FLOAT_EQ(first->GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(first->GetPosition().y, 3.0f);
    EXPECT_FLOAT_EQ(first->GetPosition().z, -2.5f);
    // Nothing is expected afterwards: the test passes if both heroes get through their frames,
    // here without any floor under them.
    harness.RunMs(200);
}

TEST(HeroLevel, ALevelWithoutAHeroPlaysOn)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("", "")));
    // The lookup yields null, and the frames that follow must cope with a level in which nobody
    // answers to the hero's name.
    EXPECT_EQ(harness.Find("SuperWumpet"), nullptr);
    harness.RunMs(200);
}

TEST(HeroLevel, TheCreditsRecordNamePutsTheHeroInCreditsMode)
{
    ObjectHarness harness;
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("", "record Hero {\n    name = \"SuperWumpetCredit\"\n}\n")));
    Hero* hero = harness.Find<Hero>("SuperWumpet");
    // The record's name selects the mode but does not become the hero's name, so the usual lookup
    // still finds it.
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(HeroProbe(*hero).IsCreditsMode());
}

// The hero steered by a game controller: Settings.ini asks for the joystick and names
// a virtual controller, whose axes the input device reads every frame.
class HeroWithJoystick : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sdl.Ok()) << SDL_GetError();
        // The controller name in the file has to match the name of the virtual pad attached below.
        // Both must be in place before Start initialises the input device and loads the hero.
        m_folder.Write("Data/config/Settings.ini", "[Controls]\nControlType=Joystick\n"
                                                   "[Controls_Joystick]\nControllerName=Pad One\n");
        const int device = SdlTestSession::AttachPad("Pad One");
        ASSERT_GE(device, 0) << SDL_GetError();
        m_pad = SDL_JoystickOpen(device);
        ASSERT_NE(m_pad, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when the pad may never have been opened. It
        // closes the pad while the SDL session, a member destroyed later, is still alive.
        if (m_pad)
            SDL_JoystickClose(m_pad);
    }
    // A hero on the probe floor in a harness at `fps`, its controls read from the pad.
    Hero* Start(ObjectHarness& harness)
    {
        // The device is initialised and polling is switched on before the level loads, so the
        // hero's very first frames already read the pad.
        harness.fake.input.Init();
        harness.SetPolling(true);
        harness.Add(std::make_unique<ProbeFloor>(), 1015);
        // Failure is reported as null, because the ASSERT macros work only in functions that
        // return nothing; each caller asserts on the pointer itself.
        if (!harness.LoadLevel(kHeroLevel))
            return nullptr;
        Hero* hero = harness.Find<Hero>("SuperWumpet");
        if (hero)
            harness.Frames(2);
        return hero;
    }
    // Axis 0 is X (left/right), 1 is Y (forward/back): the hero's default axes.
    void Tilt(int axis, int16_t value) { SDL_JoystickSetVirtualAxis(m_pad, axis, value); }

    SdlTestSession m_sdl;
    InstallationFolder m_folder;
    SDL_Joystick* m_pad = nullptr;
};

// SDL passes on a virtual axis value only at its next joystick update, so every tilt is followed
// by frames before anything is checked.
TEST_F(HeroWithJoystick, AxesMoveTheHeroAsTheKeysDo)
{
    ObjectHarness harness;
    Hero* hero = Start(harness);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(HeroProbe(*hero).Controls().IsJoystick());

    // A pad at rest must add no drift, neither in position nor in heading.
    harness.RunMs(500);  // centred: the hero stands
    EXPECT_NEAR(hero->GetPosition().z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hero->GetHeading(), 0.0f);

    Tilt(1, -32768);  // pushed forward: runs up to the run top speed, along its facing
    harness.RunMs(3000);
    EXPECT_NEAR(HeroProbe(*hero).Motion().speed, 8.1f, 0.01f);
    EXPECT_LT(hero->GetPosition().z, -15.0f);
    EXPECT_NEAR(hero->GetPosition().x, 0.0f, 1e-3f);

    Tilt(1, 32767);  // pulled back: the fixed backward step of 150 per second per fps
    harness.Frames(3);
    // The pad's backward step is smaller than the key's: -150 / 60 is -2.5, against -175 / 60 for
    // the keyboard.
    EXPECT_NEAR(HeroProbe(*hero).Motion().speed, -150.0f / 60.0f, 0.05f);
    // Centred again so that the turns are made without any backward push.
    Tilt(1, 0);

    Tilt(0, -32768);  // left, as TurnLeft: the heading grows
    harness.RunMs(500);
    const float left = hero->GetHeading();
    // Half a second at 100 degrees per second gives up to about 50, and the bounds leave room on
    // either side of it. The turn back is judged against this measured heading, not against a
    // fixed angle.
    EXPECT_GT(left, 30.0f);
    EXPECT_LT(left, 90.0f);
    Tilt(0, 32767);  // right, as TurnRight: back the other way
    harness.RunMs(500);
    EXPECT_LT(hero->GetHeading(), left - 30.0f);
}

TEST_F(HeroWithJoystick, FullAxesAtEdgeFrameRatesNeverGiveNaN)
{
    for (int fps : {1, 2, 1000, 5000}) {
        SCOPED_TRACE(fps);
        ObjectHarness harness(fps);
        Hero* hero = Start(harness);
        ASSERT_NE(hero, nullptr);
        // -32768 is the awkward end of the range, since its negation does not fit in 16 bits. The
        // list ends with 0, so the next frame rate starts with the pad centred.
        for (const int16_t value : {int16_t{-32768}, int16_t{32767}, int16_t{0}}) {
            Tilt(0, value);
            Tilt(1, value);
            harness.Frames(fps < 10 ? 6 : 150);
            const Vector3 p = hero->GetPosition();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << value;
            EXPECT_TRUE(std::isfinite(HeroProbe(*hero).Motion().speed) && std::isfinite(hero->GetHeading())) << value;
        }
    }
}

// The demo's own hero, loaded from the installation folder the build lays out: every
// body model is there with the frames its clips play, so no clip is skipped.
TEST(HeroContent, TheDemoBodyModelsHoldEveryFrameTheirClipsPlay)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(GLOWMARSH_INSTALL_DIR);
    // Paths resolved earlier in this process belong to the previous working directory, so the
    // cache is emptied after each change of directory, here and at the end.
    PathResolver::ForgetCache();
    {
        // The inner block destroys the harness, and the hero with it, while the working directory
        // is still the installation folder.
        ObjectHarness harness;
        ASSERT_TRUE(harness.LoadLevel(kHeroLevel));
        const Hero* hero = harness.Find<Hero>("SuperWumpet");
        ASSERT_NE(hero, nullptr);
        struct Case {
            HeroBody::Model model;
            uint32_t lastFrame;
        };
        for (const Case& c : {Case{HeroBody::Model::Idle, 32}, Case{HeroBody::Model::Walk, 132},
                              Case{HeroBody::Model::Run, 68}, Case{HeroBody::Model::Jump, 57},
                              Case{HeroBody::Model::SuperJump, 117}, Case{HeroBody::Model::Throw, 2},
                              Case{HeroBody::Model::ThrownRock, 2}}) {
            SCOPED_TRACE(static_cast<int>(c.model));
            const KeyFrameModel* model = HeroProbe(*hero).Body().Get(c.model);
            ASSERT_NE(model, nullptr);
            // Frames are numbered from 0, so a clip whose last frame is 32 needs a model of at
            // least 33.
            EXPECT_GT(model->GetFrameCount(), c.lastFrame);
        }
    }
    std::filesystem::current_path(previous);
    PathResolver::ForgetCache();
}
