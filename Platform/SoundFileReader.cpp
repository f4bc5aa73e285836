/*
 * Reads sound files through libsndfile and hands out 16-bit frames in one or two channels. Opening
 * checks the header and fixes the output format; reads then either go straight to the caller or
 * pass through a wide scratch buffer to be averaged to mono. An error while reading blocks further
 * reads until a seek or a new open.
 */
#include "Platform/SoundFileReader.h"

#include "Platform/GameFile.h"
#include "Platform/PathResolver.h"

#include <sndfile.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kMaxChannels = 64;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

}  // namespace

SoundFileReader::~SoundFileReader() { Close(); }

bool SoundFileReader::Open(std::string_view gamePath)
{
    // Closing first means a failed open leaves the reader closed, not on its former file.
    Close();
    const std::string path = PathResolver::Resolve(gamePath);
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        if (GameFileExists(path))  // a missing sound is silent, as the game expects
            std::fprintf(stderr, "Sound: [%s] not a sound file that can be read\n", path.c_str());
        return false;
    }
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < kMinRate ||
        info.samplerate > kMaxRate || info.frames <= 0) {
        std::fprintf(stderr, "Sound: [%s] no playable sound in the file\n", path.c_str());
        sf_close(file);
        return false;
    }
    m_file = file;
    m_fileChannels = info.channels;
    // A six-channel file reports one channel here, and that difference sends Read down its folding
    // path.
    m_outChannels = info.channels <= 2 ? info.channels : 1;
    m_sampleRate = info.samplerate;
    m_frames = info.frames;
    m_failed = false;
    return true;
}

void SoundFileReader::Close()
{
    if (m_file != nullptr)
        sf_close(m_file);
    m_file = nullptr;
    m_fileChannels = 0;
    m_outChannels = 0;
    m_sampleRate = 0;
    m_frames = 0;
    m_wide.clear();
}

size_t SoundFileReader::Read(int16_t* out, size_t maxFrames)
{
    if (m_file == nullptr || m_failed || maxFrames == 0)
        return 0;
    if (m_fileChannels == m_outChannels) {
        const sf_count_t got = sf_readf_short(m_file, out, static_cast<sf_count_t>(maxFrames));
        // A count of 0 means either the end or an error; only sf_error tells them apart.
        if (got <= 0 && sf_error(m_file) != SF_ERR_NO_ERROR)
            m_failed = true;
        return got > 0 ? static_cast<size_t>(got) : 0;
    }
    m_wide.resize(maxFrames * static_cast<size_t>(m_fileChannels));
    const sf_count_t got = sf_readf_short(m_file, m_wide.data(), static_cast<sf_count_t>(maxFrames));
    if (got <= 0) {
        if (sf_error(m_file) != SF_ERR_NO_ERROR)
            m_failed = true;
        return 0;
    }
    // Averages each frame in int, where even 64 full-scale samples cannot overflow: six channels
    // summing to 600 give 100.
    for (sf_count_t frame = 0; frame < got; ++frame) {
        int sum = 0;
        for (int channel = 0; channel < m_fileChannels; ++channel)
            sum += m_wide[static_cast<size_t>(frame * m_fileChannels + channel)];
        out[frame] = static_cast<int16_t>(sum / m_fileChannels);
    }
    return static_cast<size_t>(got);
}

bool SoundFileReader::Seek(int64_t frame)
{
    if (m_file == nullptr)
        return false;
    // A seek gives a failed reader another chance to read.
    m_failed = false;
    return sf_seek(m_file, frame, SEEK_SET) == frame;
}
