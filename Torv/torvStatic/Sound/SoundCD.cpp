/*
 * Plays a CD track through the static CdAudio calls, with the track number parsed from the path.
 * Every object uses the same drive, so a pause, stop or volume change from one acts on whatever
 * that drive is doing, while the flags record only the calls made on this object.
 */
#include "torvStatic/Sound/SoundCD.h"

#include "Platform/CdAudio.h"

#include <cctype>
#include <cstdint>

namespace {

// The leading number of a text as atoi reads it (spaces, a sign, digits, then anything),
// without atoi's undefined overflow: a number past int32 reads as 0, which no track is.
int32_t TrackNumber(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // Held in 64 bits so that the step past int32 can be computed and then caught: 2147483647
    // passes, 2147483648 returns 0.
    int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > INT32_MAX)
            return 0;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

bool SoundCD::Load(std::string_view path, std::string_view name)
{
    const int32_t track = TrackNumber(path);
    if (track == 0)
        return false;
    // Reached only with a usable number, so a failed load keeps the earlier track and names.
    m_track = track;
    StoreNames(path, name);
    return true;
}

// Muting leaves m_volume alone, so unmuting can work out the former level from it.
void SoundCD::SetMute(bool muted) { CdAudio::SetVolume(kDrive, muted ? 0 : ToMixerVolume(m_volume)); }

void SoundCD::Pause()
{
    CdAudio::SetPaused(kDrive, true);
    m_paused = true;
}

void SoundCD::Play() { m_playing = CdAudio::Play(kDrive, m_track); }

void SoundCD::Resume()
{
    CdAudio::SetPaused(kDrive, false);
    m_paused = false;
}

void SoundCD::Stop()
{
    CdAudio::Stop(kDrive);
    m_playing = false;
}

void SoundCD::SetVolume(float percent)
{
    StoreVolume(percent);
    CdAudio::SetVolume(kDrive, ToMixerVolume(m_volume));
}

void SoundCD::SetPlayMode(uint8_t mode)
{
    m_playMode = mode;
    // Mode 4 goes to the drive as 0; a mode outside 1 to 4 is stored but not sent.
    if (mode >= 1 && mode <= 4)
        CdAudio::SetPlayMode(kDrive, mode == 4 ? 0 : mode);
}
