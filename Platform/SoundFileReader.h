#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Decodes an Ogg Vorbis, WAV or other libsndfile-readable file to interleaved 16-bit
// frames. The game's Windows-style name goes through the path resolver. A file whose
// header promises nothing playable (no frames, no channels, an absurd rate) is refused
// at Open; more than two channels are folded to mono.
class SoundFileReader {
public:
    SoundFileReader() = default;
    ~SoundFileReader();
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    bool Open(std::string_view gamePath);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

    int Channels() const { return m_outChannels; }
    int SampleRate() const { return m_sampleRate; }
    int64_t Frames() const { return m_frames; }  // as the header says; a truncated file has fewer
    bool Failed() const { return m_failed; }     // a read error happened since Open

    // Up to maxFrames frames from the current position; 0 at the end or after an error.
    size_t Read(int16_t* out, size_t maxFrames);
    bool Seek(int64_t frame);

private:
    struct sf_private_tag* m_file = nullptr;  // libsndfile's SNDFILE
    int m_fileChannels = 0;
    int m_outChannels = 0;
    int m_sampleRate = 0;
    int64_t m_frames = 0;
    bool m_failed = false;
    std::vector<int16_t> m_wide;  // frames of a file with more channels than we play
};
