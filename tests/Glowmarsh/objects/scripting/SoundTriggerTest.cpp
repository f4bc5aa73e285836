// The sound trigger with the real hero: its table of firings, and its sound on the real
// sound manager over the process's OpenAL output (test.sh: the null output), which
// plays in real time: a looping sound plays again each time it ends, until the trigger
// is disabled or no-replay is set.
#include "Glowmarsh/objects/scripting/SoundTrigger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "TriggerScene.h"
#include "support/InstallationFolder.h"
#include "support/TestSounds.h"
#include "support/WaitUntil.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Sound/SoundObject.h"

namespace {

// A sound trigger's record about (0, 0, 10), with `extra` fields.
struct SoundTriggerRecord {
    // `extra` lands just before the closing brace, so each field in it must end in its own
    // newline: "    loop = 1\n" gives a whole line, and an empty string leaves the plain record.
    static std::string With(const char* extra)
    {
        // In this raw string both backslashes of each pair reach the level text, while the C++
        // literal in Channel() holds single ones. The sound is looked up under the single form.
        return std::string(R"(record SoundTrigger {
    name = "Bubbles"
    kind = 1
    state = 15072
    z = 10
    size_x = 4
    size_y = 4
    size_z = 4
    message_flag = 1
    message_target = "Target"
    message_id = 11005
    sound_file = "Data\\Sound\\Bubbles.ogg"
    volume = 80
)") + extra + "}\n";
    }
};

class SoundTriggerSound : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder / "Data/Sound");
        // The tone is short because the tests wait for it in real time: at 0.15 s, a few replays
        // still fit well inside the ten-second limit.
        ASSERT_TRUE(TestSounds::WriteTone(folder / "Data/Sound/Bubbles.ogg",
                                          {.seconds = 0.15, .rate = 11025, .format = TestSounds::Format::Ogg}));
        // Without an output only the tests of this fixture are skipped. The plain SoundTrigger
        // tests count messages or read states, so they run anyway.
        if (!scene.harness.fake.sounds.Init(44100, 16))
            GTEST_SKIP() << "no OpenAL output in this process";
    }

    // The sound's channel: a new one at every play.
    int32_t Channel()
    {
        // Looking the sound up also makes it the manager's current sound, which later reads of
        // CurrentSound() rely on. The result is -1 when no sound has that name.
        SoundManager& sounds = scene.harness.fake.sounds;
        return sounds.SelectSoundByName("Data\\Sound\\Bubbles.ogg") ? sounds.CurrentSound()->Channel() : -1;
    }
    // Frames, in real time, until the sound has been played `plays` more times; false
    // when `timeout` passed first.
    bool RunUntilPlayed(int plays, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        int seen = 0;
        // Counting starts from the channel at the call, so a play made earlier is not counted.
        int32_t channel = Channel();
        return WaitUntil([&] {
            scene.harness.Frame();
            // A changed channel marks a new play even when the replay follows so closely that no
            // frame finds the sound silent. Two plays between two looks would count as one.
            if (Channel() != channel) {
                channel = Channel();
                ++seen;
            }
            return seen >= plays;
        }, timeout, std::chrono::milliseconds(5));
    }

    // Declared before the scene, so the folder is made first and removed last.
    InstallationFolder folder;
    TriggerScene scene;
};

}  // namespace

TEST(SoundTrigger, FiresOnEntryOnlyWhileActiveArmedAndUnpaused)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(SoundTriggerRecord::With("    repeat = 1\n    rearm_delay = 500\n")));
    // The counts are running totals. With a re-arm delay of 500 ms, the hero has been inside for
    // 400 ms after the third row, still one firing, and for 600 ms after the fourth, which makes
    // two. `pause` is a press of the key, not a state: the first such row pauses and the second
    // resumes.
    const TriggerScene::Step steps[] = {
        {"outside", TriggerScene::kOut, 200, 0, "", false, 0},
        {"enter: plays", TriggerScene::kIn, 100, 0, "", false, 1},
        {"stay, within the re-arm delay", TriggerScene::kIn, 300, 0, "", false, 1},
        {"stay past it: plays again", TriggerScene::kIn, 200, 0, "", false, 2},
        {"leave", TriggerScene::kOut, 1000, 0, "", false, 2},
        {"re-enter: plays", TriggerScene::kIn, 100, 0, "", false, 3},
        {"leave again", TriggerScene::kOut, 600, 0, "", false, 3},
        {"disabled by its name (60376)", TriggerScene::kOut, 100, 60376, "Bubbles", false, 3},
        {"disabled: entering does nothing", TriggerScene::kIn, 1000, 0, "", false, 3},
        {"enabled by its name (60375): plays", TriggerScene::kIn, 100, 60375, "Bubbles", false, 4},
        {"leave once more", TriggerScene::kOut, 600, 0, "", false, 4},
        {"paused: entering does nothing", TriggerScene::kIn, 1000, 0, "", true, 4},
        {"resumed inside: plays", TriggerScene::kIn, 100, 0, "", true, 5},
    };
    scene.RunTable(steps, [&] { return scene.Received(); });
}

// 60375 naming another sound trigger is not this one's: the router takes it there.
TEST(SoundTrigger, EnableNamingAnotherSoundTriggerReachesThatOne)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(SoundTriggerRecord::With("") + R"(record SoundTrigger {
    name = "Drips"
    kind = 1
    state = 15071
    z = 30
}
)"));
    // Bubbles starts active and Drips does not, so only Drips has a state to change. The last
    // check shows that Bubbles kept its own.
    SoundTrigger& bubbles = *scene.Find<SoundTrigger>("Bubbles");
    const SoundTrigger& drips = *scene.Find<SoundTrigger>("Drips");
    bubbles.PostMessageAt(60375, 0.0f, "Drips");  // as a script would post it on the first
    scene.harness.Frames(3);
    EXPECT_EQ(drips.State(), SoundTrigger::kActiveState);
    EXPECT_EQ(bubbles.State(), SoundTrigger::kActiveState);
}

TEST_F(SoundTriggerSound, ALoopingSoundPlaysAgainEachTimeItEndsUntilTheTriggerIsDisabled)
{
    ASSERT_TRUE(scene.Load(SoundTriggerRecord::With("    loop = 1\n")));
    const SoundTrigger& bubbles = *scene.Find<SoundTrigger>("Bubbles");
    // An id of 0 means the trigger has no sound, and nothing below could then be heard.
    ASSERT_GT(bubbles.SoundId(), 0);
    scene.PlaceHero(TriggerScene::kIn);
    ASSERT_TRUE(RunUntilPlayed(1));
    EXPECT_TRUE(bubbles.IsPlaying());
    // The current sound is Bubbles because RunUntilPlayed has just selected it through Channel().
    EXPECT_EQ(scene.harness.fake.sounds.CurrentSound()->Volume(), 80.0f);
    scene.PlaceHero(TriggerScene::kOut);
    // Two more plays are asked for after the hero has left, so the replays must come from the
    // sound ending and not from a new entry.
    EXPECT_TRUE(RunUntilPlayed(2)) << "played again as it ended, the hero gone or not";

    scene.harness.Post(60376, "Bubbles");
    ASSERT_TRUE(scene.harness.RunUntil([&] { return !bubbles.IsPlaying(); }, 200));
    // Asks the sound manager as well, since the trigger's own flag could clear while the sound
    // still ran.
    EXPECT_FALSE(scene.harness.fake.sounds.IsSoundPlaying(bubbles.SoundId())) << "stopped";
    // Here running into the timeout is the pass: 600 ms leaves room for several replays of a 150
    // ms sound.
    EXPECT_FALSE(RunUntilPlayed(1, std::chrono::milliseconds(600))) << "four times its length, and not played again";
}

TEST_F(SoundTriggerSound, WithNoReplayOrWithoutLoopingItPlaysOnce)
{
    for (const char* extra : {"    loop = 1\n    no_replay = 1\n", ""}) {
        SCOPED_TRACE(extra);
        // Each pass gets a scene of its own, so a trigger that has already fired cannot affect the
        // next case. The fixture has skipped the test if there is no output, so Init is asserted
        // here.
        TriggerScene once;
        ASSERT_TRUE(once.harness.fake.sounds.Init(44100, 16));
        ASSERT_TRUE(once.Load(SoundTriggerRecord::With(extra)));
        const SoundTrigger& bubbles = *once.Find<SoundTrigger>("Bubbles");
        once.PlaceHero(TriggerScene::kIn);
        once.harness.Frame();
        ASSERT_TRUE(bubbles.IsPlaying());
        // The frames must go on during the wait, because the sound ends in real time and the
        // trigger is read after each frame.
        EXPECT_TRUE(WaitUntil([&] {
            once.harness.Frame();
            return !bubbles.IsPlaying();
        }, std::chrono::seconds(10), std::chrono::milliseconds(5))) << "it ends with its sound";
    }
}

TEST(SoundTrigger, WithoutASoundFileItMakesNoSoundAndStillFires)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record SoundTrigger {
    name = "Silent"
    kind = 2
    state = 15072
    message_flag = 1
    message_target = "Target"
    message_id = 11005
}
)"));
    // Counted after the load, so a sound added by the firing itself would show as a difference.
    const size_t sounds = scene.harness.fake.sounds.SoundCount();
    const SoundTrigger& silent = *scene.Find<SoundTrigger>("Silent");
    EXPECT_EQ(silent.SoundId(), 0);
    scene.PlaceHero({1.0f, 0.0f, 1.0f});
    scene.harness.Frames(3);
    EXPECT_EQ(scene.Received(), 1);
    EXPECT_EQ(scene.harness.fake.sounds.SoundCount(), sounds);
}

// The timer kind plays once its period has run, wherever the hero is, and posts no
// message.
TEST(SoundTrigger, ATimerPlaysAfterItsPeriodWithoutAMessage)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record SoundTrigger {
    name = "Gong"
    kind = 3
    state = 15072
    timer_period = 1500
    message_flag = 1
    message_target = "Target"
    message_id = 11005
    sound_file = "Data\\Sound\\Gong.ogg"
    loop = 1
}
)"));
    const SoundTrigger& gong = *scene.Find<SoundTrigger>("Gong");
    const Vector3 anywhere(40.0f, 0.0f, 40.0f);
    // 1400 ms falls short of the 1500 ms period, and the second row brings the total to 1600 ms.
    // The observation is 1 or 0 for playing now, not a running count, so it drops back once the
    // trigger is disabled.
    const TriggerScene::Step steps[] = {
        {"before the period", anywhere, 1400, 0, "", false, 0},
        {"after it: playing", anywhere, 200, 0, "", false, 1},
        {"disabled: stopped", anywhere, 100, 60376, "Gong", false, 0},
    };
    scene.RunTable(steps, [&] { return gong.IsPlaying() ? 1 : 0; });
    EXPECT_EQ(scene.Received(), 0);
}
