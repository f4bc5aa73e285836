#pragma once
#include "Platform/PcmSource.h"
#include "Platform/SoundFileReader.h"
#include "Platform/SoundTypes.h"

#include <string_view>
#include <vector>

class SoundMixer;

// A sound file decoded while it plays (music, long voices), in one of the loop modes. The
// mixer pulls from it through PcmSource; a change of loop mode takes effect when the
// decoding reaches an end of the sound. Closing or destroying the stream stops its channel.
class SoundFileStream final : public PcmSource {
public:
    explicit SoundFileStream(SoundMixer& mixer) : m_mixer(&mixer) {}
    ~SoundFileStream() override;
    SoundFileStream(const SoundFileStream&) = delete;
    SoundFileStream& operator=(const SoundFileStream&) = delete;

    // False when the file is missing, unreadable or holds no sound.
    bool Open(std::string_view gamePath);
    void Close();
    bool IsOpen() const { return m_reader.IsOpen(); }

    void SetLoopMode(LoopMode mode) { m_loop = mode; }
    LoopMode GetLoopMode() const { return m_loop; }

    int Channels() const override { return m_reader.Channels(); }
    int SampleRate() const override { return m_reader.SampleRate(); }
    size_t ReadFrames(int16_t* out, size_t maxFrames) override;
    void Rewind() override;

private:
    void TurnAt(int64_t end, bool backwards);
    size_t ReadForwards(int16_t* out, size_t maxFrames);
    size_t ReadBackwards(int16_t* out, size_t maxFrames);

    SoundMixer* m_mixer;
    SoundFileReader m_reader;
    LoopMode m_loop = LoopMode::Off;
    int64_t m_position = 0;  // next frame to decode
    bool m_backwards = false;
};
