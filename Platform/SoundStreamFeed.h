#pragma once
#include <cstdint>
#include <vector>

class PcmSource;

// What feeds one channel's OpenAL source from a PcmSource: a ring of buffers, queued as
// they are filled and taken back once played. The buffers are made on the channel's first
// stream and kept for the next ones until DeleteBuffers. Needs the device's context current.
class SoundStreamFeed final {
public:
    // Starts feeding from the source; false when its format cannot play or no buffers
    // could be made.
    bool Start(PcmSource& source);
    // Takes back the played buffers, fills and queues the spare ones until the source ends,
    // and restarts the OpenAL source, unless paused, when it ran dry with sound queued.
    void Refill(unsigned alSource, bool paused, std::vector<int16_t>& scratch);
    // Parks the source and holds every buffer spare again; the OpenAL source must have
    // let them go.
    void Detach();
    void DeleteBuffers();

    PcmSource* Source() const { return m_source; }
    bool Ended() const { return m_ended; }  // the source had no more frames

private:
    PcmSource* m_source = nullptr;
    std::vector<unsigned> m_buffers;  // all made for this feed
    std::vector<unsigned> m_spare;
    bool m_ended = false;
};
