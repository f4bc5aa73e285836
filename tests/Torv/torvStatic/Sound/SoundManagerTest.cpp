/*
 * Plays sounds through a SoundManager on an OpenAL output and checks its bookkeeping: ids, the
 * current sound, volumes, channels and release. The fixture writes its sound files to a temporary
 * folder, then opens the output. Sounds are mostly created and loaded through one helper and then
 * driven by id. Calls that take an id also change the current sound, so the order of calls decides
 * what the calls on the current sound act on. One test runs without a device and expects silence
 * but no failure.
 */
#include "torvStatic/Sound/SoundManager.h"

#include "torvStatic/Sound/SoundCD.h"
#include "torvStatic/Sound/SoundObject.h"

#include "support/TempFolder.h"
#include "support/TestSounds.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

// On the process's OpenAL output (test.sh: the null output, which plays in real time and
// keeps nothing), so sounds start, play and end as they would on a sound card.
namespace {

class SoundManagerTest : public testing::Test {
protected:
    // The files are written before the device is opened. A skip or a failed assertion here keeps
    // the test body from running, so the bodies can rely on an open output.
    void SetUp() override
    {
        // Long enough to outlast a slow, busy machine; a low rate keeps seventy of them small.
        ASSERT_TRUE(TestSounds::WriteTone(m_folder / "long.wav", {.seconds = 10.0, .rate = 8000}));
        ASSERT_TRUE(TestSounds::WriteTone(m_folder / "music.ogg", {.seconds = 3.0, .format = TestSounds::Format::Ogg}));
        m_folder.Write("song.mod", TestSounds::TinyModule(4));
        if (!m_sounds.Init(44100, 64))
            GTEST_SKIP() << "no OpenAL output in this process";
    }
    std::string Path(const char* name) const { return (m_folder / name).string(); }
    // Created, loaded and made current, the way a game object does it at load.
    int32_t Loaded(const char* name, int32_t type, const char* file)
    {
        // The load is checked with EXPECT because ASSERT needs a function returning void. The id
        // therefore comes back even when the load failed.
        const int32_t id = m_sounds.CreateNamedSound(name, type);
        EXPECT_TRUE(m_sounds.LoadCurrent(Path(file))) << name;
        return id;
    }
    // Needs a current sound, since the pointer is used unchecked. It asks the mixer for the
    // channel's volume, not the sound object for its stored percentage.
    int CurrentMixerVolume() const { return m_sounds.Mixer().Volume(m_sounds.CurrentSound()->Channel()); }

    // Declared before m_sounds, so the manager is destroyed first, while its files still exist.
    TempFolder m_folder;
    SoundManager m_sounds;
};

}  // namespace

TEST_F(SoundManagerTest, IdsOnlyCountUpSoAReleasedIdReachesNoOtherSound)
{
    const int32_t first = Loaded("first", SoundManager::kSample2D, "long.wav");
    const int32_t second = Loaded("second", SoundManager::kSample2D, "long.wav");
    const int32_t third = Loaded("third", SoundManager::kSample2D, "long.wav");
    EXPECT_EQ(std::vector<int32_t>({first, second, third}), std::vector<int32_t>({1, 2, 3}));

    m_sounds.ReleaseSound(first);
    // Id 1 is free again by now, but the new sound gets 4, so a stale id cannot reach it.
    const int32_t fourth = Loaded("fourth", SoundManager::kSample2D, "long.wav");
    EXPECT_EQ(fourth, 4);
    m_sounds.PlaySound(third);
    EXPECT_TRUE(m_sounds.IsSoundPlaying(third));
    EXPECT_FALSE(m_sounds.IsSoundPlaying(fourth));
    m_sounds.PlaySound(first);
    m_sounds.StopSound(first);
    EXPECT_EQ(m_sounds.CurrentSound(), nullptr);  // an unknown id leaves no current sound
    EXPECT_FALSE(m_sounds.IsSoundPlaying(first));
    EXPECT_TRUE(m_sounds.IsSoundPlaying(third));
    // A second release of the same id changes nothing: of four sounds created, second, third and
    // fourth remain.
    m_sounds.ReleaseSound(first);
    EXPECT_EQ(m_sounds.SoundCount(), 3u);
}

TEST_F(SoundManagerTest, TheCurrentSoundFollowsCreationSelectionAndRelease)
{
    const int32_t a = Loaded("door", SoundManager::kSample2D, "long.wav");
    const int32_t b = Loaded("wind", SoundManager::kStream, "music.ogg");
    EXPECT_EQ(m_sounds.CurrentSound()->Name(), "wind");
    EXPECT_EQ(*m_sounds.CurrentPath(), Path("music.ogg"));
    EXPECT_FALSE(m_sounds.SelectSoundByName("WIND"));  // names compare exactly
    ASSERT_TRUE(m_sounds.SelectSound(a));
    EXPECT_EQ(m_sounds.CurrentSound()->Name(), "door");
    m_sounds.PlayCurrent();
    EXPECT_TRUE(m_sounds.IsSoundPlaying(a));

    m_sounds.IsSoundPlaying(b);  // selects b and keeps it current
    EXPECT_EQ(m_sounds.CurrentSound()->Name(), "wind");
    m_sounds.ReleaseSound(b);
    EXPECT_EQ(m_sounds.CurrentSound(), nullptr);
    // The release left nothing current, so a load has no target and returns false even though the
    // file exists.
    EXPECT_FALSE(m_sounds.LoadCurrent(Path("long.wav")));
    m_sounds.SetCurrentVolume(50);  // nothing to act on
    m_sounds.PlayCurrent();

    ASSERT_TRUE(m_sounds.SelectSound(a));
    // Loading under a name also renames the sound: it is found as "hinge" afterwards and no longer
    // as "door".
    ASSERT_TRUE(m_sounds.LoadCurrentAs(Path("long.wav"), "hinge"));
    EXPECT_TRUE(m_sounds.SelectSoundByName("hinge"));
    EXPECT_FALSE(m_sounds.SelectSoundByName("door"));
}

TEST_F(SoundManagerTest, VolumesAreClampedPercentAndReachTheMixerTruncated)
{
    const int32_t id = Loaded("bell", SoundManager::kSample2D, "long.wav");
    // Playing comes first because the mixer volume is read from the channel the sound plays on.
    m_sounds.PlaySound(id);
    struct Case {
        float percent;
        float stored;
        int mixer;
    };
    // Out-of-range percentages are clamped before they are stored: 150 becomes 100 and -20 becomes
    // 0.
    const Case cases[] = {{100, 100, 254}, {150, 100, 254}, {50, 50, 127}, {0, 0, 0}, {-20, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        m_sounds.SetSoundVolume(id, c.percent);
        EXPECT_EQ(m_sounds.CurrentSound()->Volume(), c.stored);
        EXPECT_EQ(CurrentMixerVolume(), c.mixer);
    }
    m_sounds.SetSoundVolumeByName("bell", 75);
    // With truncation, 100 giving 254 and 75 giving 191 put the scale just below 2.55 per percent.
    // A scale of 2.54 would make 190.5 and so 190.
    EXPECT_EQ(CurrentMixerVolume(), 191);
}

// The conversion is static, so no fixture or device is needed. The values fit (pan + 100) x 1.27,
// truncated: -50 gives 63.5 and so 63.
TEST(SoundObject, PansReachTheMixerAsZeroTo254)
{
    struct Case {
        float pan;
        int mixer;
    };
    for (const Case& c : {Case{-100, 0}, Case{0, 127}, Case{100, 254}, Case{-50, 63}}) {
        SCOPED_TRACE(c.pan);
        EXPECT_EQ(SoundObject::ToMixerPan(c.pan), c.mixer);
    }
}

TEST_F(SoundManagerTest, MoreThan64SoundsAtOnceTakeTheOldestChannels)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 70; ++i)
        ids.push_back(Loaded(("shot" + std::to_string(i)).c_str(), SoundManager::kSample2D, "long.wav"));
    for (int32_t id : ids)
        m_sounds.PlaySound(id);
    // 70 sounds on 64 channels push out 70 - 64 = 6, the first six played. The file is long enough
    // that the others have not ended by themselves.
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(m_sounds.IsSoundPlaying(ids[static_cast<size_t>(i)]), i >= 6) << "sound " << i;
    // The oldest kept the handle of a channel that moved on: stopping it stops nothing else.
    for (int i = 0; i < 6; ++i)
        m_sounds.StopSound(ids[static_cast<size_t>(i)]);
    for (int i = 6; i < 70; ++i)
        EXPECT_TRUE(m_sounds.IsSoundPlaying(ids[static_cast<size_t>(i)])) << "sound " << i;
}

TEST_F(SoundManagerTest, ReleaseAllEmptiesTheListWhateverTheNames)
{
    // Duplicate and empty names each still make a sound of their own, five in all.
    for (const char* name : {"drip", "drip", "", "drip", "bat"})
        m_sounds.PlaySound(Loaded(name, SoundManager::kSample2D, "long.wav"));
    m_sounds.CreateSound(SoundManager::kMusic);
    // Releases just one of the three sounds named "drip": six sounds become five.
    m_sounds.ReleaseSoundByName("drip");
    EXPECT_EQ(m_sounds.SoundCount(), 5u);
    m_sounds.ReleaseAll();
    EXPECT_EQ(m_sounds.SoundCount(), 0u);
    EXPECT_EQ(m_sounds.CurrentSound(), nullptr);
    // Six ids were handed out before, and emptying the list does not restart the count.
    EXPECT_EQ(m_sounds.CreateSound(SoundManager::kSample2D), 7);
}

TEST_F(SoundManagerTest, FreedDataCanBeLoadedAgainUnderTheSameName)
{
    const int32_t id = Loaded("theme", SoundManager::kStream, "music.ogg");
    m_sounds.PlaySound(id);
    EXPECT_TRUE(m_sounds.IsSoundPlaying(id));
    // Frees the data but keeps the sound: its id and name stay valid, and playing it does nothing
    // until it is loaded again.
    m_sounds.FreeSoundDataByName("theme");
    EXPECT_FALSE(m_sounds.IsSoundPlaying(id));
    m_sounds.PlaySound(id);
    EXPECT_FALSE(m_sounds.IsSoundPlaying(id));
    ASSERT_TRUE(m_sounds.SelectSoundByName("theme"));
    ASSERT_TRUE(m_sounds.LoadCurrent(m_folder.Path().string() + "\\MUSIC.OGG"));  // as the game names its files
    m_sounds.PlaySound(id);
    EXPECT_TRUE(m_sounds.IsSoundPlaying(id));
}

TEST_F(SoundManagerTest, EveryTypeRefusesAMissingOrBrokenFileAndStaysSilent)
{
    // Starts with the signature of a real Ogg page, so a loader that checks no further would
    // accept it.
    m_folder.Write("broken.ogg", "OggS but nothing after it");
    for (int32_t type = SoundManager::kSample2D; type <= SoundManager::kMusic; ++type) {
        for (const char* file : {"none.ogg", "broken.ogg"}) {
            SCOPED_TRACE(std::to_string(type) + " " + file);
            const int32_t id = m_sounds.CreateNamedSound("bad", type);
            // 0 is the id for a failed creation, as the two unknown types below the loops show.
            ASSERT_NE(id, 0);
            EXPECT_FALSE(m_sounds.LoadCurrent(Path(file)));
            // After a failed load the id still takes every one of these calls, and none of them
            // may make it play.
            m_sounds.PlaySound(id);
            m_sounds.SetSoundVolume(id, 80);
            m_sounds.PauseSound(id);
            m_sounds.ResumeSound(id);
            EXPECT_FALSE(m_sounds.IsSoundPlaying(id));
            m_sounds.StopSound(id);
            m_sounds.ReleaseSound(id);
        }
    }
    EXPECT_EQ(m_sounds.CreateNamedSound("odd", 6), 0);
    EXPECT_EQ(m_sounds.CreateNamedSound("odd", 0), 0);
}

TEST_F(SoundManagerTest, ACDTrackNeedsANumberAndNeverPlays)
{
    struct Case {
        const char* path;
        bool loads;
        int32_t track;
    };
    // Leading space is skipped and reading stops at the first non-digit, so " 12abc" gives track
    // 12. Zero, no digits and a number too large for 32 bits are refused, and the track stays 0.
    const Case cases[] = {{"3", true, 3}, {" 12abc", true, 12}, {"0", false, 0}, {"abc", false, 0},
                          {"", false, 0}, {"99999999999", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const int32_t id = m_sounds.CreateSound(SoundManager::kCD);
        EXPECT_EQ(m_sounds.LoadCurrent(c.path), c.loads);
        // The cast holds because the sound just created as kCD is still current, even after a
        // failed load.
        EXPECT_EQ(static_cast<const SoundCD*>(m_sounds.CurrentSound())->Track(), c.track);
        EXPECT_EQ(m_sounds.CurrentSound()->Volume(), 100.0f);
        m_sounds.PlaySound(id);
        EXPECT_FALSE(m_sounds.IsSoundPlaying(id));
    }
}

TEST_F(SoundManagerTest, MusicKeepsItsOwnVoiceAndPlayingFlag)
{
    std::vector<int32_t> effects;
    // As many effects as the 64 channels asked for in Init, so the song finds none free.
    for (int i = 0; i < 64; ++i)
        effects.push_back(Loaded("fx", SoundManager::kSample2D, "long.wav"));
    const int32_t song = Loaded("song", SoundManager::kMusic, "song.mod");
    for (int32_t id : effects)
        m_sounds.PlaySound(id);
    m_sounds.SetCurrentPlayMode(2);
    m_sounds.PlaySound(song);
    EXPECT_TRUE(m_sounds.IsSoundPlaying(song));
    // The oldest effect is the one checked, because it would be the first to lose its channel.
    EXPECT_TRUE(m_sounds.IsSoundPlaying(effects.front()));  // no effect channel was taken
    m_sounds.PauseSound(song);
    // Pausing by id made the song current again, after the check on the effect had selected that
    // one.
    EXPECT_TRUE(m_sounds.CurrentSound()->IsPaused());
    m_sounds.StopSound(song);
    EXPECT_FALSE(m_sounds.IsSoundPlaying(song));
}

TEST(SoundManager, WithoutADeviceTheGameRunsSilent)
{
    // The output is chosen at the process's first device; CTest gives this case a process of its own.
    setenv("ALSOFT_DRIVERS", "no-such-output", 1);
    TempFolder folder;
    ASSERT_TRUE(TestSounds::WriteTone(folder / "tone.wav", {}));
    SoundManager sounds;
    // If an earlier test in the same process opened a device, the driver setting comes too late
    // and this case cannot be shown.
    if (sounds.Init(44100, 64))
        GTEST_SKIP() << "this process already has an OpenAL output";
    for (int32_t type = SoundManager::kSample2D; type <= SoundManager::kStream; ++type) {
        SCOPED_TRACE(type);
        const int32_t id = sounds.CreateNamedSound("tone", type);
        // Loading succeeds without a device; it is only playing that has no effect.
        EXPECT_TRUE(sounds.LoadCurrent((folder / "tone.wav").string()));  // no box for a 3D sample either
        sounds.SetCurrentPlayMode(2);
        sounds.PlaySound(id);
        sounds.SetCurrentVolume(100);
        EXPECT_FALSE(sounds.IsSoundPlaying(id));
    }
    // Volume, update, release and close must also get through without a device.
    sounds.SetMasterVolume(40);
    sounds.Update();
    sounds.ReleaseAll();
    sounds.Close();
}

TEST_F(SoundManagerTest, ASamplePlayingInALoopModeKeepsGoingUntilTheModeIsOff)
{
    ASSERT_TRUE(TestSounds::WriteTone(m_folder / "blip.wav", {.seconds = 0.05}));
    for (uint8_t mode : {2, 5}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const int32_t id = Loaded("blip", SoundManager::kSample2D, "blip.wav");
        m_sounds.PlaySound(id);
        m_sounds.SetCurrentPlayMode(mode);  // on the channel it now plays on
        EXPECT_EQ(m_sounds.CurrentSound()->GetPlayMode(), mode);
        usleep(200000);  // four times its length: it loops
        EXPECT_TRUE(m_sounds.IsSoundPlaying(id));
        m_sounds.SetCurrentPlayMode(1);
        // Leaving the loop mode need not silence the sound at once, so the test polls for its end,
        // for up to five seconds.
        EXPECT_TRUE(WaitUntil([&] { return !m_sounds.IsSoundPlaying(id); }, std::chrono::seconds(5)));
        m_sounds.ReleaseSound(id);
    }
}
