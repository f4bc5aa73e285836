#include "Platform/ModuleSong.h"
#include "Platform/SoundClip.h"
#include "Platform/SoundFileStream.h"
#include "Platform/SoundMixer.h"

#include "support/TempFolder.h"
#include "support/TestSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sndfile.h>
#include <string>
#include <vector>

// Decoding needs no device: a mixer that was never opened serves them all.
namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A mono 16-bit WAV whose frame i holds the value i, so the order of frames shows.
bool WriteRamp(const std::filesystem::path& path, int frames)
{
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    std::vector<short> ramp(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        ramp[static_cast<size_t>(i)] = static_cast<short>(i);
    sf_writef_short(file, ramp.data(), frames);
    return sf_close(file) == 0;
}

std::vector<int16_t> Pull(PcmSource& source, size_t frames)
{
    std::vector<int16_t> out(frames * static_cast<size_t>(source.Channels()));
    size_t done = 0;
    while (done < frames) {
        const size_t got = source.ReadFrames(out.data() + done * static_cast<size_t>(source.Channels()),
                                             std::min<size_t>(7, frames - done));
        if (got == 0)
            break;
        done += got;
    }
    out.resize(done * static_cast<size_t>(source.Channels()));
    return out;
}

class SoundFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestSounds::WriteTone(m_folder / "tone.wav", {.seconds = 0.5}));
        ASSERT_TRUE(TestSounds::WriteTone(m_folder / "tone.ogg", {.seconds = 0.5, .format = TestSounds::Format::Ogg}));
        m_folder.Write("song.mod", TestSounds::TinyModule(4));
    }
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }
    // The first `bytes` bytes of a good file, under a new name.
    std::string Cut(const std::string& name, size_t bytes) const
    {
        const std::string cut = "cut-" + std::to_string(bytes) + "-" + name;
        m_folder.Write(cut, ReadAll(m_folder / name).substr(0, bytes));
        return cut;
    }

    TempFolder m_folder;
    SoundMixer m_mixer;
};

}  // namespace

TEST_F(SoundFileTest, BadFilesAreRefusedByEveryKindOfSound)
{
    m_folder.Write("empty.wav", "");
    m_folder.Write("text.ogg", "this is not a sound at all, only words");
    const std::string cases[] = {
        "missing.wav", "empty.wav", "text.ogg", Cut("tone.wav", 20), Cut("tone.wav", 44), Cut("tone.ogg", 30),
        Cut("song.mod", 600), Cut("song.mod", 1083),
    };
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        SoundClip clip(m_mixer);
        SoundClip clip3D(m_mixer);
        SoundFileStream stream(m_mixer);
        ModuleSong song(m_mixer);
        EXPECT_FALSE(clip.Load(Path(name), false));
        EXPECT_FALSE(clip3D.Load(Path(name), true));
        EXPECT_FALSE(clip.IsLoaded());
        EXPECT_FALSE(stream.Open(Path(name)));
        EXPECT_FALSE(song.Load(Path(name)));
        EXPECT_FALSE(song.Play());
    }
}

TEST_F(SoundFileTest, ACutOffSoundKeepsWhatCanBeDecodedAndNothingMore)
{
    const size_t wavBytes = ReadAll(m_folder / "tone.wav").size();
    const size_t oggBytes = ReadAll(m_folder / "tone.ogg").size();
    for (const std::string& name : {Cut("tone.wav", wavBytes / 2), Cut("tone.ogg", oggBytes / 2)}) {
        SCOPED_TRACE(name);
        SoundClip clip(m_mixer);
        if (!clip.Load(Path(name), false))
            continue;  // refusing a damaged file is as good as playing its first part
        EXPECT_GT(clip.FrameCount(), 0u);
        EXPECT_LT(clip.FrameCount(), 22050u);
        SoundFileStream stream(m_mixer);
        ASSERT_TRUE(stream.Open(Path(name)));
        EXPECT_LE(Pull(stream, 44100).size(), 22050u);
    }
}

TEST_F(SoundFileTest, ADamagedModuleNeverReadsPastItsFile)
{
    const std::string good = ReadAll(m_folder / "song.mod");
    for (size_t bytes : {good.size() - 1, good.size() - 40, size_t{1084 + 512}}) {
        SCOPED_TRACE(bytes);
        ModuleSong song(m_mixer);
        if (song.Load(Path(Cut("song.mod", bytes))))
            Pull(song, 44100);  // whatever it holds renders without reading out of bounds
    }
}

TEST_F(SoundFileTest, ClipsDecodeWholeAnd3DClipsAreMono)
{
    ASSERT_TRUE(TestSounds::WriteTone(m_folder / "stereo.ogg",
                                      {.seconds = 0.25, .channels = 2, .rate = 22050, .format = TestSounds::Format::Ogg}));
    SoundClip flat(m_mixer);
    SoundClip spatial(m_mixer);
    ASSERT_TRUE(flat.Load(Path("stereo.ogg"), false));
    ASSERT_TRUE(spatial.Load(Path("stereo.ogg"), true));
    EXPECT_EQ(flat.Channels(), 2);
    EXPECT_EQ(spatial.Channels(), 1);
    EXPECT_TRUE(spatial.Is3D());
    EXPECT_EQ(flat.SampleRate(), 22050);
    EXPECT_NEAR(static_cast<double>(flat.FrameCount()), 0.25 * 22050, 2.0);
    EXPECT_EQ(spatial.FrameCount(), flat.FrameCount());
    EXPECT_EQ(flat.Buffer(LoopMode::Off), 0u);  // no device, no buffer
}

TEST_F(SoundFileTest, StreamLoopModesGiveTheFramesInTheirOrder)
{
    ASSERT_TRUE(WriteRamp(m_folder / "ramp.wav", 5));
    struct Case {
        LoopMode mode;
        std::vector<int16_t> frames;
    };
    const Case cases[] = {
        {LoopMode::Off, {0, 1, 2, 3, 4}},
        {LoopMode::Normal, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1}},
        {LoopMode::BackAndForth, {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SoundFileStream stream(m_mixer);
        ASSERT_TRUE(stream.Open(Path("ramp.wav")));
        stream.SetLoopMode(c.mode);
        EXPECT_EQ(Pull(stream, 12), c.frames);
        stream.Rewind();
        EXPECT_EQ(Pull(stream, 3), std::vector<int16_t>(c.frames.begin(), c.frames.begin() + 3));
    }
}

// An idle stream holds no decoder: it opens the file when read, carries on where it was
// after being parked, lets the decoder go when a sound that does not loop ends, and plays
// nothing once the file no longer gives the sound it was opened with.
TEST_F(SoundFileTest, AStreamHoldsItsDecoderOnlyWhileItIsRead)
{
    ASSERT_TRUE(WriteRamp(m_folder / "ramp.wav", 5));
    SoundFileStream stream(m_mixer);
    ASSERT_TRUE(stream.Open(Path("ramp.wav")));
    EXPECT_FALSE(stream.HoldsDecoder());
    EXPECT_EQ(stream.Channels(), 1);
    EXPECT_EQ(stream.SampleRate(), 8000);

    EXPECT_EQ(Pull(stream, 2), (std::vector<int16_t>{0, 1}));
    EXPECT_TRUE(stream.HoldsDecoder());
    stream.Park();
    EXPECT_FALSE(stream.HoldsDecoder());
    EXPECT_EQ(Pull(stream, 2), (std::vector<int16_t>{2, 3}));  // on from where it was parked
    EXPECT_EQ(Pull(stream, 9), (std::vector<int16_t>{4}));
    EXPECT_FALSE(stream.HoldsDecoder());  // played out

    stream.Rewind();
    stream.SetLoopMode(LoopMode::Normal);
    EXPECT_EQ(Pull(stream, 7), (std::vector<int16_t>{0, 1, 2, 3, 4, 0, 1}));
    EXPECT_TRUE(stream.HoldsDecoder());  // a loop goes on
    stream.Park();

    // The file swapped for one of another rate: the parked stream ends instead of playing
    // frames of a format its channel was not made for.
    ASSERT_TRUE(TestSounds::WriteTone(m_folder / "ramp.wav", {.seconds = 0.1, .rate = 22050}));
    stream.Rewind();
    EXPECT_TRUE(Pull(stream, 5).empty());
    EXPECT_FALSE(stream.HoldsDecoder());
    EXPECT_TRUE(stream.IsOpen());
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_TRUE(Pull(stream, 5).empty());
}

TEST_F(SoundFileTest, AModulePlaysOnePassOrLoops)
{
    ModuleSong song(m_mixer);
    ASSERT_TRUE(song.Load(Path("song.mod")));
    EXPECT_EQ(song.Channels(), 2);
    const std::vector<int16_t> once = Pull(song, 44100 * 3);
    const double seconds = static_cast<double>(once.size() / 2) / song.SampleRate();
    EXPECT_NEAR(seconds, 4 * 6 * 0.02, 0.03);  // four rows of six 20 ms ticks
    EXPECT_TRUE(std::any_of(once.begin(), once.end(), [](int16_t s) { return s > 1000 || s < -1000; }));

    song.Rewind();
    song.SetLooping(true);
    EXPECT_EQ(Pull(song, 44100 * 2).size(), size_t{44100 * 2 * 2});
}
