#pragma once
#include "Platform/PcmSource.h"
#include "Platform/SoundFileReader.h"
#include "Platform/SoundTypes.h"

#include <string>
#include <string_view>

class SoundMixer;

// A sound file decoded while it plays (music, long voices), in one of the loop modes. The
// mixer pulls from it through PcmSource; a change of loop mode takes effect when the
// decoding reaches an end of the sound. Closing or destroying the stream stops its channel.
//
// The file's decoder is held only while the stream is read: it is made at the first read
// after Open, after the sound ended or after the mixer parked the stream, and goes at the
// end of a sound that does not loop and when the mixer parks it. A level keeps its
// fanfares and cues as streams that play for seconds in minutes, and an Ogg Vorbis
// decoder's tables take 100 to 200 KB. A file that no longer gives the sound Open found
// (gone, or another format) plays as ended.
class SoundFileStream final : public PcmSource {
public:
    explicit SoundFileStream(SoundMixer& mixer) : m_mixer(&mixer) {}
    ~SoundFileStream() override;
    SoundFileStream(const SoundFileStream&) = delete;
    SoundFileStream& operator=(const SoundFileStream&) = delete;

    // False when the file is missing, unreadable or holds no sound.
    bool Open(std::string_view gamePath);
    void Close();
    bool IsOpen() const { return !m_path.empty(); }
    bool HoldsDecoder() const { return m_reader.IsOpen(); }

    void SetLoopMode(LoopMode mode) { m_loop = mode; }
    LoopMode GetLoopMode() const { return m_loop; }

    int Channels() const override { return m_channels; }
    int SampleRate() const override { return m_rate; }
    size_t ReadFrames(int16_t* out, size_t maxFrames) override;
    void Rewind() override;
    void Park() override { m_reader.Close(); }

private:
    // Opens the file again where it is not open, at the position reached; false when it
    // no longer gives the sound Open found.
    bool Decoder();
    void TurnAt(int64_t end, bool backwards);
    size_t ReadForwards(int16_t* out, size_t maxFrames);
    size_t ReadBackwards(int16_t* out, size_t maxFrames);

    SoundMixer* m_mixer;
    SoundFileReader m_reader;  // open only while read
    std::string m_path;        // empty while closed
    int m_channels = 0;
    int m_rate = 0;
    LoopMode m_loop = LoopMode::Off;
    int64_t m_position = 0;  // next frame to decode
    bool m_backwards = false;
};
