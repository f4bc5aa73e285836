/*
 * Plays a generated tone through an opened mixer, closes the mixer, then reads the capture back
 * and prints its onset, length and loudness for a person to judge, since no expectation checks
 * those figures.
 */
#include "Platform/SoundClip.h"
#include "Platform/SoundMixer.h"

#include "support/TestSounds.h"
#include "support/WaveCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(SoundMixerListen, Probe)
{
    WaveCapture capture;
    TempFolder sounds;
    ASSERT_TRUE(TestSounds::WriteTone(sounds / "tone.wav", {}));
    SoundMixer mixer;
    ASSERT_TRUE(mixer.Open(44100, 64));
    // Declared after the mixer it is built on, so it is destroyed first.
    SoundClip clip(mixer);
    ASSERT_TRUE(clip.Load((sounds / "tone.wav").string(), false));
    const int channel = mixer.PlayClip(clip);
    EXPECT_GT(channel, 0);
    // Nothing here drives playback, so this wait sets how long the tone can sound before Close.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    mixer.Close();
    WaveCapture::Recording rec;
    ASSERT_TRUE(capture.Read(rec));
    const size_t on = rec.Onset(0.01f);
    const size_t end = rec.End(0.01f);
    printf("frames %zu rate %d onset %zu end %zu len %.3f rms %.4f L %.4f R %.4f\n", rec.Frames(), rec.rate, on, end,
           rec.Seconds(end - on), rec.Rms(on, end), rec.RmsLeft(on, end), rec.RmsRight(on, end));
}
