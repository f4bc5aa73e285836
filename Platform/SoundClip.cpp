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

// The sound of the file as a clip keeps it: whole, in 16-bit frames, folded to mono for 3D.
bool Decode(std::string_view gamePath, bool for3D, std::vector<int16_t>& frames, int& channels, int& rate)
{
    frames.clear();
    SoundFileReader reader;
    if (!reader.Open(gamePath)) {
        if (!GameFileExists(gamePath))
            MissingFiles::Note(gamePath);
        return false;
    }
    const int fileChannels = reader.Channels();
    std::vector<int16_t> chunk(kReadChunkFrames * static_cast<size_t>(fileChannels));
    size_t total = 0;
    while (size_t got = reader.Read(chunk.data(), kReadChunkFrames)) {
        total += got;
        if (total > SoundClip::kMaxFrames)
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
    frames.shrink_to_fit();  // grown chunk by chunk (and folded to mono): up to twice its size
    channels = for3D ? 1 : fileChannels;
    rate = reader.SampleRate();
    return true;
}

}  // namespace

SoundClip::~SoundClip() { Free(); }

bool SoundClip::Load(std::string_view gamePath, bool for3D)
{
    Free();
    std::vector<int16_t> frames;
    int channels = 0;
    int rate = 0;
    if (!Decode(gamePath, for3D, frames, channels, rate))
        return false;
    m_path = gamePath;
    m_frameCount = frames.size() / static_cast<size_t>(channels);
    m_frames = std::move(frames);
    m_channels = channels;
    m_rate = rate;
    m_is3D = for3D;
    // Hands the sound to the device now, not at its first play; the device keeps a copy.
    if (Buffer(LoopMode::Off) != 0) {
        m_frames.clear();
        m_frames.shrink_to_fit();
    }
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
    m_path.clear();
    m_frameCount = 0;
    m_channels = 0;
    m_rate = 0;
    m_is3D = false;
}

const std::vector<int16_t>& SoundClip::Frames(std::vector<int16_t>& decoded) const
{
    if (!m_frames.empty())
        return m_frames;
    int channels = 0;
    int rate = 0;
    if (!Decode(m_path, m_is3D, decoded, channels, rate) || channels != m_channels || rate != m_rate ||
        decoded.size() != m_frameCount * static_cast<size_t>(channels))
        decoded.clear();
    return decoded;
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
            std::vector<int16_t> decoded;
            const std::vector<int16_t>& frames = Frames(decoded);
            if (frames.empty())
                return Buffer(LoopMode::Off);  // the file has gone: the sound loops forwards
            const std::vector<int16_t> both = BackAndForth(frames, m_channels);
            m_backAndForth = m_mixer->CreateBuffer(both.data(), both.size() / static_cast<size_t>(m_channels),
                                                   m_channels, m_rate);
        }
        return m_backAndForth;
    }
    if (m_forward == 0) {
        std::vector<int16_t> decoded;
        const std::vector<int16_t>& frames = Frames(decoded);
        if (!frames.empty())
            m_forward = m_mixer->CreateBuffer(frames.data(), m_frameCount, m_channels, m_rate);
    }
    return m_forward;
}

void SoundClip::DropBuffers() const
{
    m_mixer->DeleteBuffer(m_forward, m_bufferGeneration);
    m_mixer->DeleteBuffer(m_backAndForth, m_bufferGeneration);
    m_forward = 0;
    m_backAndForth = 0;
}
