/*
 * Keeps one OpenAL buffer for each distinct sound and counts its users. A request is matched by
 * digest, length and format against the list of held buffers before anything is uploaded, and a
 * buffer goes when its count reaches zero or the whole device closes.
 */
#include "Platform/SharedSoundBuffers.h"

#include "Platform/SoundFormat.h"

#include <AL/al.h>

#include <algorithm>

namespace {

// FNV-1a over the samples' bytes: with the length and format, what tells two clips'
// sounds apart for sharing one buffer.
uint64_t DigestOf(const int16_t* frames, size_t bytes)
{
    const auto* byte = reinterpret_cast<const unsigned char*>(frames);
    uint64_t digest = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < bytes; ++i)
        digest = (digest ^ byte[i]) * 0x100000001b3ull;
    return digest;
}

}  // namespace

unsigned SharedSoundBuffers::Acquire(const int16_t* frames, size_t frameCount, int channels, int rate)
{
    const size_t bytes = frameCount * static_cast<size_t>(channels) * sizeof(int16_t);
    // OpenAL takes the size as a signed 32-bit number, so a larger sound is refused before the
    // cast below could change it.
    if (bytes > static_cast<size_t>(INT32_MAX))
        return 0;
    const uint64_t digest = DigestOf(frames, bytes);
    for (Held& held : m_held)
        if (held.digest == digest && held.frameCount == frameCount && held.channels == channels && held.rate == rate) {
            ++held.users;
            return held.name;
        }
    // Clears an error left by an earlier call, which the check below would take for its own.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    alBufferData(buffer, SoundFormat::Of(channels), frames, static_cast<ALsizei>(bytes), rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    m_held.push_back(Held{buffer, digest, frameCount, channels, rate, 1});
    return buffer;
}

void SharedSoundBuffers::Release(unsigned buffer)
{
    const auto found =
        std::find_if(m_held.begin(), m_held.end(), [buffer](const Held& held) { return held.name == buffer; });
    // An unknown name is ignored. With two users the count drops to 1 and the buffer stays; the
    // next release deletes it.
    if (found == m_held.end() || --found->users > 0)
        return;
    m_held.erase(found);
    alDeleteBuffers(1, &buffer);
}

void SharedSoundBuffers::DeleteAll()
{
    for (const Held& held : m_held)
        alDeleteBuffers(1, &held.name);
    m_held.clear();
}
