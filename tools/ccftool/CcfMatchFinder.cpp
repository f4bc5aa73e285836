#include "tools/ccftool/CcfMatchFinder.h"

#include <algorithm>

namespace {

constexpr uint32_t kLongest = 258;

// The longest copy the format can code at this distance, and the shortest.
uint32_t LongestAt(uint32_t distance)
{
    return kLongest + (distance >= 8192) + (distance >= 262144);
}
uint32_t ShortestAt(uint32_t distance)
{
    return 3 + (distance >= 8192) + (distance >= 262144);
}

uint32_t MatchLength(const std::vector<uint8_t>& history, size_t position, size_t from, size_t end, uint32_t most)
{
    // The innermost loop of the encoder: plain pointers, which an unoptimised build
    // does not turn into a call per byte.
    const size_t limit = std::min<size_t>(most, end - position);
    const uint8_t* const earlier = history.data() + from;
    const uint8_t* const here = history.data() + position;
    size_t length = 0;
    while (length < limit && earlier[length] == here[length])
        ++length;
    return static_cast<uint32_t>(length);
}

}  // namespace

CcfMatchFinder::CcfMatchFinder()
{
    Reset();
}

void CcfMatchFinder::Reset()
{
    // Only the heads start a stream empty. A chain slot is read only for a position
    // inserted since, which wrote it; the chain grows with the stream up to the window,
    // so a small entry neither allocates nor clears 4 MB.
    m_head.assign(size_t{1} << kHashBits, 0);
    m_inserted = 0;
}

uint32_t CcfMatchFinder::Hash(const uint8_t* at)
{
    const uint32_t v = (uint32_t{at[0]} << 16) | (uint32_t{at[1]} << 8) | at[2];
    return (v * 2654435761u) >> (32 - kHashBits);
}

void CcfMatchFinder::InsertUpTo(const std::vector<uint8_t>& history, size_t position)
{
    if (m_chain.size() < kWindow && m_chain.size() < position)
        m_chain.resize(std::min<size_t>(kWindow, position));
    for (; m_inserted < position && m_inserted + 3 <= history.size(); ++m_inserted) {
        const uint32_t hash = Hash(&history[m_inserted]);
        m_chain[m_inserted & (kWindow - 1)] = m_head[hash];
        m_head[hash] = static_cast<uint32_t>(m_inserted + 1);
    }
    m_inserted = std::max(m_inserted, position);
}

uint32_t CcfMatchFinder::LongestMatch(const std::vector<uint8_t>& history, size_t position, size_t end,
                                      uint32_t& distance) const
{
    if (position + 3 > end)
        return 0;
    uint32_t best = 0;
    uint32_t candidate = m_head[Hash(&history[position])];
    for (unsigned depth = 0; candidate != 0 && depth < kChainDepth; ++depth) {
        const size_t from = candidate - 1;
        const size_t back = position - from;
        if (back > kMaxDistance)
            break;
        const auto d = static_cast<uint32_t>(back);
        const uint32_t length = MatchLength(history, position, from, end, LongestAt(d));
        if (length >= ShortestAt(d) && length > best) {
            best = length;
            distance = d;
            if (length >= LongestAt(d))
                break;
        }
        candidate = m_chain[from & (kWindow - 1)];
    }
    return best;
}

void CcfMatchFinder::Tokenize(const std::vector<uint8_t>& history, size_t start, size_t end,
                              std::array<uint32_t, 4> recent, uint32_t recentPos, std::vector<CcfToken>& tokens)
{
    InsertUpTo(history, start);
    size_t position = start;
    while (position < end) {
        // A repeat of a recent distance costs little; take it when it is about as long.
        uint32_t repeatLength = 0, repeatDistance = 0;
        for (uint32_t k = 1; k <= 4; ++k) {
            const uint32_t d = recent[(recentPos - k) & 3];
            if (d == 0 || d > position)
                continue;
            // A repeat codes 2 + (0-255) bytes, plus one for each distance step passed.
            const uint32_t steps = (d >= 257) + (d >= 8192) + (d >= 262144);
            const uint32_t length = MatchLength(history, position, position - d, end, 257 + steps);
            if (length >= std::max(3u, 2 + steps) && length > repeatLength) {
                repeatLength = length;
                repeatDistance = d;
            }
        }
        uint32_t distance = 0;
        uint32_t length = LongestMatch(history, position, end, distance);
        if (repeatLength > 0 && repeatLength + 1 >= length) {
            length = repeatLength;
            distance = repeatDistance;
        }
        if (length == 0) {
            tokens.push_back(CcfToken{0, 0, history[position]});
            InsertUpTo(history, ++position);
            continue;
        }
        tokens.push_back(CcfToken{length, distance, 0});
        recent[recentPos++ & 3] = distance;
        position += length;
        InsertUpTo(history, position);
    }
}
