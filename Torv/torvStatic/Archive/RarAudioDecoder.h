#pragma once
#include "torvStatic/Archive/RarAudioChannel.h"
#include "torvStatic/Archive/RarAudioPairTable.h"
#include "torvStatic/Archive/RarBitBuffer.h"
#include "torvStatic/Archive/RarCodeTables.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The audio mode of the compressed method: each byte is a Huffman-coded residual that its
// channel's adaptive predictor turns back into a sample, the channels taking turns byte
// by byte. The predictors, the channel due next and the delta between channels last from
// entry to entry of a solid stream.
class RarAudioDecoder final {
public:
    // A stretch of the window the decoder may fill: the caller made sure that none of its
    // checks (input refill, flush, window end, end of entry) can fire inside it.
    struct Run {
        RarBitBuffer bits;
        size_t end;  // the bit position no symbol of the run may start at or past
        uint8_t* window;
        uint32_t position;
        int64_t left;  // bytes the run may still decode
        bool newTables = false;  // stopped at the symbol that sends new tables
    };

    void Reset();
    // New tables were read: the channel count may have shrunk and the pair table is stale.
    void TablesChanged(uint32_t channels);
    uint32_t CurrentChannel() const { return m_currentChannel; }

    // Decodes bytes of an audio block into the run's window until the run is used up or
    // the stream sends new tables.
    void Decode(const RarCodeTables& tables, Run& run);

private:
    static constexpr size_t kMaxChannels = RarCodeTables::kMaxChannels;

    // The same step built for processors with BMI2, whose shifts by a count in a register
    // take one instruction instead of two or three (the decoder shifts by every code's length).
    void DecodeBmi2(const RarCodeTables& tables, Run& run);
    // What both builds run, inlined into each.
    void DecodeStep(const RarCodeTables& tables, Run& run);
    // A run, written for each channel count so that the predictors stay in registers.
    template <uint32_t Channels>
    void DecodeRun(const RarCodeTables& tables, Run& run);

    // The part of a run in whole turns of the channels from channel 0; stops at a turn's
    // end when the next might pass the run's bytes or its end, or at the symbol for new tables.
    template <uint32_t Channels>
    struct Turns;
    template <uint32_t Channels>
    void DecodeTurns(const RarCodeTables& tables, Run& run, int32_t& channelDelta);
    template <uint32_t Channels>
    uint32_t BeginBlock(Turns<Channels>& turns, size_t end);
    template <uint32_t Channels>
    bool DecodeBlock(Turns<Channels>& turns, uint32_t block) const;
    template <uint32_t Channels, class Pairs>
    bool DecodeTurn(Turns<Channels>& turns, Pairs pairs) const;
    template <uint32_t Channels, class Channel>
    bool DecodeByte(Turns<Channels>& turns, Channel c) const;
    template <uint32_t Channels>
    void FinishBlock(Turns<Channels>& turns, const uint8_t* blockStart);

    std::array<RarAudioChannel, kMaxChannels> m_predictors{};
    RarAudioPairTable m_pairs;  // for two channels; made when a long run first needs it
    bool m_pairsMade = false;
    uint32_t m_currentChannel = 0;
    int32_t m_channelDelta = 0;
};
