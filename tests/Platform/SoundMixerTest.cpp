#include "Platform/ModuleSong.h"
#include "Platform/SoundClip.h"
#include "Platform/SoundFileStream.h"
#include "Platform/SoundMixer.h"

#include "support/TempFolder.h"
#include "support/TestSounds.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include <unistd.h>
#include <vector>

// These run on whatever output the process has (test.sh: OpenAL's null output, which
// mixes in real time and throws the sound away), so channels start, play and end as
// they would on a sound card.
namespace {

class SoundMixerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Long enough to outlast a slow, busy machine.
        ASSERT_TRUE(TestSounds::WriteTone(m_folder / "long.wav", {.seconds = 10.0, .rate = 8000}));
        if (!m_mixer.Open(44100, 64))
            GTEST_SKIP() << "no OpenAL output in this process";
    }
    std::string Path(const char* name) const { return (m_folder / name).string(); }

    TempFolder m_folder;
    SoundMixer m_mixer;
};

}  // namespace

TEST_F(SoundMixerTest, AStaleHandleNeverReachesTheNewerSound)
{
    SoundClip clip(m_mixer);
    ASSERT_TRUE(clip.Load(Path("long.wav"), false));
    std::vector<int> handles;
    for (int i = 0; i < m_mixer.EffectChannels(); ++i)
        handles.push_back(m_mixer.PlayClip(clip));
    const int newer = m_mixer.PlayClip(clip);  // every channel busy: takes the oldest
    ASSERT_NE(newer, SoundMixer::kNoChannel);
    const int stale = handles.front();

    EXPECT_FALSE(m_mixer.IsPlaying(stale));
    EXPECT_FALSE(m_mixer.SetVolume(stale, 10));
    EXPECT_FALSE(m_mixer.SetPaused(stale, true));
    EXPECT_FALSE(m_mixer.Stop(stale));
    EXPECT_TRUE(m_mixer.IsPlaying(newer));
    EXPECT_EQ(m_mixer.Volume(newer), SoundMixer::kMaxVolume);
    for (size_t i = 1; i < handles.size(); ++i)
        EXPECT_TRUE(m_mixer.IsPlaying(handles[i])) << "channel " << i;
}

TEST_F(SoundMixerTest, AFullPoolGivesUpItsLowestPriorityAndNeverAHigherOne)
{
    SoundClip clip(m_mixer);
    ASSERT_TRUE(clip.Load(Path("long.wav"), false));
    std::vector<int> handles;
    for (int i = 0; i < m_mixer.EffectChannels(); ++i) {
        handles.push_back(m_mixer.PlayClip(clip));
        ASSERT_TRUE(m_mixer.SetPriority(handles.back(), 200));
    }
    ASSERT_TRUE(m_mixer.SetPriority(handles[10], 20));
    const int taken = m_mixer.PlayClip(clip);
    EXPECT_NE(taken, SoundMixer::kNoChannel);
    EXPECT_FALSE(m_mixer.IsPlaying(handles[10]));
    EXPECT_TRUE(m_mixer.IsPlaying(handles[0]));

    ASSERT_TRUE(m_mixer.SetPriority(taken, 200));
    EXPECT_EQ(m_mixer.PlayClip(clip), SoundMixer::kNoChannel);  // all above a new sound's priority
    for (size_t i = 0; i < handles.size(); ++i)
        EXPECT_EQ(m_mixer.IsPlaying(handles[i]), i != 10) << "channel " << i;
}

TEST_F(SoundMixerTest, AFinishedOrStoppedChannelIsFreeForTheNextSound)
{
    ASSERT_TRUE(TestSounds::WriteTone(m_folder / "blip.wav", {.seconds = 0.02}));
    SoundClip blip(m_mixer);
    SoundClip clip(m_mixer);
    ASSERT_TRUE(blip.Load(Path("blip.wav"), false));
    ASSERT_TRUE(clip.Load(Path("long.wav"), false));
    const int first = m_mixer.PlayClip(blip);
    for (int i = 1; i < m_mixer.EffectChannels(); ++i)
        m_mixer.SetPriority(m_mixer.PlayClip(clip), 255);
    ASSERT_TRUE(WaitUntil([&] { return !m_mixer.IsPlaying(first); }, std::chrono::seconds(5)));
    const int next = m_mixer.PlayClip(clip);  // the blip's channel, free again
    ASSERT_NE(next, SoundMixer::kNoChannel);
    m_mixer.SetPriority(next, 255);
    EXPECT_EQ(m_mixer.PlayClip(clip), SoundMixer::kNoChannel);
    EXPECT_TRUE(m_mixer.Stop(next));
    EXPECT_NE(m_mixer.PlayClip(clip), SoundMixer::kNoChannel);
}

TEST_F(SoundMixerTest, FreeingAClipStopsEveryChannelPlayingIt)
{
    SoundClip clip(m_mixer);
    ASSERT_TRUE(clip.Load(Path("long.wav"), false));
    const int a = m_mixer.PlayClip(clip);
    const int b = m_mixer.PlayClip(clip);
    ASSERT_TRUE(m_mixer.IsPlaying(a) && m_mixer.IsPlaying(b));
    clip.Free();
    EXPECT_FALSE(m_mixer.IsPlaying(a));
    EXPECT_FALSE(m_mixer.IsPlaying(b));
    EXPECT_EQ(m_mixer.PlayClip(clip), SoundMixer::kNoChannel);
}

TEST_F(SoundMixerTest, PausedChannelsHoldTheirSoundUntilStopped)
{
    SoundClip clip(m_mixer);
    ASSERT_TRUE(clip.Load(Path("long.wav"), false));
    const int channel = m_mixer.PlayClip(clip);
    ASSERT_TRUE(m_mixer.SetPaused(channel, true));
    EXPECT_TRUE(m_mixer.IsPlaying(channel));
    ASSERT_TRUE(m_mixer.SetLoopMode(channel, LoopMode::BackAndForth));  // swaps the buffer while paused
    EXPECT_TRUE(m_mixer.IsPlaying(channel));
    ASSERT_TRUE(m_mixer.SetPaused(channel, false));
    EXPECT_TRUE(m_mixer.IsPlaying(channel));
    ASSERT_TRUE(m_mixer.Stop(channel));
    EXPECT_FALSE(m_mixer.IsPlaying(channel));
}

TEST_F(SoundMixerTest, AStreamPlaysOnOneChannelAtATimeAndEndsFreeingIt)
{
    ASSERT_TRUE(TestSounds::WriteTone(m_folder / "short.ogg", {.seconds = 0.1, .format = TestSounds::Format::Ogg}));
    SoundFileStream stream(m_mixer);
    ASSERT_TRUE(stream.Open(Path("short.ogg")));
    const int first = m_mixer.PlayStream(stream);
    ASSERT_NE(first, SoundMixer::kNoChannel);
    const int second = m_mixer.PlayStream(stream);  // starts it over elsewhere
    EXPECT_FALSE(m_mixer.IsPlaying(first));
    EXPECT_TRUE(m_mixer.IsPlaying(second));
    const auto playedOut = [&] {
        m_mixer.Update();  // as the game's frame does: the ended stream gives its channel back
        return !m_mixer.IsPlaying(second);
    };
    EXPECT_TRUE(WaitUntil(playedOut, std::chrono::seconds(5), std::chrono::milliseconds(10)));
    EXPECT_FALSE(stream.HoldsDecoder());  // nothing plays it: its decoder has gone

    // A loop stopped through its channel lets its decoder go too, and plays again after.
    stream.SetLoopMode(LoopMode::Normal);
    const int looping = m_mixer.PlayStream(stream);
    ASSERT_NE(looping, SoundMixer::kNoChannel);
    EXPECT_TRUE(stream.HoldsDecoder());
    ASSERT_TRUE(m_mixer.Stop(looping));
    EXPECT_FALSE(stream.HoldsDecoder());
    const int again = m_mixer.PlayStream(stream);
    EXPECT_TRUE(m_mixer.IsPlaying(again));
    EXPECT_TRUE(stream.HoldsDecoder());

    stream.Close();
    EXPECT_FALSE(stream.HoldsDecoder());
    EXPECT_FALSE(m_mixer.IsPlaying(again));
    EXPECT_EQ(m_mixer.PlayStream(stream), SoundMixer::kNoChannel);
}

TEST_F(SoundMixerTest, DegenerateListenerAndNonFiniteValuesAreIgnored)
{
    SoundClip clip(m_mixer);
    ASSERT_TRUE(clip.Load(Path("long.wav"), true));
    const int channel = m_mixer.PlayClip(clip);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    m_mixer.SetListener({}, {}, {}, {});                     // zero front and top
    m_mixer.SetListener({}, {}, {0, 1, 0}, {0, 2, 0});       // parallel
    m_mixer.SetListener({nan, 0, 0}, {}, {0, 0, 1}, {0, 1, 0});
    EXPECT_FALSE(m_mixer.Set3DAttributes(channel, {nan, 0, 0}, {}));
    EXPECT_TRUE(m_mixer.Set3DAttributes(channel, {1, 0, 0}, {}));
    m_mixer.SetDistanceFactor(0.0f);
    m_mixer.SetDopplerFactor(-1.0f);
    m_mixer.SetRolloffFactor(nan);
    EXPECT_TRUE(m_mixer.IsPlaying(channel));
}

TEST(SoundMixer, WithoutADeviceEverythingLoadsAndNothingPlays)
{
    // The output is chosen at the process's first device; CTest gives this case a process of its own.
    setenv("ALSOFT_DRIVERS", "no-such-output", 1);
    TempFolder folder;
    ASSERT_TRUE(TestSounds::WriteTone(folder / "tone.wav", {}));
    folder.Write("song.mod", TestSounds::TinyModule(4));
    SoundMixer mixer;
    if (mixer.Open(44100, 64))
        GTEST_SKIP() << "this process already has an OpenAL output";
    EXPECT_FALSE(mixer.IsOpen());

    SoundClip clip(mixer);
    SoundFileStream stream(mixer);
    ModuleSong song(mixer);
    ASSERT_TRUE(clip.Load((folder / "tone.wav").string(), true));
    ASSERT_TRUE(stream.Open((folder / "tone.wav").string()));
    ASSERT_TRUE(song.Load((folder / "song.mod").string()));
    EXPECT_EQ(mixer.PlayClip(clip), SoundMixer::kNoChannel);
    EXPECT_EQ(mixer.PlayStream(stream), SoundMixer::kNoChannel);
    EXPECT_FALSE(song.Play());
    EXPECT_FALSE(mixer.IsPlaying(SoundMixer::kNoChannel));
    EXPECT_FALSE(mixer.SetVolume(SoundMixer::kNoChannel, 100));
    mixer.SetListener({}, {}, {0, 0, 1}, {0, 1, 0});
    mixer.SetEffectsVolume(100);
    mixer.Update();
}

TEST_F(SoundMixerTest, AClipTheDeviceHoldsDecodesItsFileAgainForANewBufferOrNone)
{
    ASSERT_TRUE(TestSounds::WriteTone(m_folder / "gone.wav", {.seconds = 10.0, .rate = 8000}));
    SoundClip clip(m_mixer);
    SoundClip vanishing(m_mixer);
    ASSERT_TRUE(clip.Load(Path("long.wav"), false));
    ASSERT_TRUE(vanishing.Load(Path("gone.wav"), false));
    const size_t frames = clip.FrameCount();
    const unsigned forward = clip.Buffer(LoopMode::Off);
    ASSERT_NE(forward, 0u);

    // The back-and-forth buffer is made at its first use, from the file.
    const int channel = m_mixer.PlayClip(clip);
    ASSERT_TRUE(m_mixer.SetLoopMode(channel, LoopMode::BackAndForth));
    const unsigned both = clip.Buffer(LoopMode::BackAndForth);
    EXPECT_NE(both, 0u);
    EXPECT_NE(both, forward);
    EXPECT_TRUE(m_mixer.IsPlaying(channel));

    // Its file gone, a clip still plays what the device holds, and loops forwards.
    std::filesystem::remove(m_folder / "gone.wav");
    EXPECT_EQ(vanishing.Buffer(LoopMode::BackAndForth), vanishing.Buffer(LoopMode::Off));
    EXPECT_NE(vanishing.Buffer(LoopMode::Off), 0u);

    // A device opened since gets the sound again from the file.
    m_mixer.Close();
    ASSERT_TRUE(m_mixer.Open(44100, 64));
    EXPECT_NE(clip.Buffer(LoopMode::Off), 0u);
    EXPECT_EQ(clip.FrameCount(), frames);
    EXPECT_TRUE(m_mixer.IsPlaying(m_mixer.PlayClip(clip)));
    EXPECT_EQ(vanishing.Buffer(LoopMode::Off), 0u) << "nothing left to play on the new device";
    EXPECT_EQ(m_mixer.PlayClip(vanishing), SoundMixer::kNoChannel);
}

// Clips of one sound share the device's buffer, counted: a clip freed leaves the others
// playing it, and the buffer goes with the last one. Another sound, or the same file
// in another format (a stereo file kept in stereo and folded to mono for 3D), gets a
// buffer of its own.
TEST_F(SoundMixerTest, ClipsOfOneSoundShareTheDevicesBuffer)
{
    ASSERT_TRUE(TestSounds::WriteTone(m_folder / "higher.wav", {.seconds = 10.0, .hz = 880.0, .rate = 8000}));
    ASSERT_TRUE(TestSounds::WriteTone(m_folder / "stereo.wav", {.seconds = 10.0, .channels = 2, .rate = 8000}));
    SoundClip first(m_mixer), second(m_mixer), higher(m_mixer), stereo(m_mixer), folded(m_mixer);
    ASSERT_TRUE(first.Load(Path("long.wav"), false));
    ASSERT_TRUE(second.Load(Path("long.wav"), true));
    ASSERT_TRUE(higher.Load(Path("higher.wav"), false));
    ASSERT_TRUE(stereo.Load(Path("stereo.wav"), false));
    ASSERT_TRUE(folded.Load(Path("stereo.wav"), true));
    const unsigned shared = first.Buffer(LoopMode::Off);
    ASSERT_NE(shared, 0u);
    EXPECT_EQ(second.Buffer(LoopMode::Off), shared);
    EXPECT_NE(higher.Buffer(LoopMode::Off), shared);
    EXPECT_NE(stereo.Buffer(LoopMode::Off), folded.Buffer(LoopMode::Off));
    EXPECT_NE(stereo.Buffer(LoopMode::Off), 0u);
    EXPECT_NE(folded.Buffer(LoopMode::Off), 0u);

    const int playing = m_mixer.PlayClip(second);
    ASSERT_TRUE(m_mixer.IsPlaying(playing));
    first.Free();
    EXPECT_TRUE(m_mixer.IsPlaying(playing)) << "the other clip's channel plays on";
    EXPECT_EQ(second.Buffer(LoopMode::Off), shared);
    ASSERT_TRUE(m_mixer.Stop(playing));
    EXPECT_TRUE(m_mixer.IsPlaying(m_mixer.PlayClip(second))) << "the buffer outlives the clip that made it";

    second.Free();
    SoundClip again(m_mixer);
    ASSERT_TRUE(again.Load(Path("long.wav"), false));
    EXPECT_NE(again.Buffer(LoopMode::Off), 0u);
    EXPECT_TRUE(m_mixer.IsPlaying(m_mixer.PlayClip(again)));
}
