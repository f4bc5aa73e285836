#include "Platform/SoundFileStream.h"

#include "Platform/SoundMixer.h"

#include <algorithm>

SoundFileStream::~SoundFileStream() { Close(); }

// The file is opened to learn its format and refuse what does not play, and closed
// again until the stream is read.
bool SoundFileStream::Open(std::string_view gamePath)
{
    Close();
    if (!m_reader.Open(gamePath))
        return false;
    m_path = gamePath;
    m_channels = m_reader.Channels();
    m_rate = m_reader.SampleRate();
    m_reader.Close();
    Rewind();
    return true;
}

void SoundFileStream::Close()
{
    m_mixer->StopSource(*this);
    m_reader.Close();
    m_path.clear();
    m_channels = 0;
    m_rate = 0;
}

void SoundFileStream::Rewind()
{
    if (m_reader.IsOpen())
        m_reader.Seek(0);
    m_position = 0;
    m_backwards = false;
}

bool SoundFileStream::Decoder()
{
    if (m_reader.IsOpen())
        return true;
    if (!IsOpen() || !m_reader.Open(m_path))
        return false;
    if (m_reader.Channels() != m_channels || m_reader.SampleRate() != m_rate ||
        (m_position > 0 && !m_reader.Seek(m_position))) {
        m_reader.Close();
        return false;
    }
    return true;
}

size_t SoundFileStream::ReadFrames(int16_t* out, size_t maxFrames)
{
    if (!Decoder())
        return 0;
    size_t done = 0;
    // Two turns at an end without a frame between them mean there is nothing to play.
    int emptyTurns = 0;
    while (done < maxFrames && emptyTurns < 2) {
        int16_t* at = out + done * static_cast<size_t>(Channels());
        const size_t got = m_backwards ? ReadBackwards(at, maxFrames - done) : ReadForwards(at, maxFrames - done);
        done += got;
        if (got > 0) {
            emptyTurns = 0;
            continue;
        }
        ++emptyTurns;
        if (m_loop == LoopMode::Off) {
            m_reader.Close();  // played out: the next play opens it again
            break;
        }
        if (m_loop == LoopMode::Normal) {
            Rewind();
        } else if (m_backwards) {
            TurnAt(0, false);
        } else {
            TurnAt(m_position, true);
        }
    }
    return done;
}

// Back and forth plays each end frame once: the turn skips the frame just played.
void SoundFileStream::TurnAt(int64_t end, bool backwards)
{
    m_backwards = backwards;
    m_position = backwards ? std::max<int64_t>(end - 1, 0) : 1;
    if (!backwards)
        m_reader.Seek(m_position);
}

size_t SoundFileStream::ReadForwards(int16_t* out, size_t maxFrames)
{
    const size_t got = m_reader.Read(out, maxFrames);
    m_position += static_cast<int64_t>(got);
    return got;
}

// Decodes the stretch before the current position and hands its frames out last first.
size_t SoundFileStream::ReadBackwards(int16_t* out, size_t maxFrames)
{
    const int64_t count = std::min<int64_t>(static_cast<int64_t>(maxFrames), m_position);
    if (count <= 0 || !m_reader.Seek(m_position - count))
        return 0;
    const size_t got = m_reader.Read(out, static_cast<size_t>(count));
    if (got != static_cast<size_t>(count))
        return 0;
    const size_t channels = static_cast<size_t>(Channels());
    for (size_t low = 0, high = got - 1; low < high; ++low, --high)
        std::swap_ranges(out + low * channels, out + (low + 1) * channels, out + high * channels);
    m_position -= count;
    return got;
}
