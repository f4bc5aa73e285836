#pragma once
#include "torvStatic/Archive/RarAudioChannel.h"
#include "torvStatic/Archive/RarAudioPairTable.h"
#include "torvStatic/Archive/RarBitBuffer.h"
#include "torvStatic/Archive/RarHuffmanTable.h"
#include "torvStatic/Archive/RarWindow.h"

#include <array>
#include <cstddef>
#include <cstdint>

class RarBitInput;

// Where a decoded entry goes: a buffer of the entry's unpacked size. Entries of a solid
// archive that come before the wanted one are decoded without a destination.
struct RarOutput {
    uint8_t* data = nullptr;
    size_t capacity = 0;
    size_t size = 0;
};

// The archive's compressed method: LZ77 over a 1 MiB window with Huffman-coded symbols,
// tables sent fresh or as changes to the previous ones, and the audio mode whose
// adaptive predictors turn residuals back into samples. All state lives here between
// the entries of one extraction, so that a solid archive's entries share it.
class Rar20Unpacker final {
public:
    enum class Result {
        Complete,        // the entry's byte count was reached (its CRC still decides)
        BufferOverrun,   // the output would have passed the unpacked size
        Corrupt,         // the stream ran past its data or sent an impossible table
    };

    // The window is borrowed and must be allocated before the first Unpack.
    explicit Rar20Unpacker(RarWindow& window) : m_history(window) {}
    Rar20Unpacker(const Rar20Unpacker&) = delete;
    Rar20Unpacker& operator=(const Rar20Unpacker&) = delete;

    // Decodes one entry whose packed bytes the input was started on. continuesSolid:
    // the entry carries on the stream of the one before (window, tables, predictors).
    Result Unpack(RarBitInput& input, bool continuesSolid, uint64_t unpackedSize, RarOutput* output);

    static constexpr uint32_t kWindowSize = RarWindow::kSize;

private:
    static constexpr uint32_t kWindowMask = kWindowSize - 1;
    static constexpr size_t kMainSymbols = 298;
    static constexpr size_t kDistanceSymbols = 48;
    static constexpr size_t kRepeatSymbols = 28;
    static constexpr size_t kAudioSymbols = 257;
    static constexpr size_t kMaxChannels = 4;

    void ResetStream();
    bool ReadTables(RarBitInput& input);
    bool ReadLengths(RarBitInput& input, uint8_t* lengths, size_t count);
    bool Flush();
    struct Match {
        uint32_t length;
        uint32_t distance;
    };
    // Reads the rest of a match symbol and records it in the old distances.
    Match DecodeMatch(uint32_t symbol, RarBitBuffer& bits);
    // Copies into the window at target (masked); returns target + length, unmasked.
    uint32_t CopyMatch(uint32_t target, Match match);
    // Copies into the output at target, never past its end; returns target + length. The
    // copies that chunks of 16 cannot do go to CopyMatchToOutputNear.
    uint32_t CopyMatchToOutput(uint32_t target, Match match);
    uint32_t CopyMatchToOutputNear(uint32_t target, Match match);
    uint32_t LastRunStart() const;  // the last position a run may decode at
    void DecodeTrailingSymbol(RarBitInput& input, bool& corrupt);
    // One step of the main loop; false when the stream turned out corrupt.
    bool DecodeAudioSymbol(RarBitInput& input, int64_t& remaining);
    bool DecodeMainSymbol(RarBitInput& input, int64_t& remaining);
    // The same steps built for processors with BMI2, whose shifts by a count in a register
    // take one instruction instead of two or three (the decoder shifts by every code's length).
    bool DecodeAudioSymbolBmi2(RarBitInput& input, int64_t& remaining);
    bool DecodeMainSymbolBmi2(RarBitInput& input, int64_t& remaining);
    // What both builds of a step run, inlined into each.
    bool DecodeAudioStep(RarBitInput& input, int64_t& remaining);
    bool DecodeMainStep(RarBitInput& input, int64_t& remaining);
    template <bool ToOutput>
    bool DecodeMainRun(RarBitInput& input, int64_t& remaining);
    // An audio run, written for each channel count so that the predictors stay in registers.
    template <uint32_t Channels>
    bool DecodeAudioRun(RarBitInput& input, int64_t& remaining);
    struct AudioRun {
        RarBitBuffer bits;
        size_t end;  // the bit position no symbol of the run may start at or past
        uint32_t position;
        int32_t channelDelta;
        int64_t left;  // bytes the run may still decode
        bool newTables = false;
    };
    // The part of a run in whole turns of the channels from channel 0; stops at a turn's
    // end when the next might pass left or the run's end, or at the symbol for new tables.
    template <uint32_t Channels>
    void DecodeAudioTurns(AudioRun& run);

    RarWindow& m_history;
    // Where the current entry decodes to: m_history's bytes, or the output's when the entry
    // starts a stream and is wanted whole. Then the output is the history (every byte the
    // stream wrote lies in it, at its own offset), no window is touched and nothing copied.
    uint8_t* m_window = nullptr;
    bool m_toOutput = false;
    uint32_t m_outputEnd = 0;       // with m_toOutput: the output's size, where decoding must stop
    bool m_streamStarted = false;   // the window holds the stream decoded so far
    uint32_t m_windowPos = 0;       // in the output, with m_toOutput
    uint32_t m_writePos = 0;
    RarOutput* m_output = nullptr;
    bool m_overrun = false;

    RarHuffmanTable m_main;
    RarHuffmanTable m_distance;
    RarHuffmanTable m_repeat;
    std::array<RarHuffmanTable, kMaxChannels> m_audioTables;
    RarAudioPairTable m_audioPairs;  // for two channels; made when a long run first needs it
    bool m_audioPairsMade = false;
    std::array<uint8_t, kAudioSymbols * kMaxChannels> m_previousLengths{};

    std::array<uint32_t, 4> m_oldDistance{};
    uint32_t m_oldDistancePos = 0;
    uint32_t m_lastDistance = 0;
    uint32_t m_lastLength = 0;

    bool m_audioBlock = false;
    uint32_t m_channels = 1;
    uint32_t m_currentChannel = 0;
    int32_t m_channelDelta = 0;
    std::array<RarAudioChannel, kMaxChannels> m_audio{};
};
