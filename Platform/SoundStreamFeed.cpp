/*
 * Keeps an OpenAL source supplied with sound read from a PcmSource. Start makes the buffers and
 * takes the source, each Refill moves the played buffers to the spare list, fills them and queues
 * them again, and Detach gives the source up. Refill uses m_source unchecked, so it needs a
 * successful Start before it.
 */
#include "Platform/SoundStreamFeed.h"

#include "Platform/PcmSource.h"
#include "Platform/SoundFormat.h"

#include <AL/al.h>

#include <cstddef>

namespace {

constexpr size_t kFeedBuffers = 6;
constexpr size_t kFeedFrames = 4096;  // six of them hold about half a second at 44.1 kHz

}  // namespace

bool SoundStreamFeed::Start(PcmSource& source)
{
    if (source.Channels() < 1 || source.Channels() > 2 || source.SampleRate() <= 0)
        return false;
    // Later starts skip this and rely on Detach having made every buffer spare again.
    if (m_buffers.empty()) {
        m_buffers.resize(kFeedBuffers);
        // Clears an error left by an earlier call, which would otherwise pass for a failure of
        // alGenBuffers.
        alGetError();
        alGenBuffers(static_cast<ALsizei>(kFeedBuffers), m_buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            m_buffers.clear();
            return false;
        }
        m_spare = m_buffers;
    }
    m_source = &source;
    return true;
}

void SoundStreamFeed::Refill(unsigned alSource, bool paused, std::vector<int16_t>& scratch)
{
    ALint processed = 0;
    alGetSourcei(alSource, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(alSource, 1, &buffer);
        m_spare.push_back(buffer);
    }
    const int channels = m_source->Channels();
    scratch.resize(kFeedFrames * static_cast<size_t>(channels));
    while (!m_ended && !m_spare.empty()) {
        const size_t frames = m_source->ReadFrames(scratch.data(), kFeedFrames);
        if (frames == 0) {
            m_ended = true;
            break;
        }
        const ALuint buffer = m_spare.back();
        m_spare.pop_back();
        // Only the frames read are uploaded: a last read of 1000 stereo frames gives 4000 bytes.
        alBufferData(buffer, SoundFormat::Of(channels), scratch.data(),
                     static_cast<ALsizei>(frames * static_cast<size_t>(channels) * sizeof(int16_t)),
                     m_source->SampleRate());
        alSourceQueueBuffers(alSource, 1, &buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(alSource, AL_SOURCE_STATE, &state);
    ALint queued = 0;
    alGetSourcei(alSource, AL_BUFFERS_QUEUED, &queued);
    // OpenAL stops a source that has played its whole queue, and queueing more does not restart
    // it. The first Refill starts a new sound here too; after the end, an empty queue leaves it
    // stopped.
    if (!paused && state != AL_PLAYING && queued > 0)
        alSourcePlay(alSource);
}

void SoundStreamFeed::Detach()
{
    if (m_source != nullptr)
        m_source->Park();
    m_source = nullptr;
    m_spare = m_buffers;
    m_ended = false;
}

void SoundStreamFeed::DeleteBuffers()
{
    if (!m_buffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
    m_buffers.clear();
    m_spare.clear();
}
