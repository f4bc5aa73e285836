// Health, lives and the death scene on the real hero: falls and blows, the scene that
// costs a life or gives it back, the health items and the run/walk key, the use key on
// the prompt's device, and the radar's blips.
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/player/HeroRulesFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "Glowmarsh/objects/player/ProbeFloor.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"

namespace {

// A device the use key acts on: it only notes what it was asked.
class ProbeDevice final : public GameObject {
public:
    // The name is what the prompt message uses to point at this device, so it must match the name
    // the test posts.
    explicit ProbeDevice(std::string_view name) { SetName(name); }
    void Update(const EngineServices&) override {}
    void Use(UseAction action, SoundManager&, const Stopwatch&) override { uses.push_back(action); }
    // Kept in the order the calls come, so a test can check both the number of uses and what was
    // asked.
    std::vector<UseAction> uses;
};

class HeroLife : public HeroRulesFixture {};

}  // namespace

TEST_F(HeroLife, AFallRunsTheDeathSceneAndCostsOneLife)
{
    LoadLevel("    level_time = 300\n    lives = 3");
    auto* floor = harness.Find<ProbeFloor>("Floor");
    ASSERT_NE(floor, nullptr);
    // The numbers are x, y, z and heading. The checks after the scene look for x 4, z -2 and
    // heading 90.
    harness.Post(10336, "SuperWumpet 4 0 -2 90");  // a checkpoint's restart point
    harness.Frames(2);
    // With no floor under him the hero drops until the fall itself starts the death scene; no
    // damage is dealt here.
    floor->solid = false;
    ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).State() == HeroState::Dying; }, 20000));
    // The restart point needs ground again before the scene ends, or the hero would fall a second
    // time on his return.
    floor->solid = true;
    harness.Frame();
    // The scene plays at a place of its own, with x at 1000, and starts with the hero almost
    // transparent.
    EXPECT_FLOAT_EQ(hero->GetPosition().x, 1000.0f) << "in the death scene";
    EXPECT_FLOAT_EQ(hero->GetColour().a, 0.15f);
    EXPECT_TRUE(Shown(MovieNames::kDeathFadeOut));
    EXPECT_FALSE(HeroProbe(*hero).IsControlEnabled());

    struct Step {
        // Counted from the step before, not from the start of the scene. The looks come 4100, 6100
        // and 26200 ms after the fade is seen, a little past the ends of the phases at 4, 6 and 26
        // s.
        uint32_t afterMs;
        Hero::DeathStep step;
        bool controls;
    };
    // From the scene's start: 4 s of fade, 2 s more, 20 s to restore, then the loss.
    for (const Step& s : {Step{4100, Hero::DeathStep::Titles, true}, Step{2000, Hero::DeathStep::Restore, true},
                          Step{20100, Hero::DeathStep::LifeLostSound, false}}) {
        SCOPED_TRACE(static_cast<int32_t>(s.step));
        harness.RunMs(s.afterMs);
        EXPECT_EQ(HeroProbe(*hero).CurrentDeathStep(), s.step);
        EXPECT_EQ(HeroProbe(*hero).IsControlEnabled(), s.controls);
    }
    EXPECT_FALSE(Shown(MovieNames::kDeathFadeOut));
    // The colour was not won back in the restore time, so one of three lives is gone, yet health
    // and opacity are full again.
    EXPECT_EQ(HeroProbe(*hero).Lives(), 2);
    EXPECT_EQ(hero->Score().LivesLost(), 1);
    EXPECT_FLOAT_EQ(hero->GetColour().a, 1.0f);
    EXPECT_FLOAT_EQ(hero->GetPosition().x, 4.0f) << "back at the restart point";
    EXPECT_FLOAT_EQ(hero->GetPosition().z, -2.0f);
    EXPECT_FLOAT_EQ(hero->GetHeading(), 90.0f);
    EXPECT_EQ(hero->GetHealth(), 100);
    // The life is already taken at this point; the hero gets his controls back once the rest of
    // the scene has played out.
    ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).State() == HeroState::Normal; }, 8000));
    EXPECT_EQ(HeroProbe(*hero).CurrentDeathStep(), Hero::DeathStep::Over);
    EXPECT_TRUE(HeroProbe(*hero).IsControlEnabled());
    EXPECT_TRUE(Shown(MovieNames::kBlackIn));
    EXPECT_FALSE(HeroProbe(*hero).IsLevelLost());
}

TEST_F(HeroLife, PointsInTheDeathSceneRestoreTheColourAndKeepTheLife)
{
    LoadLevel("    level_time = 300\n    lives = 3\n    difficulty = 1");
    harness.Post(10320, "SuperWumpet");
    // The points must come in the Restore step, so the test waits for it rather than for a fixed
    // time.
    ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).CurrentDeathStep() == Hero::DeathStep::Restore; }, 10000));
    const int32_t before = hero->GetPoints();
    // 0.85 of colour to win back at 0.0057 a point: 150 points do it.
    hero->AddPoints(100, harness.Services());
    // 100 points at 0.0057 raise the alpha from 0.15 to 0.72. The next 50 would bring 1.005, so
    // the cap at 1 is reached.
    EXPECT_NEAR(hero->GetColour().a, 0.15f + 0.57f, 1e-4f);
    hero->AddPoints(50, harness.Services());
    EXPECT_FLOAT_EQ(hero->GetColour().a, 1.0f) << "capped at opaque";
    harness.Frames(2);
    // The steps are ordered, so a scene that has already moved past KeepLife in these two frames
    // passes too.
    EXPECT_GE(HeroProbe(*hero).CurrentDeathStep(), Hero::DeathStep::KeepLife)
        << "the life is kept at once, before the restore time";
    ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).State() == HeroState::Normal; }, 10000));
    EXPECT_EQ(HeroProbe(*hero).Lives(), 3);
    EXPECT_EQ(hero->Score().LivesLost(), 0);
    // Awarded points are counted a second late, so the wait gives a wrongly credited award time to
    // show.
    harness.RunMs(1500);
    EXPECT_EQ(hero->GetPoints(), before) << "the scene's points are not credited";
}

TEST_F(HeroLife, DamageChoosesItsHurtSound)
{
    if (!HasSound())
        GTEST_SKIP() << "no sound device";
    LoadLevel("    level_time = 300\n    lives = 3");
    struct Case {
        float health, amount;
        const char* sound;  // null: none
    };
    // The two blows of 10 make different sounds, as one leaves 40 health and the other 10. In
    // these rows 75 or 92 left gives the first sound, 40 or 50 the second, and 10 or 30 the third.
    const Case cases[] = {
        {50, 10, "WumpetHurt02"}, {20, 10, "WumpetHurt03"}, {90, 40, "WumpetHurt02"}, {100, 25, "WumpetHurt01"},
        {100, 70, "WumpetHurt03"}, {95, 3, "WumpetHurt01"},
    };
    const char* all[] = {"WumpetHurt01", "WumpetHurt02", "WumpetHurt03"};
    // A play starts the sound on a new channel handle.
    const auto channels = [&] {
        std::vector<int32_t> handles;
        for (const char* name : all) {
            // Selecting a sound makes it the current one, so its handle must be read before the
            // next name is selected.
            EXPECT_TRUE(harness.fake.sounds.SelectSoundByName(name)) << name;
            handles.push_back(harness.fake.sounds.CurrentSound()->Channel());
        }
        return handles;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " - " + std::to_string(c.amount));
        hero->AddHealth(100.0f);
        // Brings the hero from full health down to the row's value. Full health needs no blow.
        if (c.health < 100.0f)
            hero->TakeDamage(100.0f - c.health, harness.Services());
        // Read after the preparing blow, which may play a hurt sound of its own, so a changed
        // handle can come only from the blow under test.
        const std::vector<int32_t> before = channels();
        hero->TakeDamage(c.amount, harness.Services());
        const std::vector<int32_t> after = channels();
        // The named sound must have a new handle and the other two must keep theirs, so a blow
        // that plays two sounds fails as well.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(after[i] != before[i], c.sound && std::string(all[i]) == c.sound) << all[i];
    }
}

TEST_F(HeroLife, BlowsAtAndBeyondTheHealth)
{
    LoadLevel("    level_time = 300\n    lives = 3");
    // Centred on the hero himself, so distance takes nothing off the blow.
    HeroProbe::TakeRadialDamage(*hero, hero->GetPosition(), 10.0f, 100.0f, harness.Services());
    EXPECT_EQ(hero->GetHealth(), 0) << "radial damage equal to the health leaves the hero standing at 0";
    EXPECT_EQ(HeroProbe(*hero).State(), HeroState::Normal);
    // From 0 the hero is back at 30, so the next blow again equals his health; this time it comes
    // through TakeDamage and ends in the death scene.
    hero->AddHealth(30.0f);
    hero->TakeDamage(30.0f, harness.Services());
    EXPECT_EQ(HeroProbe(*hero).State(), HeroState::Dying) << "damage equal to the health takes the life";
}

TEST_F(HeroLife, AHighLandingHurtsByDifficulty)
{
    struct Case {
        int difficulty;
        int32_t health;  // after the landing
        int32_t lives;
    };
    // At difficulty 1 the landing takes 50 of 100 health and no life. At difficulty 3 it costs a
    // life, and the 100 is the health given back by the death scene.
    for (const Case& c : {Case{1, 50, 3}, Case{3, 100, 2}}) {
        SCOPED_TRACE(c.difficulty);
        harness.manager.RemoveAll(harness.Services());
        LoadLevel("    level_time = 300\n    lives = 3\n    difficulty = " + std::to_string(c.difficulty));
        auto* floor = harness.Find<ProbeFloor>("Floor");
        // Floor and hero are raised together, so he first stands at 25 and the drop starts from
        // rest.
        floor->height = 25.0f;
        hero->SetPosition(0.0f, 25.0f, 0.0f);
        ASSERT_TRUE(harness.RunUntil([&] { return !HeroProbe(*hero).Motion().airborne; }, 2000));
        floor->height = 0.0f;  // a drop of 25
        // The hero must be seen in the air first. Otherwise the wait for the landing would be met
        // at once, while he still stands.
        ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).Motion().airborne; }, 2000));
        // A deadly landing may show as the death scene rather than as a hero on the ground, so
        // either one ends the wait.
        ASSERT_TRUE(harness.RunUntil([&] { return !HeroProbe(*hero).Motion().airborne || HeroProbe(*hero).State() == HeroState::Dying; },
                                     5000));
        if (c.lives < 3) {
            EXPECT_EQ(HeroProbe(*hero).State(), HeroState::Dying) << "250 damage takes the life";
            // The scene has to finish before the checks, since the life and the health settle
            // during it.
            ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).State() == HeroState::Normal; }, 60000));
        }
        EXPECT_EQ(hero->GetHealth(), c.health);
        EXPECT_EQ(HeroProbe(*hero).Lives(), c.lives);
    }
}

TEST_F(HeroLife, TheRunWalkKeyAndTheHealthItems)
{
    // One item is given in slot 1, which the kActionPowerUp2 key uses; the kActionPowerUp1 key
    // switches between run and walk.
    LoadLevel("    level_time = 300\n    lives = 3\n    powerup1 = 1");
    harness.RunMs(300);
    harness.Press(InputDevice::kActionPowerUp1);
    harness.Frame();
    EXPECT_EQ(HeroProbe(*hero).Motion().movementMode, HeroMotion::kWalkMode);
    // Pressed one frame after the switch to walking, so it falls into the key's wait and must
    // change nothing.
    harness.Press(InputDevice::kActionPowerUp1);
    harness.Frame();
    EXPECT_EQ(HeroProbe(*hero).Motion().movementMode, HeroMotion::kWalkMode) << "within 200 ms the key waits";
    harness.RunMs(300);
    harness.Press(InputDevice::kActionPowerUp1);
    harness.Frame();
    EXPECT_EQ(HeroProbe(*hero).Motion().movementMode, HeroMotion::kRunMode);

    // Leaves 30 health. The item adds 50 at 12.5 a second, which takes 4 s and ends at 80, inside
    // the 6 s deadline.
    hero->TakeDamage(70.0f, harness.Services());
    harness.RunMs(300);
    harness.Press(InputDevice::kActionPowerUp2);
    harness.Frame();
    EXPECT_TRUE(HeroProbe(*hero).PowerUps().IsItemInUse());
    EXPECT_EQ(HeroProbe(*hero).PowerUpCount(1), 0);
    EXPECT_FALSE(HeroProbe(*hero).IsPowerUpEnabled(1)) << "the last item turns the slot off";
    EXPECT_EQ(hero->Score().ItemsUsed(), 1);
    // Fills the slot again while the first item still restores, so the next press has an item it
    // could use and must leave it there.
    hero->AddPowerUp(1);
    harness.RunMs(300);
    harness.Press(InputDevice::kActionPowerUp2);
    harness.Frame();
    EXPECT_EQ(HeroProbe(*hero).PowerUpCount(1), 1) << "a second item waits while one restores";
    ASSERT_TRUE(harness.RunUntil([&] { return !HeroProbe(*hero).PowerUps().IsItemInUse(); }, 6000));
    EXPECT_NEAR(hero->GetHealth(), 80, 1) << "50 restored at 12.5 a second";
}

TEST_F(HeroLife, TheUseKeyActsOnThePromptsDeviceInsteadOfJumping)
{
    LoadLevel("    level_time = 300");
    auto* lever = harness.Add(std::make_unique<ProbeDevice>("Lever1"), 1090);
    ASSERT_NE(lever, nullptr);
    // Lets the jump key's wait after the start pass, so the later press is not ignored for that
    // reason.
    harness.RunMs(800);
    // The message carries the hero's name, the device's name, the prompt number and the text.
    harness.Post(10351, "SuperWumpet Lever1 1 Use the lever");
    harness.Frames(2);
    ASSERT_TRUE(hero->IsPromptShown());
    harness.Press(InputDevice::kActionJump);
    harness.Frame();
    EXPECT_FALSE(hero->IsJumping());
    ASSERT_EQ(lever->uses.size(), 1u);
    // Prompt number 1 reaches the device as a lever toggle.
    EXPECT_EQ(lever->uses[0], UseAction::ToggleLever);

    harness.Post(10351, "SuperWumpet Gone 1 Use the lever");  // a device no longer there
    // Long enough for the key's wait after the first press, so the press below is taken and just
    // finds no device.
    harness.RunMs(800);
    harness.Press(InputDevice::kActionJump);
    harness.Frame();
    EXPECT_EQ(lever->uses.size(), 1u);
    // The shown prompt holds back the jump even when its device cannot be found.
    EXPECT_FALSE(hero->IsJumping());

    hero->SetInCinematic(true);
    hero->ShowPrompt(Hero::Prompt::PushButton, true, "Push");
    EXPECT_FALSE(hero->IsPromptShown()) << "a cinematic clears prompts instead";
    EXPECT_EQ(HeroProbe(*hero).Hud().Message(), "");
}

TEST_F(HeroLife, RadarBlipsWithinRangeAndAtMostTwentyAKind)
{
    LoadLevel("    level_time = 300");
    const Vector3 at = hero->GetPosition();
    HeroProbe::AddRadarBlip(*hero, HeroRadar::Goal, at.x + 10.0f, 0.0f, at.z);
    ASSERT_EQ(hero->Radar().Count(HeroRadar::Goal), 1u);
    // The radar scale is 16/30, so 10 units in the world are 5.333 on the dial, to the right of
    // the centre at x 723.
    EXPECT_NEAR(hero->Radar().BlipAt(HeroRadar::Goal, 0).x, 723.0f + 5.333333f, 1e-3f);
    EXPECT_NEAR(hero->Radar().BlipAt(HeroRadar::Goal, 0).distance, 5.333333f, 1e-3f);
    // 90 * 16 / 30 = 48 lies on the edge, which is already out of range, so the goal count stays
    // at 1.
    HeroProbe::AddRadarBlip(*hero, HeroRadar::Goal, at.x + 90.0f, 0.0f, at.z);  // exactly 48 from the centre
    EXPECT_EQ(hero->Radar().Count(HeroRadar::Goal), 1u);
    // Five more than the list holds. The extra blips are dropped and the count stays at its limit.
    for (int i = 0; i < 25; ++i)
        HeroProbe::AddRadarBlip(*hero, HeroRadar::Minion, at.x, 0.0f, at.z - 1.0f);
    EXPECT_EQ(hero->Radar().Count(HeroRadar::Minion), HeroRadar::kBlips);
    // Blips therefore have to be added anew for each frame in which they should show.
    harness.Frame();
    EXPECT_EQ(hero->Radar().Count(HeroRadar::Minion), 0u) << "the lists empty at the end of each frame";
}

TEST_F(HeroLife, TheHeartBeatsAtLowHealth)
{
    if (!HasSound())
        GTEST_SKIP() << "no sound device";
    LoadLevel("    level_time = 300\n    lives = 3");
    hero->TakeDamage(74.0f, harness.Services());
    harness.Frames(2);
    EXPECT_FALSE(Playing("HeartBeat")) << "26 is not low";
    // 75 damage in total leaves 25, and the beat starts there, one point below the silent 26.
    hero->TakeDamage(1.0f, harness.Services());
    harness.Frames(2);
    EXPECT_TRUE(Playing("HeartBeat"));
}

TEST_F(HeroLife, BillboardsReplaceEachOtherAndTheNoJumpOneWaitsItsTurn)
{
    LoadLevel("    level_time = 300\n    lives = 3");
    hero->ShowBillboard(1, true);
    // The second call takes the place of the first, without kind 1 having been hidden.
    hero->ShowBillboard(5, true);
    EXPECT_EQ(HeroProbe(*hero).BillboardKind(), 5);
    hero->ShowBillboard(1, false);
    EXPECT_EQ(HeroProbe(*hero).BillboardKind(), 5) << "only its own kind is hidden";
    // The return value is the kind that was up before the call: 5 means the request was refused,
    // and the 0 further down means the way was free for kind 7.
    EXPECT_EQ(hero->ShowNoJumpBillboard(true), 5);
    EXPECT_EQ(HeroProbe(*hero).BillboardKind(), 5) << "no jump shows only over nothing";
    hero->ShowBillboard(5, false);
    EXPECT_EQ(hero->ShowNoJumpBillboard(true), 0);
    EXPECT_EQ(HeroProbe(*hero).BillboardKind(), 7);
    harness.Post(10320, "SuperWumpet");
    ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).State() == HeroState::Dying; }, 1000));
    // The scene needs one more frame after the state changes to clear the billboard.
    harness.Frame();
    EXPECT_EQ(HeroProbe(*hero).BillboardKind(), 0) << "the death scene takes every billboard down";
}

// The radar movie's elements as the hero drives them: the dial turned against the
// heading, the ping's rings growing over its sweep, a blip shown once reached.
TEST_F(HeroLife, ThePingSweepsTheRadarAndShowsTheBlipsItReaches)
{
    // Builds a small radar movie with just the elements this test reads. The same shapes go into
    // both key frames, so they are there on whichever frame the movie stands.
    std::string shapes;
    for (const char* name : {"INGAMEGUI_RADAR_DIRECTIONS", "INGAMEGUI_RADAR_PING_01", "INGAMEGUI_RADAR_GOAL_01",
                             "INGAMEGUI_RADAR_GOAL_02"})
        shapes += std::string("\t\t\t\t<RECTANGLE2D>\n\t\t\t\t\t<NAME>") + name +
                  "</NAME>\n\t\t\t\t\t<WIDTH>4</WIDTH>\n\t\t\t\t\t<HEIGHT>4</HEIGHT>\n\t\t\t\t\t<EOO>\n"
                  "\t\t\t\t\t</EOO>\n\t\t\t\t</RECTANGLE2D>\n";
    std::string movie = "<TORVFLASH>\n\t<MOVIE>\n\t\t<NAME>ZEP_INGAMEGUI_RADAR</NAME>\n\t\t<ANIMATION>\n"
                        "\t\t\t<FRAMECOUNT>2</FRAMECOUNT>\n";
    for (int frame : {1, 2})
        movie += "\t\t\t<ANIMKEYFRAME>\n\t\t\t\t<FRAME>" + std::to_string(frame) + "</FRAME>\n" + shapes +
                 "\t\t\t\t<EOO>\n\t\t\t\t</EOO>\n\t\t\t</ANIMKEYFRAME>\n";
    movie += "\t\t\t<EOO>\n\t\t\t</EOO>\n\t\t</ANIMATION>\n\t</MOVIE>\n</TORVFLASH>\n";
    // Written before the level is loaded, so that the radar movie is there for the hero to drive.
    m_folder.Write("Data/UI/InGameGUI/ZEP_INGAMEGUI_RADAR.tfm", movie);
    LoadLevel("    level_time = 300\n    difficulty = 1");
    // At this heading the hero faces towards -x, which is why the goal below lies at x - 20. The
    // dial turns the other way, to -90.
    hero->SetHeading(90.0f);
    const auto element = [&](const char* name) {
        // The search goes on from its marks, so without the reset a second look for the same name
        // could miss the element.
        harness.fake.movies.ResetFindMarks();
        return harness.fake.movies.FindNextElement(MovieNames::kHudRadar, name);
    };
    ASSERT_NE(element("INGAMEGUI_RADAR_PING_01"), nullptr);
    // A goal 20 units ahead is 10.7 from the centre: the sweep reaches it at p = 0.2.
    const auto frameWithGoal = [&] {
        const Vector3 at = hero->GetPosition();
        // Added again before each frame, as the hero empties his blip lists when a frame ends.
        HeroProbe::AddRadarBlip(*hero, HeroRadar::Goal, at.x - 20.0f, 0.0f, at.z);
        harness.Frame();
    };
    // The sweep starts 250 ms into the clock and lasts 3750 ms. At 500 ms p is about 0.07, short
    // of the 0.2 that is reached at 1000 ms.
    while (harness.NowMs() - clockStartMs < 500.0)
        frameWithGoal();
    EXPECT_FLOAT_EQ(element("INGAMEGUI_RADAR_GOAL_01")->FillColour()[3], 0.0f) << "not reached yet";
    while (harness.NowMs() - clockStartMs < 2125.0)
        frameWithGoal();
    // The same p as the sweep's. At 2125 ms it is 1875 / 3750 = 0.5, which makes the ring 20 + 41
    // = 61 wide.
    const float p = static_cast<float>((harness.NowMs() - clockStartMs - 250.0) / 3750.0);
    EXPECT_NEAR(element("INGAMEGUI_RADAR_PING_01")->Width(), 20.0f + 82.0f * p, 0.5f);
    tfShape* goal = element("INGAMEGUI_RADAR_GOAL_01");
    EXPECT_FLOAT_EQ(goal->FillColour()[3], 1.0f);
    // 20 units at 16/30 are 10.667 on the dial. The distance alone is checked, so the test does
    // not depend on the side the goal is drawn on.
    EXPECT_NEAR(std::hypot(goal->X() - HeroRadar::kCentreX, goal->Y() - HeroRadar::kCentreY), 10.6667f, 0.01f);
    EXPECT_FLOAT_EQ(element("INGAMEGUI_RADAR_GOAL_02")->X(), HeroRadar::kEmpty) << "an empty slot is off screen";
    EXPECT_FLOAT_EQ(element("INGAMEGUI_RADAR_DIRECTIONS")->Roll(), -90.0f);

    // Past the sweep's end the rings stand as it ends, faded out wholly, whatever time
    // the last frame before it had: their outlines are not drawn again until the next ping.
    while (harness.NowMs() - clockStartMs < 3900.0)
        frameWithGoal();
    // Moves the clock without running a frame. The sweep ends at 250 + 3750 = 4000 ms, so from
    // 3981 the next frame ends at 3997 or 3998, and the one after it lies past the end.
    harness.fake.AdvanceMs(static_cast<uint32_t>(3981.0 - (harness.NowMs() - clockStartMs)));
    frameWithGoal();  // a frame of 16 or 17 ms ends 2 or 3 ms before the sweep does
    EXPECT_GT(element("INGAMEGUI_RADAR_PING_01")->LineColour()[3], 0.0f);
    frameWithGoal();
    // Compared exactly: a ring left with a trace of colour would stay visible until the next ping.
    EXPECT_EQ(element("INGAMEGUI_RADAR_PING_01")->LineColour()[3], 0.0f);
    EXPECT_FLOAT_EQ(element("INGAMEGUI_RADAR_PING_01")->Width(), 20.0f + 82.0f);
}
