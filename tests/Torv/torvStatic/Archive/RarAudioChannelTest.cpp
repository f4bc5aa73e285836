// The audio predictor against the method's rules written out plainly: eleven error sums
// kept byte by byte and the least picked every 32 bytes. The channel sums its errors in
// its own way (once per 32 bytes, in vector lanes where the processor has them), so
// residuals that drive every term to its extremes must still give the same bytes.
#include "torvStatic/Archive/RarAudioChannel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// One channel as the rules read, step by step.
class PlainAudioPredictor {
public:
    uint8_t Decode(uint8_t residual, int32_t& channelDelta)
    {
        ++m_byteCount;
        m_d[3] = m_d[2];
        m_d[2] = m_d[1];
        m_d[1] = m_lastDelta - m_d[0];
        m_d[0] = m_lastDelta;
        const int32_t predicted = (8 * m_lastByte + m_k[0] * m_d[0] + m_k[1] * m_d[1] + m_k[2] * m_d[2]
                                   + m_k[3] * m_d[3] + m_k[4] * channelDelta) >> 3;
        const auto output = static_cast<uint8_t>((predicted & 0xFF) - residual);
        const int32_t i = static_cast<int8_t>(residual) * 8;
        const int32_t terms[5] = {m_d[0], m_d[1], m_d[2], m_d[3], channelDelta};
        m_dif[0] += static_cast<uint32_t>(std::abs(i));
        for (size_t t = 0; t < 5; ++t) {
            m_dif[1 + 2 * t] += static_cast<uint32_t>(std::abs(i - terms[t]));
            m_dif[2 + 2 * t] += static_cast<uint32_t>(std::abs(i + terms[t]));
        }
        channelDelta = m_lastDelta = static_cast<int8_t>(output - m_lastByte);
        m_lastByte = output;
        if (m_byteCount % 32 == 0)
            Adapt();
        return output;
    }

private:
    void Adapt()
    {
        size_t least = 0;
        for (size_t i = 1; i < m_dif.size(); ++i)
            if (m_dif[i] < m_dif[least])
                least = i;
        m_dif.fill(0);
        if (least == 0)
            return;
        int32_t& k = m_k[(least - 1) / 2];
        if (least % 2 == 1 && k >= -16)
            --k;
        else if (least % 2 == 0 && k < 16)
            ++k;
    }

    std::array<int32_t, 5> m_k{};
    std::array<int32_t, 4> m_d{};
    std::array<uint32_t, 11> m_dif{};
    int32_t m_lastDelta = 0;
    uint32_t m_byteCount = 0;
    int32_t m_lastByte = 0;
};

struct AudioResiduals {
    const char* what;
    std::vector<uint8_t> values;
};

std::vector<AudioResiduals> AudioResidualCases()
{
    std::mt19937 random(11);
    const auto make = [&](size_t count, auto&& next) {
        std::vector<uint8_t> values(count);
        for (size_t i = 0; i < count; ++i)
            values[i] = static_cast<uint8_t>(next(i));
        return values;
    };
    return {
        {"random", make(4000, [&](size_t) { return random(); })},
        {"small noise", make(4000, [&](size_t) { return random() % 7 + 253; })},
        // AudioResiduals of -128 and 127 by turns swing the deltas and their differences as far
        // as they go: the largest errors every term can give, summed over whole blocks.
        {"extremes by turns", make(4000, [](size_t i) { return i % 2 == 0 ? 0x80 : 0x7F; })},
        {"extremes in runs", make(4000, [](size_t i) { return (i / 3) % 2 == 0 ? 0x80 : 0x7F; })},
        {"extremes at random", make(4000, [&](size_t) { return random() % 2 == 0 ? 0x80 : 0x7F; })},
        // Long quiet stretches make equal sums: the first of equals must win.
        {"silence with clicks", make(4000, [](size_t i) { return i % 97 == 0 ? 0x40 : 0; })},
        {"a slow ramp", make(4000, [](size_t i) { return (i / 64) % 3; })},
    };
}

}  // namespace

TEST(RarAudioChannel, GivesTheBytesOfThePlainRules)
{
    for (const AudioResiduals& c : AudioResidualCases()) {
        SCOPED_TRACE(c.what);
        PlainAudioPredictor plain;
        RarAudioChannel channel;
        int32_t plainDelta = 0;
        int32_t channelDelta = 0;
        RarAudioChannel::State state = channel.Saved();
        for (size_t i = 0; i < c.values.size(); ++i) {
            const uint8_t expected = plain.Decode(c.values[i], plainDelta);
            ASSERT_EQ(channel.Decode(state, c.values[i], channelDelta), expected) << "byte " << i;
        }
    }
}

TEST(RarAudioChannel, StretchesGiveTheBytesOfThePlainRules)
{
    // The audio runs' way: from any byte, up to the next adaptation with the coefficients
    // fixed, then Finish.
    for (const AudioResiduals& c : AudioResidualCases()) {
        SCOPED_TRACE(c.what);
        PlainAudioPredictor plain;
        RarAudioChannel channel;
        int32_t plainDelta = 0;
        int32_t channelDelta = 0;
        RarAudioChannel::State state = channel.Saved();
        std::mt19937 random(5);
        size_t at = 0;
        while (at < c.values.size()) {
            const RarAudioChannel::Stretch stretch = channel.Begin(state);
            const auto length = static_cast<uint32_t>(
                std::min<size_t>(1 + random() % stretch.Length(), c.values.size() - at));
            for (uint32_t i = 0; i < length; ++i, ++at) {
                const uint8_t expected = plain.Decode(c.values[at], plainDelta);
                ASSERT_EQ(stretch.Decode(state, i, c.values[at], channelDelta), expected) << "byte " << at;
            }
            channel.Finish(state, length);
        }
    }
}
