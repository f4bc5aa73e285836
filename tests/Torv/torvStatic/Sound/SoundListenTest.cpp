#include "torvStatic/Sound/Sample3D.h"
#include "torvStatic/Sound/SoundManager.h"

#include "Platform/SoundMixer.h"

#include "support/TempFolder.h"
#include "support/TestSounds.h"
#include "support/WaveCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// These tests listen: OpenAL writes what it mixes to a WAV file, which is read back and
// measured. The writer runs in real time, so every sound here is short, and every case
// is a test of its own so that CTest runs them side by side.
namespace {

constexpr float kQuiet = 0.01f;      // the tones below peak far above this
constexpr double kToneRms = 0.1768;  // a sine of amplitude 0.25
// A call takes effect where the mixer next starts mixing, up to one of its updates
// after the clock read beside the call.
constexpr double kCallJitter = 0.05;

// Where the recording stands now, in seconds; 0 when the device keeps no clock.
double MixedNow()
{
    return WaveCapture::MixedSeconds().value_or(0.0);
}

// Lets the mixer mix `seconds` of sound, refilling streams as the game's frame does.
// The seconds are the device's, which the recording follows (the test's own clock
// where the device keeps none); a mixer that never gets there is given up on.
template <typename Mixer>
void RunFor(Mixer& mixer, double seconds)
{
    const auto started = std::chrono::steady_clock::now();
    const auto mixedFrom = WaveCapture::MixedSeconds();
    const auto done = [&] {
        if (const auto mixed = WaveCapture::MixedSeconds(); mixed && mixedFrom)
            return *mixed - *mixedFrom >= seconds;
        return std::chrono::steady_clock::now() - started >= std::chrono::duration<double>(seconds);
    };
    const auto deadline = started + std::chrono::duration<double>(10 * seconds + 5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        mixer.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class SoundManagerListen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sounds.Init(44100, 64)) << "no wave output: OpenAL was set up earlier in this process";
    }
    std::string Write(const char* name, const TestSounds::Tone& tone)
    {
        EXPECT_TRUE(TestSounds::WriteTone(m_folder / name, tone));
        return (m_folder / name).string();
    }
    int32_t Loaded(int32_t type, const std::string& path, uint8_t mode = 1)
    {
        const int32_t id = m_sounds.CreateNamedSound("test", type);
        EXPECT_TRUE(m_sounds.LoadCurrent(path));
        m_sounds.SetCurrentPlayMode(mode);
        return id;
    }
    WaveCapture::Recording Listen()
    {
        m_sounds.ReleaseAll();
        m_sounds.Close();
        WaveCapture::Recording recording;
        EXPECT_TRUE(m_capture.Read(recording));
        return recording;
    }

    WaveCapture m_capture;  // before the device opens
    TempFolder m_folder;
    SoundManager m_sounds;
};

}  // namespace

TEST_F(SoundManagerListen, ASampleSoundsAsLongAndAsLoudAsItsFile)
{
    const int32_t id = Loaded(SoundManager::kSample2D, Write("tone.wav", {.seconds = 0.3}));
    m_sounds.PlaySound(id);
    m_sounds.SetCurrentVolume(100);
    RunFor(m_sounds, 0.45);
    const WaveCapture::Recording heard = Listen();

    const size_t onset = heard.Onset(kQuiet);
    ASSERT_LT(onset, heard.Frames()) << "nothing was heard";
    EXPECT_NEAR(heard.Seconds(heard.End(kQuiet) - onset), 0.3, 0.01);
    const size_t from = onset + heard.At(0.05);
    const size_t to = onset + heard.At(0.25);
    // Centred: the same on both sides, each carrying a good part of the tone.
    EXPECT_NEAR(heard.RmsLeft(from, to) / heard.RmsRight(from, to), 1.0, 0.05);
    EXPECT_GT(heard.RmsLeft(from, to), 0.4 * kToneRms);
    EXPECT_LT(heard.RmsLeft(from, to), 0.8 * kToneRms);
}

TEST_F(SoundManagerListen, HalfVolumeAndHalfMasterVolumeHalveTheSound)
{
    const int32_t id = Loaded(SoundManager::kSample2D, Write("tone.wav", {.seconds = 0.2}));
    m_sounds.PlaySound(id);
    m_sounds.SetCurrentVolume(100);
    RunFor(m_sounds, 0.3);
    m_sounds.PlaySound(id);
    m_sounds.SetCurrentVolume(50);
    RunFor(m_sounds, 0.3);
    m_sounds.SetMasterVolume(50);
    m_sounds.PlaySound(id);
    m_sounds.SetCurrentVolume(100);
    RunFor(m_sounds, 0.3);
    const WaveCapture::Recording heard = Listen();

    double level[3] = {};
    size_t from = 0;
    for (double& burst : level) {
        const size_t onset = heard.Onset(kQuiet, from);
        ASSERT_LT(onset, heard.Frames()) << "a burst is missing";
        burst = heard.Rms(onset + heard.At(0.03), onset + heard.At(0.17));
        from = onset + heard.At(0.22);
    }
    EXPECT_NEAR(level[1] / level[0], 0.5, 0.02);
    EXPECT_NEAR(level[2] / level[0], 0.5, 0.02);
}

TEST_F(SoundManagerListen, ALoopingStreamKeepsGoingUntilStopped)
{
    // 66 whole cycles, so the loop is seamless.
    const int32_t id =
        Loaded(SoundManager::kStream, Write("loop.ogg", {.seconds = 0.15, .format = TestSounds::Format::Ogg}), 2);
    m_sounds.PlaySound(id);
    const double playedAt = MixedNow();
    RunFor(m_sounds, 0.7);
    EXPECT_TRUE(m_sounds.IsSoundPlaying(id));
    m_sounds.StopSound(id);
    const double stoppedAt = MixedNow();
    RunFor(m_sounds, 0.1);
    const WaveCapture::Recording heard = Listen();

    const size_t onset = heard.Onset(kQuiet);
    ASSERT_LT(onset, heard.Frames()) << "nothing was heard";
    EXPECT_GT(heard.Seconds(heard.QuietFrom(onset, kQuiet, heard.At(0.01)) - onset), 0.6);
    EXPECT_GT(heard.Seconds(heard.End(kQuiet) - onset), 0.65);
    EXPECT_NEAR(heard.Seconds(heard.End(kQuiet) - onset), stoppedAt - playedAt, kCallJitter)
        << "it did not end with the stop";
}

TEST_F(SoundManagerListen, APauseLeavesAGapOfSilenceAndLosesNothing)
{
    const int32_t id = Loaded(SoundManager::kSample2D, Write("tone.wav", {.seconds = 0.6}));
    m_sounds.PlaySound(id);
    RunFor(m_sounds, 0.2);
    m_sounds.PauseSound(id);
    const double pausedAt = MixedNow();
    EXPECT_TRUE(m_sounds.IsSoundPlaying(id));
    RunFor(m_sounds, 0.25);
    m_sounds.ResumeSound(id);
    const double resumedAt = MixedNow();
    RunFor(m_sounds, 0.5);
    EXPECT_FALSE(m_sounds.IsSoundPlaying(id));
    const WaveCapture::Recording heard = Listen();

    const size_t onset = heard.Onset(kQuiet);
    ASSERT_LT(onset, heard.Frames()) << "nothing was heard";
    const size_t pause = heard.QuietFrom(onset, kQuiet, heard.At(0.01));
    const size_t resume = heard.Onset(kQuiet, pause);
    const size_t end = heard.End(kQuiet);
    ASSERT_LT(resume, heard.Frames()) << "it never went on";
    // The gap is as long as the pause, on the device's clock.
    EXPECT_GT(heard.Seconds(resume - pause), 0.2);
    EXPECT_NEAR(heard.Seconds(resume - pause), resumedAt - pausedAt, kCallJitter);
    EXPECT_NEAR(heard.Seconds((pause - onset) + (end - resume)), 0.6, 0.02);
    EXPECT_EQ(heard.QuietFrom(resume, kQuiet, heard.At(0.01)), end) << "a second gap";
}

TEST_F(SoundManagerListen, AModulePlaysOnceAndTheEffectsVolumeLeavesItAlone)
{
    m_folder.Write("song.mod", TestSounds::TinyModule(4));  // four rows: 0.48 s
    const int32_t id = Loaded(SoundManager::kMusic, (m_folder / "song.mod").string(), 1);
    m_sounds.SetMasterVolume(0);
    m_sounds.PlaySound(id);
    m_sounds.SetCurrentVolume(100);
    RunFor(m_sounds, 0.8);
    const WaveCapture::Recording heard = Listen();

    const size_t onset = heard.Onset(kQuiet);
    ASSERT_LT(onset, heard.Frames()) << "nothing was heard";
    EXPECT_NEAR(heard.Seconds(heard.End(kQuiet) - onset), 0.48, 0.05);
    EXPECT_GT(heard.Rms(onset, onset + heard.At(0.4)), 0.02);
}

// A 3D sound two units to the listener's right in the game's coordinates (x right, z
// towards the viewer), heard as the listener stands and faces.
namespace {

struct Stance {
    const char* what;
    Vector3 position;
    Vector3 front;
    double rightOverLeft;  // louder on the right above 1
};

void PrintTo(const Stance& stance, std::ostream* out) { *out << stance.what; }

class Sample3DListen : public testing::TestWithParam<Stance> {};

const Stance kStances[] = {
    {"facing ahead", {0, 0, 0}, {0, 0, -1}, 1.5},
    {"turned round", {0, 0, 0}, {0, 0, 1}, 1 / 1.5},
    {"standing beyond it", {4, 0, 0}, {0, 0, -1}, 1 / 1.5},
    {"facing it", {0, 0, 0}, {1, 0, 0}, 1.0},
};

}  // namespace

TEST_P(Sample3DListen, IsHeardOnTheSideWhereItLies)
{
    const Stance& stance = GetParam();
    WaveCapture capture;
    TempFolder folder;
    ASSERT_TRUE(TestSounds::WriteTone(folder / "tone.wav", {.seconds = 0.3}));
    SoundMixer mixer;
    ASSERT_TRUE(mixer.Open(44100, 64)) << "no wave output: OpenAL was set up earlier in this process";
    {
        Sample3D sound(mixer);
        ASSERT_TRUE(sound.Load((folder / "tone.wav").string(), "tone"));
        sound.SetVolume(100);  // kept for the play
        sound.SetListenerTop(0, 1, 0);
        sound.SetListenerFront(stance.front.x, stance.front.y, stance.front.z);
        sound.SetListenerPosition(stance.position.x, stance.position.y, stance.position.z);
        sound.SetPosition(2, 0, 0);
        sound.Play();
        RunFor(mixer, 0.45);
    }
    mixer.Close();
    WaveCapture::Recording heard;
    ASSERT_TRUE(capture.Read(heard));

    const size_t onset = heard.Onset(kQuiet);
    ASSERT_LT(onset, heard.Frames()) << "nothing was heard";
    const double ratio = heard.RmsRight(onset, onset + heard.At(0.25)) / heard.RmsLeft(onset, onset + heard.At(0.25));
    if (stance.rightOverLeft > 1.0)
        EXPECT_GT(ratio, stance.rightOverLeft);
    else if (stance.rightOverLeft < 1.0)
        EXPECT_LT(ratio, stance.rightOverLeft);
    else
        EXPECT_NEAR(ratio, 1.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Stances, Sample3DListen, testing::ValuesIn(kStances),
                         [](const testing::TestParamInfo<Stance>& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 c = c == ' ' ? '_' : c;
                             return name;
                         });

TEST(Sample3DListenTurning, TheSoundChangesSidesAsTheListenerTurnsRound)
{
    WaveCapture capture;
    TempFolder folder;
    ASSERT_TRUE(TestSounds::WriteTone(folder / "tone.wav", {.seconds = 0.8}));
    SoundMixer mixer;
    ASSERT_TRUE(mixer.Open(44100, 64)) << "no wave output: OpenAL was set up earlier in this process";
    {
        Sample3D sound(mixer);
        ASSERT_TRUE(sound.Load((folder / "tone.wav").string(), "tone"));
        sound.SetVolume(100);
        sound.SetListenerTop(0, 1, 0);
        sound.SetListenerFront(0, 0, -1);
        sound.SetPosition(2, 0, 0);
        sound.Play();
        RunFor(mixer, 0.4);
        sound.SetListenerFront(0, 0, 1);
        RunFor(mixer, 0.5);
    }
    mixer.Close();
    WaveCapture::Recording heard;
    ASSERT_TRUE(capture.Read(heard));

    const size_t onset = heard.Onset(kQuiet);
    ASSERT_LT(onset, heard.Frames()) << "nothing was heard";
    const size_t before = onset + heard.At(0.3);
    const size_t after = onset + heard.At(0.5);
    EXPECT_GT(heard.RmsRight(onset, before), 1.5 * heard.RmsLeft(onset, before));
    EXPECT_GT(heard.RmsLeft(after, after + heard.At(0.25)), 1.5 * heard.RmsRight(after, after + heard.At(0.25)));
}
