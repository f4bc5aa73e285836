#pragma once
#include "torvStatic/Archive/RarHuffmanTable.h"

#include <array>
#include <cstddef>
#include <cstdint>

class RarBitInput;

// The Huffman tables of the compressed method as the stream sends them: main, distance
// and repeat tables for an LZ block, one table a channel for an audio block. A block's
// header sends the code lengths whole or as changes to those of the tables before, which
// are kept from entry to entry of a solid stream.
class RarCodeTables final {
public:
    static constexpr size_t kMainSymbols = 298;
    static constexpr size_t kDistanceSymbols = 48;
    static constexpr size_t kRepeatSymbols = 28;
    static constexpr size_t kAudioSymbols = 257;
    static constexpr size_t kMaxChannels = 4;

    // A stream starts with no lengths before to change.
    void Reset() { m_previousLengths.fill(0); }
    // Reads a block header and its tables; false when the stream ran past its data or
    // repeats a length before the first.
    bool Read(RarBitInput& input);

    bool AudioBlock() const { return m_audioBlock; }
    uint32_t Channels() const { return m_channels; }  // of the last audio block, 1-4
    const RarHuffmanTable& Main() const { return m_main; }
    const RarHuffmanTable& Distance() const { return m_distance; }
    const RarHuffmanTable& Repeat() const { return m_repeat; }
    const RarHuffmanTable& Audio(uint32_t channel) const { return m_audio[channel]; }

private:
    bool ReadLengths(RarBitInput& input, uint8_t* lengths, size_t count) const;

    RarHuffmanTable m_main;
    RarHuffmanTable m_distance;
    RarHuffmanTable m_repeat;
    std::array<RarHuffmanTable, kMaxChannels> m_audio;
    std::array<uint8_t, kAudioSymbols * kMaxChannels> m_previousLengths{};
    bool m_audioBlock = false;
    uint32_t m_channels = 1;
};
