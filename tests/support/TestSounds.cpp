#include "support/TestSounds.h"

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace TestSounds {

bool WriteTone(const std::filesystem::path& path, const Tone& tone)
{
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = tone.format == Format::Ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    const size_t frames = static_cast<size_t>(tone.seconds * tone.rate);
    std::vector<float> samples(frames * static_cast<size_t>(tone.channels));
    for (size_t frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < tone.channels; ++channel)
            samples[frame * static_cast<size_t>(tone.channels) + static_cast<size_t>(channel)] =
                tone.amplitude * static_cast<float>(std::sin(2.0 * M_PI * tone.hz * static_cast<double>(frame) / tone.rate));
    const bool written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames)) ==
                         static_cast<sf_count_t>(frames);
    return sf_close(file) == 0 && written;
}

std::string TinyModule(int rows)
{
    constexpr int kSampleBytes = 64;
    std::string mod(20, '\0');
    mod.replace(0, 4, "tiny");
    for (int sample = 0; sample < 31; ++sample) {
        std::string header(30, '\0');
        if (sample == 0) {
            header[22] = 0;
            header[23] = kSampleBytes / 2;  // length in words, big-endian
            header[25] = 64;                // volume
            header[26] = 0;                 // loop start
            header[27] = 0;
            header[28] = 0;                 // loop length in words
            header[29] = kSampleBytes / 2;
        } else {
            header[29] = 1;  // an empty sample's loop length is one word
        }
        mod += header;
    }
    mod += static_cast<char>(1);    // song length: one position
    mod += static_cast<char>(127);  // restart byte as trackers write it
    mod += std::string(128, '\0');  // every position plays pattern 0
    mod += "M.K.";
    std::string pattern(64 * 4 * 4, '\0');
    const int period = 214;  // C-3: the sample steps at about 16.6 kHz
    pattern[0] = static_cast<char>(period >> 8);
    pattern[1] = static_cast<char>(period & 0xFF);
    pattern[2] = static_cast<char>(1 << 4);  // sample 1, no effect
    const int breakRow = rows - 1;
    pattern[static_cast<size_t>(breakRow * 16 + 2)] |= 0x0D;  // pattern break on channel 1
    mod += pattern;
    for (int i = 0; i < kSampleBytes; ++i)
        mod += static_cast<char>(i < kSampleBytes / 2 ? 64 : -64);
    return mod;
}

}  // namespace TestSounds
