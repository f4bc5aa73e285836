/*
 * Has OpenAL Soft mix into a WAV file instead of a sound card, then reads that file back and
 * measures it. The constructor writes the configuration and points the environment at it, so it
 * must run before OpenAL Soft reads its settings. Read splits the recording into left and right
 * samples, on which the Recording methods work in frame indices.
 */
#include "support/WaveCapture.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

double RmsOf(const std::vector<float>& samples, size_t begin, size_t end)
{
    // An end past the recording is cut back to its length; an empty range gives 0 rather than a
    // division by zero.
    end = std::min(end, samples.size());
    if (begin >= end)
        return 0.0;
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

}  // namespace

const TempFolder& WaveCapture::Folder()
{
    // One folder serves every capture in the process, so they share one recording path; it is
    // removed at program exit.
    static const TempFolder folder;
    return folder;
}

std::filesystem::path WaveCapture::WavPath()
{
    return Folder() / "capture.wav";
}

WaveCapture::WaveCapture()
{
    // A recording is read only when this capture's device wrote it.
    std::error_code ignored;
    std::filesystem::remove(WavPath(), ignored);
    // Plain float output at the game's rate with nothing OpenAL would add on its own
    // (limiter, dither, HRTF), so levels read back as they were mixed.
    Folder().Write("alsoft.conf",
                   "[general]\n"
                   "drivers = wave\n"
                   "channels = stereo\n"
                   "sample-type = float32\n"
                   "frequency = 44100\n"
                   "hrtf = false\n"
                   "output-limiter = false\n"
                   "dither = false\n"
                   "[wave]\n"
                   "file = " + WavPath().string() + "\n");
    setenv("ALSOFT_CONF", (Folder() / "alsoft.conf").c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");  // it would win over the file
}

bool WaveCapture::Read(Recording& out) const
{
    SF_INFO info{};
    SNDFILE* file = sf_open(WavPath().c_str(), SFM_READ, &info);
    if (file == nullptr)
        return false;
    // Reached only once the file has opened: a failed open leaves the caller's recording as it
    // was.
    out = Recording{};
    out.rate = info.samplerate;
    std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t got = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    // Only the frames actually decoded are copied, so a short read adds no false silence.
    for (sf_count_t frame = 0; frame < got; ++frame) {
        const size_t at = static_cast<size_t>(frame) * static_cast<size_t>(info.channels);
        out.left.push_back(frames[at]);
        // A mono file fills both sides alike.
        out.right.push_back(info.channels > 1 ? frames[at + 1] : frames[at]);
    }
    return true;
}

size_t WaveCapture::Recording::Onset(float threshold, size_t from) const
{
    for (size_t i = from; i < Frames(); ++i)
        if (std::fabs(left[i]) > threshold || std::fabs(right[i]) > threshold)
            return i;
    return Frames();
}

// One past the last loud frame: if that is frame 99, the result is 100. Counting i one ahead of
// the index keeps the unsigned counter from wrapping below zero.
size_t WaveCapture::Recording::End(float threshold) const
{
    for (size_t i = Frames(); i > 0; --i)
        if (std::fabs(left[i - 1]) > threshold || std::fabs(right[i - 1]) > threshold)
            return i;
    return 0;
}

size_t WaveCapture::Recording::QuietFrom(size_t from, float threshold, size_t window) const
{
    size_t quiet = 0;
    for (size_t i = from; i < Frames(); ++i) {
        const bool loud = std::fabs(left[i]) > threshold || std::fabs(right[i]) > threshold;
        // A single loud frame on either side restarts the count. With a window of 3 and frames 12
        // to 14 quiet after a loud 11, the count is full at i = 14 and 14 + 1 - 3 gives 12, the
        // start of the run.
        quiet = loud ? 0 : quiet + 1;
        if (quiet == window)
            return i + 1 - window;
    }
    return Frames();
}

std::optional<double> WaveCapture::MixedSeconds()
{
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_device_clock"))
        return std::nullopt;
    const auto getInteger64 =
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    if (!getInteger64)
        return std::nullopt;
    // The device clock counts nanoseconds, so 1500000000 becomes 1.5 seconds.
    ALCint64SOFT nanoseconds = 0;
    getInteger64(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return static_cast<double>(nanoseconds) / 1e9;
}

double WaveCapture::Recording::Rms(size_t begin, size_t end) const
{
    const double l = RmsOf(left, begin, end);
    const double r = RmsOf(right, begin, end);
    // Averages the power of the two sides, not their levels: 0.5 on the left and silence on the
    // right give about 0.354, not 0.25.
    return std::sqrt((l * l + r * r) / 2.0);
}

double WaveCapture::Recording::RmsLeft(size_t begin, size_t end) const { return RmsOf(left, begin, end); }
double WaveCapture::Recording::RmsRight(size_t begin, size_t end) const { return RmsOf(right, begin, end); }
