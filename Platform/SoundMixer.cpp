/*
 * Plays clips and streamed sounds on a pool of OpenAL sources, each wrapped in a channel that
 * callers reach through a numeric handle. Effect channels come first in the list and may be taken
 * over by newer sounds; music voices are appended behind them on demand and are not taken while
 * they hold a sound. Clips play from one whole buffer, while streams and music need regular Update
 * calls to keep their queues filled. The device generation lets clips recognise buffers that went
 * with an earlier device.
 */
#include "Platform/SoundMixer.h"

#include "Platform/PcmSource.h"
#include "Platform/SoundClip.h"
#include "Platform/SoundDevice.h"
#include "Platform/SoundSpace.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kIndexBits = 10;  // up to 1024 channels and music voices
constexpr int kIndexMask = (1 << kIndexBits) - 1;
// The count gets the 21 bits above the index, up to 2097151; with index 1023 that makes exactly
// the largest positive 32-bit int.
constexpr uint32_t kMaxStarts = (1u << (31 - kIndexBits)) - 1;  // keeps handles positive
constexpr int kMaxMusicVoices = 8;
constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

SoundMixer::SoundMixer() = default;

SoundMixer::~SoundMixer() { Close(); }

bool SoundMixer::Open(int mixRateHz, int effectChannels)
{
    Close();
    // Leaves room for the music voices: at most 1016 effect channels, so the last voice has index
    // 1023 and still fits the handle's index bits.
    const int wanted = std::clamp(effectChannels, 1, (1 << kIndexBits) - kMaxMusicVoices);
    m_device = SoundDevice::Open(mixRateHz, wanted + kMaxMusicVoices);
    if (m_device == nullptr)
        return false;
    ++m_deviceGeneration;
    m_mixRate = mixRateHz;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, 1.0f);
    // Drops any error from the setup calls, so that the loop's check concerns only the source it
    // has just asked for.
    alGetError();
    for (int index = 0; index < wanted; ++index) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            break;  // fewer channels than asked for: the pool is what the device gives
        m_channels.push_back(Channel{});
        m_channels.back().source = source;
    }
    // Marks the border in the list: indices below it are effect channels, those from it on are
    // music voices.
    m_effectCount = static_cast<int>(m_channels.size());
    return true;
}

void SoundMixer::Close()
{
    if (m_device == nullptr)
        return;
    // The order matters: OpenAL does not delete a buffer that a source still uses, so the sources
    // go before the buffers, and all of them while the device's context is still current.
    for (Channel& channel : m_channels) {
        Detach(channel);
        alDeleteSources(1, &channel.source);
        channel.feed.DeleteBuffers();
    }
    m_buffers.DeleteAll();
    m_channels.clear();
    m_effectCount = 0;
    m_device.reset();
    ++m_deviceGeneration;  // buffers of the old device are gone with it
}

int SoundMixer::HandleOf(size_t index) const
{
    // The third start of channel 3 gives (3 << 10) | 3 = 3075.
    return static_cast<int>((m_channels[index].starts << kIndexBits) | static_cast<uint32_t>(index));
}

SoundMixer::Channel* SoundMixer::Find(int handle)
{
    return const_cast<Channel*>(static_cast<const SoundMixer*>(this)->Find(handle));
}

const SoundMixer::Channel* SoundMixer::Find(int handle) const
{
    if (handle <= 0)
        return nullptr;
    const size_t index = static_cast<size_t>(handle & kIndexMask);
    const uint32_t starts = static_cast<uint32_t>(handle) >> kIndexBits;
    // A handle dies when its channel is started again: 3075 carries count 3, and once channel 3
    // counts 4 it finds nothing. Stopping leaves the count alone, so a stopped sound's handle
    // still finds its channel.
    if (index >= m_channels.size() || m_channels[index].starts != starts)
        return nullptr;
    return &m_channels[index];
}

// Tells whether a channel is still occupied. A paused one counts without asking OpenAL; a clip
// ends with its source; a fed sound also counts while its feed has more to give or its queue holds
// unplayed buffers.
bool SoundMixer::Holds(const Channel& channel) const
{
    if (channel.clip == nullptr && channel.feed.Source() == nullptr)
        return false;
    if (channel.paused)
        return true;
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return true;
    if (channel.clip != nullptr)
        return false;
    if (!channel.feed.Ended())
        return true;  // ran dry; the next Update feeds and restarts it
    ALint queued = 0;
    ALint processed = 0;
    alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
    return queued > processed;
}

// Picks the first free effect channel, else the one with the lowest priority, and among equals the
// one started earliest. With priorities 5, 3, 3 and start orders 1, 7, 4, the third is chosen.
int SoundMixer::ChooseEffectChannel() const
{
    int chosen = -1;
    for (int index = 0; index < m_effectCount; ++index) {
        const Channel& channel = m_channels[static_cast<size_t>(index)];
        if (!Holds(channel))
            return index;
        if (chosen < 0)
            chosen = index;
        const Channel& best = m_channels[static_cast<size_t>(chosen)];
        if (channel.priority < best.priority ||
            (channel.priority == best.priority && channel.startOrder < best.startOrder))
            chosen = index;
    }
    // A channel held at a higher priority than a new sound's is never taken from it.
    if (chosen < 0 || m_channels[static_cast<size_t>(chosen)].priority > kDefaultPriority)
        return -1;
    return chosen;
}

int SoundMixer::ChooseMusicVoice()
{
    // Idle voices are reused before a new one is made, and a voice in use is not taken over: with
    // all eight busy the request fails.
    for (size_t index = static_cast<size_t>(m_effectCount); index < m_channels.size(); ++index)
        if (!Holds(m_channels[index]))
            return static_cast<int>(index);
    if (m_channels.size() >= static_cast<size_t>(m_effectCount + kMaxMusicVoices))
        return -1;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return -1;
    // Growing the list may move the channels in memory, so a Channel reference or pointer taken
    // before this call must not be used after it. PlayFed takes its own only afterwards.
    m_channels.push_back(Channel{});
    m_channels.back().source = source;
    // Set before Start runs, because the gain applied there leaves the effects volume out for
    // music.
    m_channels.back().music = true;
    return static_cast<int>(m_channels.size() - 1);
}

void SoundMixer::Detach(Channel& channel)
{
    // Stopping comes first because OpenAL refuses to change the buffer of a playing or paused
    // source. Setting buffer 0 then also empties a stream's queue, which frees those buffers for
    // the feed.
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
    channel.feed.Detach();
    channel.clip = nullptr;
    channel.paused = false;
}

// Readies a channel for a new sound with the defaults a fresh play gets; the old handle
// of the channel stops working here.
int SoundMixer::Start(size_t index)
{
    Channel& channel = m_channels[index];
    Detach(channel);
    // The count wraps to 1, not 0: channel 0 with count 0 would give handle 0, which Find rejects.
    channel.starts = channel.starts >= kMaxStarts ? 1 : channel.starts + 1;
    channel.muted = false;
    channel.volume = kMaxVolume;
    channel.priority = kDefaultPriority;
    channel.loop = LoopMode::Off;
    channel.is3D = false;
    channel.startOrder = ++m_startCounter;
    alSourcei(channel.source, AL_LOOPING, AL_FALSE);
    alSourcef(channel.source, AL_PITCH, 1.0f);
    const ALfloat still[3] = {0.0f, 0.0f, 0.0f};
    alSourcefv(channel.source, AL_VELOCITY, still);
    ApplyGain(channel);
    // Pan 128 is about a third of a degree right of centre. This also makes the source relative to
    // the listener and free of attenuation, which PlayClip undoes for 3D sounds.
    ApplyPan(channel, 128);
    return HandleOf(index);
}

int SoundMixer::PlayClip(const SoundClip& clip)
{
    if (!IsOpen())
        return kNoChannel;
    // The buffer is fetched before a channel is chosen, so a clip that has none does not cut off
    // another sound.
    const unsigned buffer = clip.Buffer(LoopMode::Off);
    const int index = buffer == 0 ? -1 : ChooseEffectChannel();
    if (index < 0)
        return kNoChannel;
    const int handle = Start(static_cast<size_t>(index));
    Channel& channel = m_channels[static_cast<size_t>(index)];
    // Only the address is kept, so the clip must stay in place while it plays; SoundClip calls
    // StopClip before it empties itself.
    channel.clip = &clip;
    channel.is3D = clip.Is3D();
    if (channel.is3D) {
        // A 3D sound starts at the world's origin until Set3DAttributes places it.
        const ALfloat origin[3] = {0.0f, 0.0f, 0.0f};
        alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(channel.source, AL_POSITION, origin);
        alSourcef(channel.source, AL_ROLLOFF_FACTOR, m_rolloff);
    }
    alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(channel.source);
    return handle;
}

int SoundMixer::PlayStream(PcmSource& source)
{
    return PlayFed(source, false);
}

int SoundMixer::PlayMusic(PcmSource& source)
{
    return PlayFed(source, true);
}

// Streams take an effect channel, music one of its own voices; both are fed by Update().
int SoundMixer::PlayFed(PcmSource& source, bool music)
{
    if (!IsOpen())
        return kNoChannel;
    // A source has a single read position and so plays on one channel at a time. Its earlier play
    // ends here even if no channel is then found for the new one.
    StopSource(source);
    source.Rewind();
    const int index = music ? ChooseMusicVoice() : ChooseEffectChannel();
    if (index < 0)
        return kNoChannel;
    const int handle = Start(static_cast<size_t>(index));
    Channel& channel = m_channels[static_cast<size_t>(index)];
    if (!channel.feed.Start(source)) {
        Detach(channel);
        return kNoChannel;
    }
    // Feeds the channel at once, without waiting for the next Update.
    Refill(channel);
    return handle;
}

void SoundMixer::Refill(Channel& channel)
{
    channel.feed.Refill(channel.source, channel.paused, m_feedScratch);
}

void SoundMixer::Update()
{
    for (Channel& channel : m_channels) {
        // Clips need no feeding. The channel of a finished clip stays attached, but Holds reports
        // it free, so the next sound can take it.
        if (channel.feed.Source() == nullptr)
            continue;
        if (!Holds(channel)) {
            Detach(channel);  // the stream or song has played out: the channel is free again
            continue;
        }
        Refill(channel);
    }
}

bool SoundMixer::Stop(int handle)
{
    Channel* channel = Find(handle);
    if (channel == nullptr)
        return false;
    // True means that the handle was still valid, not that something was sounding.
    Detach(*channel);
    return true;
}

void SoundMixer::StopAll()
{
    for (Channel& channel : m_channels)
        Detach(channel);
}

// Must run before the clip gives up its buffers, as OpenAL does not delete one that is attached to
// a source.
void SoundMixer::StopClip(const SoundClip& clip)
{
    for (Channel& channel : m_channels)
        if (channel.clip == &clip)
            Detach(channel);
}

void SoundMixer::StopSource(const PcmSource& source)
{
    for (Channel& channel : m_channels)
        if (channel.feed.Source() == &source)
            Detach(channel);
}

bool SoundMixer::IsPlaying(int handle) const
{
    const Channel* channel = Find(handle);
    return channel != nullptr && Holds(*channel);
}

int SoundMixer::Volume(int handle) const
{
    const Channel* channel = Find(handle);
    return channel != nullptr ? channel->volume : -1;
}

bool SoundMixer::SetPaused(int handle, bool paused)
{
    Channel* channel = Find(handle);
    if (channel == nullptr)
        return false;
    // Only a sound still going can be paused: Holds trusts the paused flag, so setting it on a
    // finished one would keep its channel occupied until it was stopped or resumed.
    if (paused && !channel->paused && Holds(*channel)) {
        alSourcePause(channel->source);
        channel->paused = true;
    } else if (!paused && channel->paused) {
        channel->paused = false;
        alSourcePlay(channel->source);
    }
    return true;
}

bool SoundMixer::SetMute(int handle, bool muted)
{
    Channel* channel = Find(handle);
    if (channel == nullptr)
        return false;
    // Muting leaves the stored volume alone, so unmuting brings back the former level, including a
    // change made meanwhile.
    channel->muted = muted;
    ApplyGain(*channel);
    return true;
}

bool SoundMixer::SetVolume(int handle, int volume)
{
    Channel* channel = Find(handle);
    if (channel == nullptr)
        return false;
    channel->volume = std::clamp(volume, 0, kMaxVolume);
    ApplyGain(*channel);
    return true;
}

void SoundMixer::ApplyGain(const Channel& channel) const
{
    // The factors multiply: an effect at half volume under a half effects volume gets gain 0.25,
    // while music at half volume keeps 0.5.
    float gain = channel.muted ? 0.0f : static_cast<float>(channel.volume) / kMaxVolume;
    if (!channel.music)
        gain *= static_cast<float>(m_effectsVolume) / kMaxVolume;
    alSourcef(channel.source, AL_GAIN, gain);
}

bool SoundMixer::SetPan(int handle, int pan)
{
    Channel* channel = Find(handle);
    if (channel == nullptr)
        return false;
    // A 3D sound accepts the call but ignores it, since panning would replace its position in the
    // world.
    if (!channel->is3D)
        ApplyPan(*channel, pan);
    return true;
}

// A 2D sound sits on a unit circle around the listener, hard left to hard right; at unit
// distance it is not attenuated.
void SoundMixer::ApplyPan(const Channel& channel, int pan) const
{
    // Pan 0 gives -90 degrees and position (-1, 0, 0), pan 255 gives +90 degrees and (1, 0, 0);
    // the middle lies straight ahead on negative z.
    const float angle = (static_cast<float>(std::clamp(pan, 0, 255)) - 127.5f) / 127.5f * kPi / 2.0f;
    const ALfloat position[3] = {std::sin(angle), 0.0f, -std::cos(angle)};
    alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(channel.source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcefv(channel.source, AL_POSITION, position);
}

bool SoundMixer::SetLoopMode(int handle, LoopMode mode)
{
    Channel* channel = Find(handle);
    if (channel == nullptr || channel->clip == nullptr)
        return false;
    // Off and Normal share the forward buffer, so only entering or leaving BackAndForth needs a
    // swap. Clips of one or two frames have no separate buffer for it.
    const bool switchBuffer = (mode == LoopMode::BackAndForth) != (channel->loop == LoopMode::BackAndForth);
    if (switchBuffer && channel->clip->FrameCount() > 2)
        SwitchClipBuffer(*channel, mode);
    channel->loop = mode;
    alSourcei(channel->source, AL_LOOPING, mode == LoopMode::Off ? AL_FALSE : AL_TRUE);
    return true;
}

// OpenAL swaps a source's buffer only while stopped, so the sound stops for the swap and
// goes on from the same point of the sound.
void SoundMixer::SwitchClipBuffer(Channel& channel, LoopMode mode)
{
    // Fetched before the source is stopped, so that without a buffer the sound simply plays on.
    const unsigned buffer = channel.clip->Buffer(mode);
    if (buffer == 0)
        return;
    const ALint frames = static_cast<ALint>(channel.clip->FrameCount());
    ALint offset = 0;
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SAMPLE_OFFSET, &offset);
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    // A sound that has ended has no place to keep, so the new buffer starts at its first frame.
    if (state != AL_PLAYING && !channel.paused)
        offset = 0;
    // Five frames lie in the buffer as 0 1 2 3 4 3 2 1; offset 6 there is frame 2, and 2 * 5 - 2 -
    // 6 = 2.
    if (offset >= frames)  // in the backwards half: the same frame counted from the start
        offset = std::max(0, 2 * frames - 2 - offset);
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(channel.source, AL_SAMPLE_OFFSET, offset);
    // A paused sound stays silent here; the offset set above takes effect when SetPaused plays the
    // source again.
    if (state == AL_PLAYING)
        alSourcePlay(channel.source);
}

bool SoundMixer::SetPriority(int handle, int priority)
{
    Channel* channel = Find(handle);
    if (channel == nullptr)
        return false;
    // Above kDefaultPriority a sound's channel cannot be taken over; at or below it the channel is
    // open to newer sounds once no free one is left.
    channel->priority = std::clamp(priority, 0, 255);
    return true;
}

bool SoundMixer::Set3DAttributes(int handle, const SoundVector& position, const SoundVector& velocity)
{
    const Channel* channel = Find(handle);
    // False also for a 2D sound, whose position belongs to its pan.
    return channel != nullptr && channel->is3D && SoundSpace::PlaceSource(channel->source, position, velocity);
}

void SoundMixer::SetEffectsVolume(int volume)
{
    // Kept even while no device is open; Start applies it to later sounds through ApplyGain.
    m_effectsVolume = std::clamp(volume, 0, kMaxVolume);
    for (const Channel& channel : m_channels)
        ApplyGain(channel);
}

void SoundMixer::SetListener(const SoundVector& position, const SoundVector& velocity, const SoundVector& front,
                             const SoundVector& top)
{
    // The listener belongs to the current OpenAL context, which exists only while the device is
    // open.
    if (IsOpen())
        SoundSpace::SetListener(position, velocity, front, top);
}

void SoundMixer::SetDistanceFactor(float unitsPerMetre)
{
    if (IsOpen())
        SoundSpace::SetDistanceFactor(unitsPerMetre);
}

void SoundMixer::SetDopplerFactor(float factor)
{
    if (IsOpen())
        SoundSpace::SetDopplerFactor(factor);
}

void SoundMixer::SetRolloffFactor(float factor)
{
    // Refuses NaN, infinity and negative values, leaving the former factor in force.
    if (!std::isfinite(factor) || factor < 0.0f)
        return;
    // Remembered for 3D clips started later; those already placed on channels are changed below.
    m_rolloff = factor;
    for (const Channel& channel : m_channels)
        if (channel.is3D)
            alSourcef(channel.source, AL_ROLLOFF_FACTOR, factor);
}

unsigned SoundMixer::CreateBuffer(const int16_t* frames, size_t frameCount, int channels, int rate)
{
    if (!IsOpen() || frameCount == 0)
        return 0;
    return m_buffers.Acquire(frames, frameCount, channels, rate);
}

void SoundMixer::DeleteBuffer(unsigned buffer, uint32_t generation)
{
    // A new device may give out the same buffer numbers again, so a name from an earlier
    // generation could belong to another sound now and must not be released.
    if (!IsOpen() || buffer == 0 || generation != m_deviceGeneration)
        return;
    m_buffers.Release(buffer);
}
