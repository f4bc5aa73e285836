#include "Platform/SoundClip.h"

#include "Platform/SoundFileReader.h"
#include "Platform/GameFile.h"
#include "Platform/MissingFiles.h"
#include "Platform/SoundMixer.h"

#include <algorithm>

namespace {

constexpr size_t kReadChunkFrames = 16384;

// The sound followed by itself backwards without repeating either end frame, so that
// looping it plays back and forth without a click or a doubled frame.
std::vector<int16_t> BackAndForth(const std::vector<int16_t>& frames, int channels)
{
    const size_t count = frames.size() / static_cast<size_t>(channels);
    std::vector<int16_t> out(frames);
    for (size_t frame = count - 1; frame-- > 1;)
        for (int channel = 0; channel < channels; ++channel)
            out.push_back(frames[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)]);
    return out;
}

}  // namespace

SoundClip::~SoundClip() { Free(); }

bool SoundClip::Load(std::string_view gamePath, bool for3D)
{
    Free();
    SoundFileReader reader;
    if (!reader.Open(gamePath)) {
        if (!GameFileExists(gamePath))
            MissingFiles::Note(gamePath);
        return false;
    }
    const int fileChannels = reader.Channels();
    std::vector<int16_t> chunk(kReadChunkFrames * static_cast<size_t>(fileChannels));
    std::vector<int16_t> frames;
    size_t total = 0;
    while (size_t got = reader.Read(chunk.data(), kReadChunkFrames)) {
        total += got;
        if (total > kMaxFrames)
            return false;
        frames.insert(frames.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(got * fileChannels));
    }
    if (reader.Failed() || total == 0)
        return false;
    if (for3D && fileChannels == 2) {
        for (size_t frame = 0; frame < total; ++frame)
            frames[frame] = static_cast<int16_t>((frames[2 * frame] + frames[2 * frame + 1]) / 2);
        frames.resize(total);
    }
    m_frames = std::move(frames);
    m_frames.shrink_to_fit();  // grown chunk by chunk (and folded to mono): up to twice its size
    m_channels = for3D ? 1 : fileChannels;
    m_rate = reader.SampleRate();
    m_is3D = for3D;
    Buffer(LoopMode::Off);  // hands the sound to the device now, not at its first play
    return true;
}

void SoundClip::Free()
{
    if (!IsLoaded())
        return;
    m_mixer->StopClip(*this);
    DropBuffers();
    m_frames.clear();
    m_frames.shrink_to_fit();
    m_channels = 0;
    m_rate = 0;
    m_is3D = false;
}

unsigned SoundClip::Buffer(LoopMode mode) const
{
    if (!IsLoaded() || !m_mixer->IsOpen())
        return 0;
    if (m_bufferGeneration != m_mixer->DeviceGeneration()) {
        m_forward = 0;  // belonged to an earlier device, which took them along
        m_backAndForth = 0;
        m_bufferGeneration = m_mixer->DeviceGeneration();
    }
    if (mode == LoopMode::BackAndForth && FrameCount() > 2) {
        if (m_backAndForth == 0) {
            const std::vector<int16_t> both = BackAndForth(m_frames, m_channels);
            m_backAndForth = m_mixer->CreateBuffer(both.data(), both.size() / static_cast<size_t>(m_channels),
                                                   m_channels, m_rate);
        }
        return m_backAndForth;
    }
    if (m_forward == 0)
        m_forward = m_mixer->CreateBuffer(m_frames.data(), FrameCount(), m_channels, m_rate);
    return m_forward;
}

void SoundClip::DropBuffers() const
{
    m_mixer->DeleteBuffer(m_forward, m_bufferGeneration);
    m_mixer->DeleteBuffer(m_backAndForth, m_bufferGeneration);
    m_forward = 0;
    m_backAndForth = 0;
}
