#pragma once
#include <span>
#include <string>

// Encodes mono sound into an Ogg Vorbis file: the counterpart of SoundFileReader, for
// the content tools. The path is a host path (tools write into the build's
// installation folder, not through the game's names).
class SoundFileWriter final {
public:
    // Vorbis quality 0..1: lower gives smaller files; 0.3 keeps effects clean enough.
    explicit SoundFileWriter(double quality = 0.3) : m_quality(quality) {}

    // Samples run -1..1; beyond that they are clipped. False, with the reason in
    // Error(), when nothing playable could be written; no half-written file is left.
    bool WriteMonoOgg(const std::string& path, std::span<const float> samples, int sampleRate);
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& path, const std::string& reason);

    double m_quality;
    std::string m_error;
};
