/*
 * Plays a tracker module by rendering it through libxmp one tick at a time. Load reads the whole
 * file, creates the context and starts the player through Rewind; Play hands the song to the mixer
 * as a source whose samples come from ReadFrames. ReadFrames drains m_tick and has RenderNextTick
 * refill it until m_ended is set.
 */
#include "Platform/ModuleSong.h"

#include "Platform/GameFile.h"
#include "Platform/SoundMixer.h"

#include <xmp.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

xmp_context Context(void* context) { return static_cast<xmp_context>(context); }

}  // namespace

ModuleSong::~ModuleSong() { Free(); }

bool ModuleSong::Load(std::string_view gamePath)
{
    Free();
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(gamePath, bytes) || bytes.empty() || bytes.size() > kMaxFileBytes)
        return false;
    xmp_context context = xmp_create_context();
    if (context == nullptr)
        return false;
    if (xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size())) != 0) {
        std::fprintf(stderr, "Sound: [%s] not a module that can be played\n", std::string(gamePath).c_str());
        xmp_free_context(context);
        return false;
    }
    m_context = context;
    // A mixer rate of 0 or less gives 44100, and the result is held to the range libxmp accepts.
    // SampleRate reports this value, which may differ from the mixer's.
    m_rate = std::clamp(m_mixer->MixRate() > 0 ? m_mixer->MixRate() : 44100, XMP_MIN_SRATE, XMP_MAX_SRATE);
    Rewind();
    return true;
}

void ModuleSong::Free()
{
    if (m_context == nullptr)
        return;
    // Stopped before the context goes, since ReadFrames renders from it.
    m_mixer->StopSource(*this);
    m_channel = SoundMixer::kNoChannel;
    xmp_end_player(Context(m_context));
    xmp_release_module(Context(m_context));
    xmp_free_context(Context(m_context));
    m_context = nullptr;
}

void ModuleSong::Rewind()
{
    if (m_context == nullptr)
        return;
    xmp_end_player(Context(m_context));
    // A player that fails to start counts as ended, so ReadFrames gives 0 frames instead of
    // rendering.
    m_ended = xmp_start_player(Context(m_context), m_rate, 0) != 0;
    m_tick.clear();
    m_tickPos = 0;
}

bool ModuleSong::Play()
{
    if (m_context == nullptr)
        return false;
    m_channel = m_mixer->PlayMusic(*this);
    if (m_channel == SoundMixer::kNoChannel)
        return false;
    m_paused = false;  // a fresh play starts unpaused, as a channel's does
    m_mixer->SetVolume(m_channel, m_volume);
    return true;
}

void ModuleSong::Stop()
{
    m_mixer->Stop(m_channel);
    m_channel = SoundMixer::kNoChannel;
}

bool ModuleSong::IsPlaying() const { return m_mixer->IsPlaying(m_channel); }

void ModuleSong::SetPaused(bool paused)
{
    m_paused = paused;
    m_mixer->SetPaused(m_channel, paused);
}

void ModuleSong::SetVolume(int volume)
{
    m_volume = std::clamp(volume, 0, SoundMixer::kMaxVolume);
    m_mixer->SetVolume(m_channel, m_volume);
}

size_t ModuleSong::ReadFrames(int16_t* out, size_t maxFrames)
{
    size_t done = 0;
    while (done < maxFrames) {
        if (m_tickPos == m_tick.size() && !RenderNextTick())
            break;
        // Counted in stereo frames, two samples each. With 1764 samples in m_tick and 1024 frames
        // wanted, the first pass copies 882 and the next tick supplies the other 142.
        const size_t frames = std::min(maxFrames - done, (m_tick.size() - m_tickPos) / 2);
        std::copy_n(m_tick.begin() + static_cast<ptrdiff_t>(m_tickPos), frames * 2, out + done * 2);
        m_tickPos += frames * 2;
        done += frames;
    }
    return done;
}

// One tick of the song; false at its end (the first time it would start over, unless it loops).
bool ModuleSong::RenderNextTick()
{
    if (m_context == nullptr || m_ended)
        return false;
    xmp_frame_info info{};
    if (xmp_play_frame(Context(m_context)) != 0) {
        m_ended = true;
        return false;
    }
    xmp_get_frame_info(Context(m_context), &info);
    // The tick that begins the repeat is dropped, and m_ended then holds until Rewind.
    if ((!m_looping && info.loop_count > 0) || info.buffer == nullptr || info.buffer_size <= 0) {
        m_ended = true;
        return false;
    }
    const int16_t* samples = static_cast<const int16_t*>(info.buffer);
    // buffer_size is in bytes, and the count is rounded down to whole stereo frames: 3530 bytes
    // are 1765 samples, of which 1764 are kept.
    m_tick.assign(samples, samples + info.buffer_size / static_cast<int>(sizeof(int16_t)) / 2 * 2);
    m_tickPos = 0;
    return !m_tick.empty();
}
