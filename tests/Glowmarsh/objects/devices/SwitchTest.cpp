// The push button and the lever in a level with the real hero: the prompt by reach and
// time, the use key, the messages they post (id, text and due time) and what those do
// to a cage, the toggles' alternation, and switches that name nothing.
#include "Glowmarsh/objects/devices/SwitchButton.h"
#include "Glowmarsh/objects/devices/SwitchLever.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../paths/PathFiles.h"
#include "DeviceFiles.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/devices/Prison.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

class SwitchScenario : public ::testing::Test {
protected:
    static constexpr int kJump = InputDevice::kActionJump;

    static std::string SwitchText(const std::string& type, const std::string& name, int mode, int style,
                                    const std::string& firstTarget, int firstId, const std::string& secondTarget = "",
                                    int secondId = 0, const std::string& prompt = "")
    {
        std::string text = "record " + type + " {\n    name = \"" + name + "\"\n    x = 3\n    mode = " +
                           std::to_string(mode) + "\n    style = " + std::to_string(style) + "\n";
        if (!firstTarget.empty())
            text += "    first_target = \"" + firstTarget + "\"\n    first_id = " + std::to_string(firstId) + "\n";
        if (!secondTarget.empty())
            text += "    second_target = \"" + secondTarget + "\"\n    second_id = " + std::to_string(secondId) + "\n";
        if (!prompt.empty())
            text += "    prompt = \"" + prompt + "\"\n";
        return text + "}\n";
    }

    static inline const std::string kCage =
        "record Prison {\n    name = \"Cage\"\n    x = 40\n    heading = 270\n    state = 1393\n    kind = 1\n"
        "    countdown = 100000\n}\n";

    // The hero on a tile along x, where it can stand (and so use the jump key).
    static std::string HeroAt(float x)
    {
        return "record PathStraight {\n    name = \"Floor\"\n    heading = 90\n    b1 = 10\n}\n"
               "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n    x = " + std::to_string(x) + "\n}\n";
    }

    void SetUp() override
    {
        WriteDeviceModels(folder);
        WritePathModels(folder);
    }
    bool Load(const std::string& records)
    {
        std::srand(5);
        const bool loaded = harness.LoadLevel(ObjectHarness::LevelText("    level_time = 600\n    lives = 3", records));
        hero = harness.Find<Hero>("SuperWumpet");
        return loaded;
    }
    // The hero placed where it stands still, `distance` from the switch at x = 3.
    void StandAt(float distance)
    {
        hero->SetPosition(3.0f - distance, 0.0f, 0.0f);
        harness.RunMs(800);  // the jump key acts at most once per 750 ms
    }
    InstallationFolder folder;
    ObjectHarness harness;
    Hero* hero = nullptr;
};

}  // namespace

// The default labels and the billboards by mode, colour and style.
TEST_F(SwitchScenario, ThePromptAndBillboardSayWhatTheSwitchIs)
{
    struct Row {
        std::string record;
        const char* name;
        const char* prompt;
        int billboard;
    };
    const Row rows[] = {
        {SwitchText("SwitchButton", "S", 1, 1, "Cage", 11286), "S", "Push Button", 3},
        {SwitchText("SwitchButton", "S", 2, 2, "Cage", 11286), "S", "Toggle Button", 4},
        {SwitchText("SwitchLever", "S", 1, 1, "Cage", 11286), "S", "Pull Lever", 3},
        {SwitchText("SwitchLever", "S", 2, 4, "Cage", 11286), "S", "Toggle Lever", 4},
        {SwitchText("SwitchButton", "S", 1, 1, "Cage", 11286, "", 0, "Open the cage"), "S", "Open the cage", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.prompt);
        ObjectHarness fresh;
        ASSERT_TRUE(fresh.LoadLevel(ObjectHarness::LevelText("    level_time = 600", HeroAt(-20) + kCage + row.record)));
        Hero* h = fresh.Find<Hero>("SuperWumpet");
        fresh.Frames(2);
        EXPECT_FALSE(h->IsPromptShown());
        h->SetPosition(1.0f, 0.0f, 0.0f);  // 2 from the switch: in reach
        fresh.Frames(2);
        EXPECT_TRUE(h->IsPromptShown());
        EXPECT_EQ(HeroProbe(*h).Hud().Message(), row.prompt);
        EXPECT_EQ(HeroProbe(*h).UseTargetName(), row.name);
        EXPECT_EQ(HeroProbe(*h).BillboardKind(), row.billboard);
        h->SetPosition(-0.5f, 0.0f, 0.0f);  // 3.5: the edge band clears both
        fresh.Frames(2);
        EXPECT_FALSE(h->IsPromptShown());
        EXPECT_EQ(HeroProbe(*h).BillboardKind(), 0);
    }
}

// Use on a push button: the cage's free (11286, text "Cage") is posted due at once;
// the prompt goes; the cage opens and the hero's freed count rises, and the prompt
// does not come back, for another push would do nothing.
TEST_F(SwitchScenario, APushButtonFreesItsCageAtOnceAndItsPromptReturns)
{
    ASSERT_TRUE(Load(HeroAt(-20) + kCage + SwitchText("SwitchButton", "Button", 1, 1, "Cage", 11286)));
    auto* button = harness.Find<SwitchButton>("Button");
    harness.Frames(2);
    StandAt(2.0f);
    ASSERT_TRUE(hero->IsPromptShown());
    button->Use(UseAction::PushButton, harness.fake.sounds, harness.fake.gameClock);
    ASSERT_EQ(button->Queue().Count(), 1u);
    bool found = false;
    for (size_t slot = 0; slot < GameObject::kQueueSlots; ++slot) {
        const GameMessage& m = button->Queue().Slot(slot);
        if (!m.inUse)
            continue;
        found = true;
        EXPECT_EQ(m.id, 11286);
        EXPECT_EQ(m.Text(), "Cage");
        EXPECT_EQ(m.dueMs, 0.0f);
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(hero->IsPromptShown());
    harness.Frames(30);
    EXPECT_FALSE(hero->IsPromptShown()) << "not within a second";
    Prison* cage = harness.Find<Prison>("Cage");
    ASSERT_TRUE(harness.RunUntil([&] { return cage->IsFreed(); }, 3000));
    EXPECT_EQ(hero->GetWumpetsFreed(), 1);
    harness.RunMs(2000);
    EXPECT_FALSE(hero->IsPromptShown()) << "a freed cage's button offers nothing";
    EXPECT_EQ(HeroProbe(*hero).Hud().Message(), "");
}

// A push button whose message still acts (a start, which sets the countdown going
// again) offers itself again a second after each use.
TEST_F(SwitchScenario, APushButtonWhoseMessageStillActsPromptsAgainAfterASecond)
{
    ASSERT_TRUE(Load(HeroAt(-20) + kCage + SwitchText("SwitchButton", "Button", 1, 1, "Cage", 11284)));
    auto* button = harness.Find<SwitchButton>("Button");
    harness.Frames(2);
    StandAt(2.0f);
    ASSERT_TRUE(hero->IsPromptShown());
    button->Use(UseAction::PushButton, harness.fake.sounds, harness.fake.gameClock);
    EXPECT_FALSE(hero->IsPromptShown());
    harness.Frames(30);
    EXPECT_FALSE(hero->IsPromptShown()) << "not within a second";
    harness.RunMs(1100);
    EXPECT_TRUE(hero->IsPromptShown()) << "back after a second";
}

// The prompt is up exactly while the use would act on the cage: it goes when the cage
// is freed or lost by other means, the use key beside the button then jumps instead
// of pushing, and a lost cage is said in the message bar, where the prompt's going
// leaves it standing.
TEST_F(SwitchScenario, ThePromptIsUpOnlyWhileItsUseWouldActOnTheCage)
{
    struct Row {
        const char* what;
        std::string switchRecord;
        int posted;  // sent to the cage by another object
        const char* message;
    };
    const Row rows[] = {
        {"the cage times out", SwitchText("SwitchButton", "S", 1, 1, "Cage", 11286), 11285,
         "Too late: a caged Wumpet is lost"},
        {"the cage is freed elsewhere", SwitchText("SwitchButton", "S", 1, 1, "Cage", 11286), 11286, ""},
        {"a toggle's next start to a freed cage", SwitchText("SwitchLever", "S", 2, 1, "Cage", 11286, "Cage", 11284),
         0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ObjectHarness fresh;
        ASSERT_TRUE(fresh.LoadLevel(
            ObjectHarness::LevelText("    level_time = 600\n    lives = 3", HeroAt(-20) + kCage + row.switchRecord)));
        Hero* h = fresh.Find<Hero>("SuperWumpet");
        Prison* cage = fresh.Find<Prison>("Cage");
        fresh.Frames(2);
        h->SetPosition(1.0f, 0.0f, 0.0f);
        fresh.RunMs(800);
        ASSERT_TRUE(h->IsPromptShown());
        if (row.posted != 0)
            fresh.Post(row.posted, "Cage");
        else
            fresh.Press(kJump);  // the toggle's first throw frees the cage
        ASSERT_TRUE(fresh.RunUntil([&] { return cage->IsFreed() || cage->IsKilled(); }, 4000));
        fresh.RunMs(2500);
        EXPECT_FALSE(h->IsPromptShown());
        EXPECT_EQ(HeroProbe(*h).Hud().Message(), row.message);
        EXPECT_EQ(HeroProbe(*h).BillboardKind(), 0);
    }
}

// The use key itself: Jump with the prompt up pushes the button.
TEST_F(SwitchScenario, TheJumpKeyWorksTheSwitchWhosePromptIsUp)
{
    ASSERT_TRUE(Load(HeroAt(-20) + kCage + SwitchText("SwitchButton", "Button", 1, 1, "Cage", 11286)));
    harness.Frames(2);
    StandAt(2.0f);
    ASSERT_TRUE(hero->IsPromptShown());
    harness.Press(kJump);
    Prison* cage = harness.Find<Prison>("Cage");
    ASSERT_TRUE(harness.RunUntil([&] { return cage->IsFreed(); }, 3000));
    EXPECT_EQ(hero->GetWumpetsFreed(), 1);
}

// A toggle lever sends its first message 500 ms after the first use and its second
// 500 ms after the second; it swings 1 to 12 and back 12 to 1.
TEST_F(SwitchScenario, AToggleLeverSendsItsMessagesInTurnHalfASecondLater)
{
    ASSERT_TRUE(Load(HeroAt(-20) + kCage + SwitchText("SwitchLever", "Lever", 2, 1, "Cage", 11284, "Cage", 11286)));
    auto* lever = harness.Find<SwitchLever>("Lever");
    harness.Frames(2);
    StandAt(2.0f);
    struct Use {
        int id;
        int endFrame;
    };
    for (const Use& use : {Use{11284, 12}, Use{11286, 1}}) {
        SCOPED_TRACE(use.id);
        const double now = harness.fake.gameClock.ElapsedMs();
        lever->Use(UseAction::ToggleLever, harness.fake.sounds, harness.fake.gameClock);
        bool found = false;
        for (size_t slot = 0; slot < GameObject::kQueueSlots; ++slot) {
            const GameMessage& m = lever->Queue().Slot(slot);
            if (!m.inUse)
                continue;
            found = true;
            EXPECT_EQ(m.id, use.id);
            EXPECT_EQ(m.Text(), "Cage");
            EXPECT_NEAR(m.dueMs, now + 500.0, 1.0);
        }
        EXPECT_TRUE(found);
        harness.RunMs(1500);
        EXPECT_EQ(lever->Moving().CurrentFrame(), use.endFrame);
    }
    EXPECT_TRUE(harness.Find<Prison>("Cage")->IsFreed());
}

// A switch whose record names no first target sends nothing when used; one naming an
// object the level does not have is used without harm and the cage stays as it was.
TEST_F(SwitchScenario, SwitchesNamingNothingOrMissingTargetsSendNothingHarmful)
{
    ASSERT_TRUE(Load(HeroAt(-20) + kCage + SwitchText("SwitchButton", "NoTarget", 1, 1, "", 0) +
                     SwitchText("SwitchLever", "Missing", 1, 1, "NoSuchCage", 11286)));
    auto* none = harness.Find<SwitchButton>("NoTarget");
    auto* missing = harness.Find<SwitchLever>("Missing");
    harness.Frames(2);
    none->Use(UseAction::PushButton, harness.fake.sounds, harness.fake.gameClock);
    EXPECT_EQ(none->Queue().Count(), 0u);
    missing->Use(UseAction::PullLever, harness.fake.sounds, harness.fake.gameClock);
    harness.RunMs(5000);
    EXPECT_FALSE(harness.Find<Prison>("Cage")->IsFreed());
    EXPECT_EQ(harness.Find<Prison>("Cage")->PrisonState(), Prison::kCounting);
}

// No hero comes closer than 1.28925 to a switch.
TEST_F(SwitchScenario, TheHeroIsKeptOutOfTheSwitch)
{
    ASSERT_TRUE(Load(HeroAt(-20) + SwitchText("SwitchButton", "Button", 1, 1, "Cage", 11286)));
    harness.Frames(2);
    hero->SetPosition(2.5f, 0.0f, 0.0f);
    harness.Frames(2);
    EXPECT_NEAR(Vector3::Distance(hero->GetPosition(), Vector3(3, 0, 0)), 1.28925f, 0.01f);
}
