/*
 * Turns a block header into decoding tables: the flags choose an LZ or audio block, ReadLengths
 * decodes its code lengths as one sequence, and Read cuts that into tables. The lengths are then
 * kept, since the next header may send its own as differences from them.
 */
#include "torvStatic/Archive/RarCodeTables.h"

#include "torvStatic/Archive/RarBitInput.h"

#include <algorithm>

bool RarCodeTables::Read(RarBitInput& input)
{
    input.RefillPast(RarBitInput::kTableRefill);
    const uint32_t flags = input.Peek16();
    m_audioBlock = (flags & 0x8000) != 0;
    // With this bit clear the lengths come whole, which is the same as adding them to zeros.
    if ((flags & 0x4000) == 0)
        m_previousLengths.fill(0);
    input.Take(2);

    size_t count = kMainSymbols + kDistanceSymbols + kRepeatSymbols;
    if (m_audioBlock) {
        m_channels = ((flags >> 12) & 3) + 1;
        input.Take(2);
        count = kAudioSymbols * m_channels;
    }

    std::array<uint8_t, kAudioSymbols * kMaxChannels> lengths{};
    if (!ReadLengths(input, lengths.data(), count))
        return false;

    if (m_audioBlock) {
        for (uint32_t channel = 0; channel < m_channels; ++channel)
            m_audio[channel].Build(lengths.data() + channel * kAudioSymbols, kAudioSymbols);
    } else {
        m_main.Build(lengths.data(), kMainSymbols);
        m_distance.Build(lengths.data() + kMainSymbols, kDistanceSymbols);
        m_repeat.Build(lengths.data() + kMainSymbols + kDistanceSymbols, kRepeatSymbols);
    }
    // Only the first count places change: after an LZ block's 374, older audio lengths beyond them
    // stay for a later block to add to.
    std::copy_n(lengths.begin(), count, m_previousLengths.begin());
    return !input.Overrun();
}

bool RarCodeTables::ReadLengths(RarBitInput& input, uint8_t* lengths, size_t count) const
{
    uint8_t bitLengths[19];
    for (uint8_t& bitLength : bitLengths)
        bitLength = static_cast<uint8_t>(input.Bits(4));
    RarHuffmanTable bitTable;
    bitTable.Build(bitLengths, 19);

    size_t i = 0;
    while (i < count) {
        input.RefillPast(RarBitInput::kCodeRefill);
        const uint32_t symbol = bitTable.Decode(input);
        if (symbol < 16) {
            // The sum wraps at 16, so a symbol can also lower a length: 15 on a previous 5 gives
            // 20 & 15 = 4.
            lengths[i] = static_cast<uint8_t>((symbol + m_previousLengths[i]) & 15);
            ++i;
            continue;
        }
        size_t run = 0;
        uint8_t value = 0;
        if (symbol == 16) {
            if (i == 0)
                return false;  // a repeat with nothing before it to repeat
            run = (input.Peek16() >> 14) + 3;
            input.Take(2);
            value = lengths[i - 1];
        } else if (symbol == 17) {
            run = (input.Peek16() >> 13) + 3;
            input.Take(3);
        } else {
            run = (input.Peek16() >> 9) + 11;
            input.Take(7);
        }
        // Runs set lengths outright, ignoring the previous ones, and may cross from one table into
        // the next; a run past count is cut.
        for (; run > 0 && i < count; --run)
            lengths[i++] = value;
    }
    return true;
}
