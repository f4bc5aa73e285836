/*
 * Checks how a movie sound event drives one sound in the SoundManager. The fixture writes a tone,
 * opens an output and draws the event by hand, one Render call per frame, and the tests read the
 * outcome mostly from the manager. The event needs CreateSound before LoadSound, since a load
 * without a sound is ignored, and only drawing starts the playing. ReleaseResources comes last and
 * removes the event's sound.
 */
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/Movie/tfSoundEvent.h"
#include "support/TempFolder.h"
#include "support/TestSounds.h"

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order: the event first, the manager it plays through later, and
// the folder holding the tone last.
class SoundEventTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestSounds::WriteTone(m_folder / "jingle.wav", {.seconds = 10.0, .rate = 8000}));
        if (!m_sounds.Init(44100, 8))
            GTEST_SKIP() << "no OpenAL output in this process";
        m_event.SetName("JINGLE");
    }
    void Draw(uint8_t paused) { m_event.Render(paused, 800, 600, m_frameRate, m_textures, m_sounds); }
    const SoundObject* Sound()
    {
        // Selecting moves the manager's current sound, so calling this changes what CurrentSound
        // gives afterwards; null means the event's id selects nothing.
        return m_sounds.SelectSound(m_event.SoundId()) ? m_sounds.CurrentSound() : nullptr;
    }
    std::string Jingle() const { return (m_folder / "jingle.wav").string(); }

    TempFolder m_folder;
    SoundManager m_sounds;
    Texman m_textures;
    FrameRateController m_frameRate;
    tfSoundEvent m_event;
};

}  // namespace

TEST_F(SoundEventTest, PlaysOnceUntilRestartedPausesWithTheStageAndGivesItsSoundBack)
{
    m_event.CreateSound(m_sounds, SoundManager::kSample2D);
    m_event.LoadSound(m_sounds, Jingle());
    m_event.SetVolume(40);
    ASSERT_NE(Sound(), nullptr);
    Draw(0);
    EXPECT_TRUE(m_event.Played());
    EXPECT_TRUE(m_sounds.IsSoundPlaying(m_event.SoundId()));
    EXPECT_FLOAT_EQ(Sound()->Volume(), 40.0f);

    // Stopped through the manager, the event still counts as played, so the next Draw leaves it
    // silent. Restart clears that flag, and the Draw after it starts the sound.
    m_sounds.StopSound(m_event.SoundId());
    Draw(0);
    EXPECT_FALSE(m_sounds.IsSoundPlaying(m_event.SoundId())) << "once means once";
    m_event.Restart();
    EXPECT_FALSE(m_event.Played());
    Draw(0);
    EXPECT_TRUE(m_sounds.IsSoundPlaying(m_event.SoundId())) << "a restart plays it again";

    Draw(1);
    EXPECT_TRUE(Sound()->IsPaused());
    Draw(0);
    EXPECT_FALSE(Sound()->IsPaused());

    m_event.ReleaseResources(m_textures, m_sounds);
    EXPECT_EQ(m_sounds.SoundCount(), 0u) << "nothing left behind in the manager";
    EXPECT_EQ(m_event.SoundId(), 0);
}

TEST_F(SoundEventTest, LoopsWhileDrawnAndNeverTouchesSoundsThatAreNotItsOwn)
{
    const int32_t other = m_sounds.CreateNamedSound("OTHER", SoundManager::kSample2D);
    m_event.LoadSound(m_sounds, Jingle());  // before its sound exists: ignored
    ASSERT_TRUE(m_sounds.SelectSound(other));
    EXPECT_TRUE(m_sounds.CurrentPath() == nullptr || m_sounds.CurrentPath()->empty());
    m_sounds.SetSoundVolume(other, 70);
    Draw(0);  // no sound of its own: silent, and the other sound's volume stays
    ASSERT_TRUE(m_sounds.SelectSound(other));
    EXPECT_FLOAT_EQ(m_sounds.CurrentSound()->Volume(), 70.0f);

    m_event.SetPlayMode(tfSoundEvent::SOUND_EVENT_PLAY_LOOP);
    m_event.CreateSound(m_sounds, SoundManager::kSample2D);
    m_event.LoadSound(m_sounds, Jingle());
    Draw(0);
    EXPECT_TRUE(m_sounds.IsSoundPlaying(m_event.SoundId()));
    m_sounds.StopSound(m_event.SoundId());
    Draw(0);
    EXPECT_TRUE(m_sounds.IsSoundPlaying(m_event.SoundId())) << "a looping event starts its sound again";
    m_event.ReleaseResources(m_textures, m_sounds);
    // The one left is OTHER, which the event must not remove.
    EXPECT_EQ(m_sounds.SoundCount(), 1u);
}
