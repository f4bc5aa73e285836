#pragma once
#include "torvStatic/Archive/RarBitBuffer.h"
#include "torvStatic/Archive/RarCodeTables.h"
#include "torvStatic/Archive/RarWindow.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The LZ mode of the compressed method: Huffman-coded literals and matches, a match
// copying from up to a window back (or a distance repeated from the last four). The last
// distances and the last match last from entry to entry of a solid stream.
class RarLzDecoder final {
public:
    static constexpr uint32_t kLongestMatch = 260;  // bytes one symbol may write

    // A stretch of the window (or of an output decoded in place) the decoder may fill: the
    // caller made sure that none of its checks (input refill, flush, window end, end of
    // entry) can fire before lastStart.
    struct Run {
        RarBitBuffer bits;
        size_t bitsEnd;  // the bit position no symbol of the run may start at or past
        uint8_t* window;
        uint32_t position;   // unmasked: a match may end past the window's end
        uint32_t lastStart;  // the last position a symbol may decode at
        uint32_t outputEnd;  // decoding in place: the output's size, nothing written past it
        int64_t left;        // bytes the entry still has
        bool newTables = false;  // stopped at the symbol that sends new tables
    };

    void Reset();
    // Decodes symbols from the run's position on. toOutput: the window is the entry's own
    // output, wanted whole, where a match from before its start reads zeros.
    void Decode(const RarCodeTables& tables, Run& run, bool toOutput);

private:
    static constexpr uint32_t kWindowSize = RarWindow::kSize;
    static constexpr uint32_t kWindowMask = kWindowSize - 1;

    struct Match {
        uint32_t length;
        uint32_t distance;
    };

    // The same step built for processors with BMI2, whose shifts by a count in a register
    // take one instruction instead of two or three (the decoder shifts by every code's length).
    void DecodeBmi2(const RarCodeTables& tables, Run& run, bool toOutput);
    // What both builds run, inlined into each.
    void DecodeStep(const RarCodeTables& tables, Run& run, bool toOutput);
    template <bool ToOutput>
    void DecodeRun(const RarCodeTables& tables, Run& run);
    // Reads the rest of a match symbol and records it in the old distances.
    Match DecodeMatch(const RarCodeTables& tables, uint32_t symbol, RarBitBuffer& bits);
    // Copies into the window at target (masked); returns target + length, unmasked.
    static uint32_t CopyMatch(uint8_t* window, uint32_t target, Match match);
    // Copies into the output at target, never past its end; returns target + length. The
    // copies that chunks of 16 cannot do go to CopyMatchToOutputNear.
    static uint32_t CopyMatchToOutput(uint8_t* output, uint32_t outputEnd, uint32_t target, Match match);
    static uint32_t CopyMatchToOutputNear(uint8_t* output, uint32_t outputEnd, uint32_t target, Match match);

    std::array<uint32_t, 4> m_oldDistance{};
    uint32_t m_oldDistancePos = 0;
    uint32_t m_lastDistance = 0;
    uint32_t m_lastLength = 0;
};
