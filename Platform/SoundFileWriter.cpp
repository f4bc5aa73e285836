/*
 * Encodes mono float samples to Ogg Vorbis through libsndfile, clipping and writing them in chunks
 * so that long sounds need only a small working copy. Each failure is recorded as text with the
 * path in front, and a file that was opened but not completed is removed.
 */
#include "Platform/SoundFileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMinOggRate = 8000;
constexpr int kMaxOggRate = 192000;
constexpr size_t kChunkFrames = 4096;

}  // namespace

bool SoundFileWriter::WriteMonoOgg(const std::string& path, std::span<const float> samples, int sampleRate)
{
    m_error.clear();
    if (samples.empty())
        return Fail(path, "no samples to write");
    if (sampleRate < kMinOggRate || sampleRate > kMaxOggRate)
        return Fail(path, "sample rate " + std::to_string(sampleRate) + " outside 8000..192000");
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return Fail(path, sf_strerror(nullptr));
    double quality = std::clamp(m_quality, 0.0, 1.0);
    // The encoder takes its quality only before the first samples are written.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));

    // Clipped here: Vorbis would carry values beyond full scale into the decoder.
    std::vector<float> chunk;
    bool written = true;
    for (size_t at = 0; written && at < samples.size(); at += kChunkFrames) {
        // The last part is shorter: 10000 samples go out as 4096, 4096 and 1808.
        const auto part = samples.subspan(at, std::min(kChunkFrames, samples.size() - at));
        chunk.resize(part.size());
        std::transform(part.begin(), part.end(), chunk.begin(), [](float s) { return std::clamp(s, -1.0f, 1.0f); });
        const auto frames = static_cast<sf_count_t>(chunk.size());
        written = sf_writef_float(file, chunk.data(), frames) == frames;
    }
    // The reason is fetched before closing, since the handle is no longer valid afterwards.
    const std::string reason = written ? "" : sf_strerror(file);
    // Closing writes out what the encoder still holds, so its result counts as part of the
    // writing.
    const bool closed = sf_close(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return Fail(path, written ? "could not finish the file" : reason);
    }
    return true;
}

bool SoundFileWriter::Fail(const std::string& path, const std::string& reason)
{
    m_error = path + ": " + reason;
    return false;
}
