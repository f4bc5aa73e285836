// The help trigger with the real hero: its text in the hero's message bar, the show
// time, the timer kind, enable and disable by name, pause, and its alert.
#include "Glowmarsh/objects/scripting/HelpMessageTrigger.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TriggerScene.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "support/TestSounds.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

constexpr const char* kHelpBox = R"(record HelpMessageTrigger {
    name = "Help"
    kind = 1
    state = 15022
    z = 10
    size_x = 4
    size_y = 4
    size_z = 4
    repeat = 1
    rearm_delay = 500
    message_flag = 1
    message_target = "Target"
    message_id = 11005
    help_text = "Press J to jump"
    show_time = 1000
}
)";

}  // namespace

// The text shows on entry, stays while the hero stays, and goes once he is out and the
// show time (counted from the showing) has passed.
TEST(HelpMessageTrigger, BoxShowsItsTextUntilTheHeroIsOutAndItsShowTimeHasPassed)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(kHelpBox));
    const TriggerScene::Step steps[] = {
        {"outside", TriggerScene::kOut, 200, 0, "", false, 0},
        {"enter: shown", TriggerScene::kIn, 100, 0, "", false, 1},
        {"stay past the show time", TriggerScene::kIn, 2000, 0, "", false, 1},
        {"leave after the show time: hidden at once", TriggerScene::kOut, 100, 0, "", false, 0},
        {"re-enter, re-armed: shown", TriggerScene::kIn, 100, 0, "", false, 1},
        {"leave at once: still shown", TriggerScene::kOut, 500, 0, "", false, 1},
        {"... until the show time is over", TriggerScene::kOut, 500, 0, "", false, 0},
        {"disabled (60126)", TriggerScene::kOut, 600, 60126, "Help", false, 0},
        {"disabled: entering shows nothing", TriggerScene::kIn, 1000, 0, "", false, 0},
        {"enabled (60125) inside: shown", TriggerScene::kIn, 100, 60125, "Help", false, 1},
        {"leave", TriggerScene::kOut, 1500, 0, "", false, 0},
        {"paused: entering shows nothing", TriggerScene::kIn, 1000, 0, "", true, 0},
        {"resumed inside: shown", TriggerScene::kIn, 100, 0, "", true, 1},
    };
    scene.RunTable(steps, [&] { return HeroProbe(*scene.hero).Hud().Message().empty() ? 0 : 1; });
    EXPECT_EQ(HeroProbe(*scene.hero).Hud().Message(), "Press J to jump");
    EXPECT_EQ(scene.Received(), 4) << "its message goes with each showing";
}

// Show time 3000: in and out within a second shows the text about three seconds; a
// stay of ten seconds shows it until the hero leaves.
TEST(HelpMessageTrigger, AShortVisitShowsTheTextForTheShowTimeAndALongOneUntilLeaving)
{
    struct Case {
        const char* what;
        uint32_t stayMs;
        double shownMs;
    };
    for (const Case& c : {Case{"a short visit", 800, 3000}, Case{"a long stay", 10000, 10000}}) {
        SCOPED_TRACE(c.what);
        TriggerScene scene;
        ASSERT_TRUE(scene.Load(R"(record HelpMessageTrigger {
    name = "Help"
    kind = 1
    state = 15022
    z = 10
    size_x = 4
    size_y = 4
    size_z = 4
    help_text = "Mind the gap"
    show_time = 3000
}
)"));
        scene.PlaceHero(TriggerScene::kIn);
        scene.harness.Frame();
        ASSERT_EQ(HeroProbe(*scene.hero).Hud().Message(), "Mind the gap");
        const double shownAt = scene.harness.NowMs();
        scene.harness.RunMs(c.stayMs);
        scene.PlaceHero(TriggerScene::kOut);
        ASSERT_TRUE(scene.harness.RunUntil([&] { return HeroProbe(*scene.hero).Hud().Message().empty(); }, 5000));
        EXPECT_NEAR(scene.harness.NowMs() - shownAt, c.shownMs, 40.0);
    }
}

// Radius 10 changes nothing: the help sphere reaches 2.64325.
TEST(HelpMessageTrigger, ItsSphereReachesAFixedDistanceWhateverItsRadius)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record HelpMessageTrigger {
    name = "Ball"
    kind = 2
    state = 15022
    radius = 10
}
)"));
    const HelpMessageTrigger& ball = *scene.Find<HelpMessageTrigger>("Ball");
    EXPECT_TRUE(ball.Holds({2.6432f, 0.0f, 0.0f}));
    EXPECT_FALSE(ball.Holds({2.6433f, 0.0f, 0.0f}));
    EXPECT_FALSE(ball.Holds({5.0f, 0.0f, 0.0f}));
}

// The timer kind shows after its period and hides once the show time after it passed.
TEST(HelpMessageTrigger, TimerShowsAfterItsPeriodForItsShowTime)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record HelpMessageTrigger {
    name = "Later"
    kind = 3
    state = 15022
    timer_period = 2000
    help_text = "Time to go"
    show_time = 1000
}
)"));
    const Vector3 anywhere(40.0f, 0.0f, 40.0f);
    const TriggerScene::Step steps[] = {
        {"before the period", anywhere, 1900, 0, "", false, 0},
        {"after it: shown", anywhere, 200, 0, "", false, 1},
        {"during the show time", anywhere, 700, 0, "", false, 1},
        {"after it: hidden for good", anywhere, 3000, 0, "", false, 0},
    };
    scene.RunTable(steps, [&] { return HeroProbe(*scene.hero).Hud().Message().empty() ? 0 : 1; });
}

// Disabling a shown help hides its text; enable and disable want the trigger's own
// name, and another help trigger's name takes the message to that one.
TEST(HelpMessageTrigger, DisablingHidesTheTextAndTheIdsGoToTheTriggerTheyName)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(std::string(kHelpBox) + R"(record HelpMessageTrigger {
    name = "Other"
    kind = 1
    state = 15021
    z = 30
}
)"));
    HelpMessageTrigger& help = *scene.Find<HelpMessageTrigger>("Help");
    HelpMessageTrigger& other = *scene.Find<HelpMessageTrigger>("Other");
    scene.PlaceHero(TriggerScene::kIn);
    scene.harness.Frame();
    ASSERT_TRUE(help.IsShown());
    help.SetTargetName("Other");  // its next showing enables the other one
    help.SetMessageId(60125);
    help.SetState(HelpMessageTrigger::kDisabledState);
    scene.harness.Frame();
    EXPECT_TRUE(HeroProbe(*scene.hero).Hud().Message().empty());
    EXPECT_TRUE(help.IsShown()) << "the shown mark stays";
    scene.PlaceHero(TriggerScene::kOut);
    scene.harness.Post(60125, "Help");
    scene.harness.RunMs(1100);
    EXPECT_FALSE(help.IsShown());
    scene.PlaceHero(TriggerScene::kIn);
    scene.harness.RunMs(200);
    EXPECT_TRUE(help.IsShown());
    EXPECT_EQ(other.State(), HelpMessageTrigger::kActiveState);
    EXPECT_EQ(help.State(), HelpMessageTrigger::kActiveState);
}

TEST(HelpMessageTrigger, LoadMakesTheAlertAndUnloadGivesItBack)
{
    InstallationFolder folder;
    std::filesystem::create_directories(folder / "Data/Sound/Hero");
    ASSERT_TRUE(TestSounds::WriteTone(folder / "Data/Sound/Hero/Help_Alert.ogg", {.format = TestSounds::Format::Ogg}));
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(kHelpBox));
    SoundManager& sounds = scene.harness.fake.sounds;
    const HelpMessageTrigger& help = *scene.Find<HelpMessageTrigger>("Help");
    ASSERT_GT(help.AlertSoundId(), 0);
    ASSERT_TRUE(sounds.SelectSound(help.AlertSoundId()));
    ASSERT_NE(sounds.CurrentPath(), nullptr);
    EXPECT_EQ(*sounds.CurrentPath(), "Data\\Sound\\Hero\\Help_Alert.ogg");
    EXPECT_TRUE(sounds.SelectSoundByName("ScreenMessagePrompt"));
    const size_t before = sounds.SoundCount();
    scene.harness.manager.RemoveAll(scene.harness.Services());
    EXPECT_LT(sounds.SoundCount(), before);
    EXPECT_FALSE(sounds.SelectSoundByName("ScreenMessagePrompt"));
}
