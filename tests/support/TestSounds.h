#pragma once
#include <filesystem>
#include <string>

// Sounds made by the tests themselves: sine tones encoded with libsndfile and a tiny
// hand-built ProTracker module.
namespace TestSounds {

enum class Format { Wav, Ogg };

struct Tone {
    double seconds = 0.3;
    float amplitude = 0.25f;
    double hz = 440.0;
    int channels = 1;
    int rate = 44100;
    Format format = Format::Wav;
};

// False when libsndfile could not write the file.
bool WriteTone(const std::filesystem::path& path, const Tone& tone);

// A four-channel .mod ("M.K.") of one pattern: a looping square-wave sample played on
// channel 1 from the first row, and a pattern break after `rows` rows, so one pass of
// the song lasts rows x 6 ticks x 20 ms.
std::string TinyModule(int rows);

}  // namespace TestSounds
