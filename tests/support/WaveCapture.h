#pragma once
#include "support/TempFolder.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

// Sends this process's OpenAL output to a WAV file instead of a sound card, so a test can
// listen to what was played. OpenAL Soft reads its configuration once per process, at
// its first device: build the first capture before any sound device opens. Every capture
// of a process therefore writes the same file, each device that opens starting it anew;
// a capture removes what an earlier one left. The file is complete once the device has
// closed.
class WaveCapture {
public:
    struct Recording {
        int rate = 0;
        std::vector<float> left;
        std::vector<float> right;

        size_t Frames() const { return left.size(); }
        double Seconds(size_t frames) const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
        size_t At(double seconds) const { return static_cast<size_t>(seconds * rate); }
        // The first frame louder than the threshold on either side; Frames() when none is.
        size_t Onset(float threshold, size_t from = 0) const;
        // One past the last frame louder than the threshold; 0 when none is.
        size_t End(float threshold) const;
        // The first frame from `from` on that starts `window` frames all at or below the
        // threshold; Frames() when there is none.
        size_t QuietFrom(size_t from, float threshold, size_t window) const;
        // Root mean square of both sides together (or one side) over [begin, end).
        double Rms(size_t begin, size_t end) const;
        double RmsLeft(size_t begin, size_t end) const;
        double RmsRight(size_t begin, size_t end) const;
    };

    WaveCapture();
    static std::filesystem::path WavPath();
    // False when no file was written: the process chose its output before the capture.
    bool Read(Recording& out) const;

    // Seconds of sound the current OpenAL device has mixed, on the device's own clock;
    // empty when no device is current or it keeps no such clock. The recording runs on
    // this clock, not the test's: a busy machine can hold the mixer back and let it
    // catch up in one go, so only this clock says where in the recording a call falls.
    static std::optional<double> MixedSeconds();

private:
    static const TempFolder& Folder();  // the process's one, removed at exit
};
