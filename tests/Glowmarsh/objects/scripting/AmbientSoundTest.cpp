// The level's ambient sound on the real sound manager over the process's OpenAL output
// (test.sh: the null output), its samples written into a fresh installation folder and
// its timers on a manual clock. A play is seen as a new mixer channel on a sample.
#include "Glowmarsh/objects/scripting/AmbientSound.h"

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MessageIds.h"
#include "support/InstallationFolder.h"
#include "support/ManualClock.h"
#include "support/TestSounds.h"
#include "torvStatic/Sound/Sample2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// A sample's look-up name and its path. The load test compares the path exactly as written here,
// backslashes included, and SetUp turns them into slashes only for writing the files.
struct TableRow {
    const char* name;
    const char* file;
};

// The samples as the level expects them, in creation order.
constexpr TableRow kTable[] = {
    {"AmbientWail1", "Data\\Sound\\Ambient\\Wail1.ogg"},
    {"AmbientWail2", "Data\\Sound\\Ambient\\Wail2.ogg"},
    {"AmbientWail3", "Data\\Sound\\Ambient\\Wail3.ogg"},
    {"AmbientWail4", "Data\\Sound\\Ambient\\Wail4.ogg"},
    {"AmbientWail5", "Data\\Sound\\Ambient\\Wail5.ogg"},
    {"AmbientWail6", "Data\\Sound\\Ambient\\Wail6.ogg"},
    {"AmbientWail7", "Data\\Sound\\Ambient\\Wail7.ogg"},
    {"AmbientWail8", "Data\\Sound\\Ambient\\Wail8.ogg"},
    {"AmbientWail9", "Data\\Sound\\Ambient\\Wail9.ogg"},
    {"AmbientBatCalls", "Data\\Sound\\Ambient\\Ambient_bat_calls.ogg"},
    {"AmbientBatFlaps", "Data\\Sound\\Ambient\\Ambient_Bat_Flaps.ogg"},
    {"AmbientCaveBreathing", "Data\\Sound\\Ambient\\Ambient_Cave_Breathing.ogg"},
    {"AmbientCaveChains", "Data\\Sound\\Ambient\\Ambient_Chains.ogg"},
    {"AmbientCaveGrowl", "Data\\Sound\\Ambient\\Ambient_Growl.ogg"},
    {"AmbientCaveRumble1", "Data\\Sound\\Ambient\\Ambient_Rumble.ogg"},
    {"AmbientCaveRumble2", "Data\\Sound\\Ambient\\Ambient_Rumble_02.ogg"},
    {"AmbientCaveStrange", "Data\\Sound\\Ambient\\Ambient_Strange.ogg"},
    {"AmbientCaveWindHowl", "Data\\Sound\\Ambient\\Ambient_Wind_Howl.ogg"},
    {"AmbientCaveDrip", "Data\\Sound\\Ambient\\CaveDripAmbience.ogg"},
    {"AmbientAcidHiss", "Data\\Sound\\Ambient\\Acid_Bubble_Hiss.ogg"},
    {"AmbientLavaBoil", "Data\\Sound\\Ambient\\lavaboil.ogg"},
};
// The table's length, 21. Sample numbers in this fixture are positions in kTable, so inserting a
// row shifts the ranges in kTimers as well.
constexpr size_t kSamples = std::size(kTable);

// Which samples each timer plays and how long it waits after each one.
struct TimerRow {
    const char* what;
    // The samples of a timer are the half-open range from first to first + count: first 9 with
    // count 9 means samples 9 to 17.
    size_t first;
    size_t count;
    uint32_t minGapMs;  // the gap is longer than this
    uint32_t maxGapMs;  // ... and at most this plus one frame
};
// The four ranges follow one another without gaps and cover samples 0 to 20. The row order matters
// too: row t goes with the t-th delay drawn in FirstDelays.
constexpr TimerRow kTimers[] = {
    {"wails", 0, 9, 10000, 54999},
    {"cave sounds", 9, 9, 20000, 29999},
    {"drip", 18, 1, 35000, 44999},
    {"hiss and boil", 19, 2, 25000, 34999},
};

// Finds the timer by range, so sample 18 gives 2, the drip.
size_t TimerOf(size_t sample)
{
    for (size_t t = 0; t < std::size(kTimers); ++t)
        if (sample >= kTimers[t].first && sample < kTimers[t].first + kTimers[t].count)
            return t;
    // One past the last row, which equals no timer's index, so PlaysOf would leave such a play
    // out.
    return std::size(kTimers);
}

// One play as CollectPlays noticed it. Both volumes are read at that moment, so a test can check
// that the sample's volume reached its mixer channel.
struct Play {
    uint32_t atMs;  // since the first frame
    size_t sample;
    float volume;
    int mixerVolume;
};

// The four first delays a seed gives: drawn at the first update, timer 1 to 4.
std::array<int32_t, 4> FirstDelays(unsigned seed)
{
    // Start seeds rand() again with the same number, so the draws made here do not shift the ones
    // the ambient sound makes.
    std::srand(seed);
    std::array<int32_t, 4> delays{};
    for (int32_t& delay : delays)
        delay = std::rand() % 15000;
    return delays;
}

// Start makes the object, Frame and RunMs move the clock and update it, and CollectPlays turns
// channel changes into entries of plays, which the tests then read. Start has to come first,
// because it finds the samples that each later pass looks at.
class AmbientSoundTest : public testing::Test {
protected:
    // The clock's step, and so the resolution of every measured time: a play can come up to one
    // frame after its timer is due.
    static constexpr uint32_t kFrameMs = 10;

    void SetUp() override
    {
        for (const TableRow& row : kTable) {
            std::string file = row.file;
            // A backslash separates folders only on Windows; elsewhere parent_path() would not
            // find the folder in the name.
            std::replace(file.begin(), file.end(), '\\', '/');
            std::filesystem::create_directories((m_install / file).parent_path());
            // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
            // sample missing.
            ASSERT_TRUE(TestSounds::WriteTone(m_install / file,
                {.seconds = 1.5, .rate = 11025, .format = TestSounds::Format::Ogg}));
        }
        // Skipping in SetUp also skips the body, so a machine without sound output reports a
        // skipped test and not a failed one.
        if (!m_fake.sounds.Init(44100, 64))
            GTEST_SKIP() << "no OpenAL output in this process";
    }

    // A new ambient sound, as the game flow makes it at level start, on a seeded rand().
    AmbientSound* Start(unsigned seed)
    {
        // Tests call Start once per seed or case. The earlier object and its samples must go
        // first, or names and sound counts would mix.
        m_manager.RemoveAll(m_fake.Services());
        // Seeded after the old object is gone and before the new one is made, so the new one draws
        // from the beginning of the sequence.
        std::srand(seed);
        AmbientSound* ambient = AmbientSound::AddTo(m_manager, m_fake.Services());
        // 0 stands for no play seen yet. The list of plays is not emptied here, so tests that
        // start more than once clear it themselves.
        m_channels.fill(0);
        m_frames = 0;
        // Each sample is found by its name once: a look-up walks every sound by name,
        // and 21 of them in every pass were most of a long run's time.
        m_samples.fill(nullptr);
        // A name that is not found leaves a null entry, which CollectPlays reports with the
        // sample's name.
        for (size_t i = 0; i < kSamples; ++i)
            if (m_fake.sounds.SelectSoundByName(kTable[i].name))
                m_samples[i] = m_fake.sounds.CurrentSound();
        // Counts all sounds, also those a test made beforehand, such as "Music".
        m_soundCount = m_fake.sounds.SoundCount();
        return ambient;
    }

    // One level frame: the clock moves on, then the plain and the blended pass, with
    // the Pause action down during the passes asked for.
    void Frame(bool pauseInPlain = false, bool pauseInBlended = false)
    {
        // The first frame runs at 0 ms and only later ones move the clock, so after three frames
        // it stands at 20 ms. Both passes of a frame see the same time.
        if (m_frames++ > 0)
            m_fake.AdvanceMs(kFrameMs);
        Pass(pauseInPlain);
        Pass(pauseInBlended);
    }
    void Pass(bool pauseDown)
    {
        // The key is down for this one update and up again afterwards, so each pass gets exactly
        // the state asked for.
        m_fake.input.SetKeyState(InputDevice::kActionPause, pauseDown ? 1 : 0);
        m_manager.UpdateAll(m_fake.Services(), FakeServices::UnusedFrustum());
        m_fake.input.SetKeyState(InputDevice::kActionPause, 0);
        CollectPlays();
    }
    // Frames until `ms` of the clock have passed.
    void RunMs(uint32_t ms)
    {
        // A remainder below one frame is dropped. Right after Start the first frame takes no time,
        // so RunMs(15100) makes 1510 frames and ends at 15090 ms.
        for (uint32_t i = 0; i < ms / kFrameMs; ++i)
            Frame();
    }
    // Derived from the frame count, so it starts again from 0 with each Start, whatever the fake
    // clock shows.
    uint32_t NowMs() const { return m_frames == 0 ? 0 : (m_frames - 1) * kFrameMs; }

    // Runs after every pass. A failed assertion leaves only this helper, and the test itself
    // carries on.
    void CollectPlays()
    {
        // The samples found at the start are all still there: none made, none released.
        ASSERT_EQ(m_fake.sounds.SoundCount(), m_soundCount);
        for (size_t i = 0; i < kSamples; ++i) {
            ASSERT_NE(m_samples[i], nullptr) << kTable[i].name;
            const SoundObject& sound = *m_samples[i];
            // The same channel as at the last pass means that no new play has begun.
            if (sound.Channel() == m_channels[i])
                continue;
            // Stored before the check below, so a play without a channel is reported once and not
            // at every later pass.
            m_channels[i] = sound.Channel();
            ASSERT_GT(sound.Channel(), 0) << "a play found no channel";
            plays.push_back({NowMs(), i, sound.Volume(), m_fake.sounds.Mixer().Volume(sound.Channel())});
        }
    }
    // Keeps the plays in time order. The argument must be an element of kTimers itself, not a
    // copy, because its index comes from its address.
    std::vector<Play> PlaysOf(const TimerRow& timer) const
    {
        std::vector<Play> of;
        std::copy_if(plays.begin(), plays.end(), std::back_inserter(of),
            [&](const Play& p) { return TimerOf(p.sample) == static_cast<size_t>(&timer - kTimers); });
        return of;
    }
    // When a timer with this delay first plays: at the first frame whose whole elapsed
    // milliseconds exceed it, `runningMs` of them already run before `sinceMs`.
    static uint32_t FirstFrameAfter(int32_t delayMs, uint32_t sinceMs, uint32_t runningMs = 0)
    {
        // A delay of 4003 ms from 0 gives 4003 / 10 + 1 = 401 frames, so 4010 ms; a delay of
        // exactly 4000 also gives 4010, since the time must exceed it. runningMs must not be
        // larger than the delay, or the unsigned subtraction wraps.
        const uint32_t left = static_cast<uint32_t>(delayMs) - runningMs;
        return sinceMs + (left / kFrameMs + 1) * kFrameMs;
    }

    InstallationFolder m_install;
    FakeServices m_fake;
    // Uses the clock inside m_fake, so it has to be declared after it. The manager comes later
    // still and is therefore destroyed before the services and the clock.
    ScopedTimerClock m_timerClock{m_fake.clock};
    GameObjectManager m_manager;
    std::array<int32_t, kSamples> m_channels{};
    std::array<const SoundObject*, kSamples> m_samples{};
    size_t m_soundCount = 0;
    uint32_t m_frames = 0;
    std::vector<Play> plays;
};

}  // namespace

// A foreign sound is made first, so the ids and the count must hold up next to sounds that the
// object does not own.
TEST_F(AmbientSoundTest, LevelStartAddsItAndLoadMakesTheTwentyOneSamplesInTableOrder)
{
    const int32_t before = m_fake.sounds.CreateNamedSound("Music", SoundManager::kStream);
    AmbientSound* ambient = Start(1);
    ASSERT_NE(ambient, nullptr);
    // Looked up in lower case although the name has capitals: the search ignores case.
    EXPECT_EQ(m_manager.FindObject("ambientsound"), ambient);
    EXPECT_EQ(ambient->GetName(), "AmbientSound");
    EXPECT_EQ(ambient->TypeId(), 920);
    EXPECT_EQ(ambient->Manager(), &m_manager);

    ASSERT_EQ(m_fake.sounds.SoundCount(), kSamples + 1);
    for (size_t i = 0; i < kSamples; ++i) {
        SCOPED_TRACE(kTable[i].name);
        // Ids count up in creation order, so the table order shows in them.
        ASSERT_TRUE(m_fake.sounds.SelectSound(before + 1 + static_cast<int32_t>(i)));
        const SoundObject* sound = m_fake.sounds.CurrentSound();
        EXPECT_EQ(sound->Name(), kTable[i].name);
        EXPECT_EQ(*m_fake.sounds.CurrentPath(), kTable[i].file);
        EXPECT_EQ(sound->Path(), kTable[i].file) << "loaded";
        EXPECT_NE(dynamic_cast<const Sample2D*>(sound), nullptr) << "a 2D sample";
        EXPECT_EQ(sound->GetPlayMode(), 1);
    }
}

TEST_F(AmbientSoundTest, EachTimerKeepsItsPaceAndNeverPlaysOneSampleTwiceInARow)
{
    std::set<float> volumes;
    for (unsigned seed : {1u, 42u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        plays.clear();
        Start(seed);
        RunMs(400000);
        for (const TimerRow& timer : kTimers) {
            SCOPED_TRACE(timer.what);
            const std::vector<Play> of = PlaysOf(timer);
            // The fewest plays the longest gap allows: for the wails 400000 / 55009 = 7, for the
            // cave sounds 400000 / 30009 = 13. It also makes front() below valid.
            ASSERT_GE(of.size(), 400000u / (timer.maxGapMs + kFrameMs));
            EXPECT_LE(of.front().atMs, 15000u) << "the first comes within 15 s";
            for (size_t i = 1; i < of.size(); ++i) {
                const uint32_t gap = of[i].atMs - of[i - 1].atMs;
                EXPECT_GT(gap, timer.minGapMs);
                EXPECT_LE(gap, timer.maxGapMs + kFrameMs);
                // The drip has a single sample and cannot help repeating it.
                if (timer.count > 1) {
                    EXPECT_NE(of[i].sample, of[i - 1].sample) << "at " << of[i].atMs << " ms";
                }
            }
        }
        for (const Play& play : plays) {
            EXPECT_GE(play.volume, 10.0f);
            EXPECT_LE(play.volume, 49.0f);
            // Going through int drops any fraction, so equality means a whole number. With the
            // bounds above that leaves 40 possible volumes.
            EXPECT_EQ(play.volume, static_cast<float>(static_cast<int>(play.volume)));
            EXPECT_EQ(play.mixerVolume, SoundObject::ToMixerVolume(play.volume)) << "reached the channel";
            volumes.insert(play.volume);
        }
    }
    EXPECT_GT(volumes.size(), 15u) << "volumes are drawn, not fixed";
}

TEST_F(AmbientSoundTest, FirstSamplesComeAfterTheDelaysDrawnAtTheFirstUpdate)
{
    for (unsigned seed : {7u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::array<int32_t, 4> delays = FirstDelays(seed);
        plays.clear();
        Start(seed);
        // The longest delay, 14999 ms, plays at 15000, and this run reaches 15090.
        RunMs(15100);
        for (size_t t = 0; t < std::size(kTimers); ++t) {
            SCOPED_TRACE(kTimers[t].what);
            const std::vector<Play> of = PlaysOf(kTimers[t]);
            ASSERT_FALSE(of.empty());
            EXPECT_EQ(of.front().atMs, FirstFrameAfter(delays[t], 0));
        }
    }
}

TEST_F(AmbientSoundTest, PauseHoldsEveryTimerAndResumeGoesOnWhereItStopped)
{
    const std::array<int32_t, 4> delays = FirstDelays(5);
    const int32_t earliest = *std::min_element(delays.begin(), delays.end());
    ASSERT_GT(earliest, 200) << "pick a seed whose first sample is not at once";
    Start(5);
    // Half of the shortest delay, so no timer has played yet and each still has time left when the
    // pause comes.
    RunMs(static_cast<uint32_t>(earliest / 2));
    Frame(true, true);
    const uint32_t pausedAt = NowMs();
    // Eight times the longest first delay: a timer that kept running would have played by now.
    RunMs(120000);
    EXPECT_TRUE(plays.empty()) << "no timer fires while paused";

    Frame(true, true);
    const uint32_t resumedAt = NowMs();
    RunMs(15100);
    for (size_t t = 0; t < std::size(kTimers); ++t) {
        SCOPED_TRACE(kTimers[t].what);
        const std::vector<Play> of = PlaysOf(kTimers[t]);
        ASSERT_FALSE(of.empty());
        // Only the rest of the delay runs after resuming. With a delay of 9000, paused at 1500 and
        // resumed at 121510, the 7500 ms left give 751 frames and a play at 129020.
        EXPECT_EQ(of.front().atMs, FirstFrameAfter(delays[t], resumedAt, pausedAt));
    }
}

// The action toggles the pause. If both passes read it, a key held through the frame would pause
// and resume at once; the first and third cases together rule that out.
TEST_F(AmbientSoundTest, UpdateReadsThePauseOnlyOnTheFramesLogicPass)
{
    struct Case {
        const char* what;
        bool plain, blended;
        bool paused;
    };
    const Case cases[] = {
        {"held through the frame", true, true, true},
        {"down in the plain pass only", true, false, true},
        {"down in the blended pass only", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(3);
        // An unpaused frame first, so the delays are already drawn when the pause comes.
        Frame();
        Frame(c.plain, c.blended);
        plays.clear();
        // Twice the longest first delay, so an empty list can only mean paused timers.
        RunMs(30000);
        EXPECT_EQ(plays.empty(), c.paused);
    }
}

TEST_F(AmbientSoundTest, UnloadStopsAndReleasesItsOwnSoundsOnly)
{
    const int32_t music = m_fake.sounds.CreateNamedSound("Music", SoundManager::kStream);
    Start(11);
    // The bound ends the loop if nothing ever plays; first delays are below 15000 ms.
    while (plays.empty() && NowMs() < 16000)
        Frame();
    ASSERT_FALSE(plays.empty());
    // Taken before the removal, after which the pointers in m_samples must not be used and no
    // further frame may run without a new Start.
    const int32_t channel = m_channels[plays.front().sample];
    ASSERT_TRUE(m_fake.sounds.Mixer().IsPlaying(channel));

    m_manager.RemoveAll(m_fake.Services());
    EXPECT_FALSE(m_fake.sounds.Mixer().IsPlaying(channel));
    EXPECT_EQ(m_fake.sounds.SoundCount(), 1u);
    EXPECT_TRUE(m_fake.sounds.SelectSound(music));
    for (const TableRow& row : kTable)
        EXPECT_FALSE(m_fake.sounds.SelectSoundByName(row.name)) << row.name;
}

TEST_F(AmbientSoundTest, ConsumesResetAndBroadcastAndForwardsEveryOtherId)
{
    struct Case {
        int32_t id;
        bool forwarded;
    };
    const Case cases[] = {
        {MessageIds::kReset, false},
        {MessageIds::kBroadcast, false},
        {MessageIds::kHero + 1, true},
        {MessageIds::kMessageTrigger, true},
        {920, true},
    };
    AmbientSound* ambient = Start(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Empties the manager's queue, so the count below comes from this case alone.
        m_manager.ClearMessages();
        ASSERT_TRUE(ambient->PostMessageAt(c.id, 0.0f, "SuperWumpet"));
        ambient->ProcessMessages(m_fake.gameClock);
        EXPECT_EQ(ambient->Queue().Count(), 0u) << "consumed or handed on";
        ASSERT_EQ(m_manager.Queue().Count(), c.forwarded ? 1u : 0u);
        if (c.forwarded) {
            // The only message in the manager's queue is expected in its last slot.
            EXPECT_EQ(m_manager.Queue().Slot(GameObjectManager::kQueueSlots - 1).id, c.id);
        }
    }
    EXPECT_EQ(m_fake.sounds.SoundCount(), kSamples) << "no effect on the sounds";

    // Without a manager a foreign id has nowhere to go and stays queued.
    AmbientSound loose;
    ASSERT_TRUE(loose.PostMessageAt(MessageIds::kHero, 0.0f, "SuperWumpet"));
    loose.ProcessMessages(m_fake.gameClock);
    EXPECT_EQ(loose.Queue().Count(), 1u);
}
