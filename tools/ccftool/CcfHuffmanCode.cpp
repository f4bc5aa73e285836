/*
 * Builds prefix codes in two steps: LengthsFor turns symbol counts into code lengths, and the
 * constructor turns lengths into codes. Only the lengths need to be sent, because the codes follow
 * from them.
 */
#include "tools/ccftool/CcfHuffmanCode.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace {

// Plain Huffman lengths (unbounded) by merging the two rarest nodes until one is left.
std::vector<uint8_t> UnboundedLengths(std::span<const uint32_t> frequencies)
{
    struct Node {
        // 64 bits wide, as merged nodes add up 32-bit counts.
        uint64_t weight;
        int left;
        int right;
    };
    std::vector<Node> nodes;
    using Item = std::pair<uint64_t, int>;
    // Pairs compare by weight, then by node index, so ties resolve the same way on each run.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (size_t symbol = 0; symbol < frequencies.size(); ++symbol) {
        if (frequencies[symbol] == 0)
            continue;
        nodes.push_back({frequencies[symbol], -1, static_cast<int>(symbol)});
        queue.push({frequencies[symbol], static_cast<int>(nodes.size() - 1)});
    }
    std::vector<uint8_t> lengths(frequencies.size(), 0);
    // A lone symbol would sit at depth 0, which means unused, so it gets one bit.
    if (nodes.size() == 1) {
        lengths[static_cast<size_t>(nodes[0].right)] = 1;
        return lengths;
    }
    while (queue.size() > 1) {
        const Item a = queue.top();
        queue.pop();
        const Item b = queue.top();
        queue.pop();
        nodes.push_back({a.first + b.first, a.second, b.second});
        queue.push({a.first + b.first, static_cast<int>(nodes.size() - 1)});
    }
    // Walk down from the root; leaves keep their symbol in `right` and -1 in `left`.
    std::vector<std::pair<int, unsigned>> stack;
    if (!queue.empty())
        stack.push_back({queue.top().second, 0});
    while (!stack.empty()) {
        const auto [index, depth] = stack.back();
        stack.pop_back();
        const Node& node = nodes[static_cast<size_t>(index)];
        if (node.left < 0) {
            lengths[static_cast<size_t>(node.right)] = static_cast<uint8_t>(std::min(depth, 255u));
            continue;
        }
        stack.push_back({node.left, depth + 1});
        stack.push_back({node.right, depth + 1});
    }
    return lengths;
}

}  // namespace

// Halving narrows the gaps that make a tree deep: 1000 becomes 501 while 1 stays 1. Repeated often
// enough it leaves only counts of 1 and 2, and so a nearly even tree. The input must not be empty,
// as the largest length is read.
std::vector<uint8_t> CcfHuffmanCode::LengthsFor(std::span<const uint32_t> frequencies)
{
    std::vector<uint32_t> scaled(frequencies.begin(), frequencies.end());
    for (;;) {
        std::vector<uint8_t> lengths = UnboundedLengths(scaled);
        if (*std::max_element(lengths.begin(), lengths.end()) <= kMaxLength)
            return lengths;
        // Too deep: flatten the counts (every used symbol stays used) and try again.
        for (uint32_t& count : scaled)
            if (count != 0)
                count = count / 2 + 1;
    }
}

// Lengths 2, 1, 3, 3 give the codes 10, 0, 110 and 111. Unused symbols keep code 0, so a code has
// meaning only where Has is true.
CcfHuffmanCode::CcfHuffmanCode(std::span<const uint8_t> lengths)
    : m_lengths(lengths.begin(), lengths.end()), m_codes(lengths.size(), 0)
{
    uint32_t next = 0;
    for (unsigned length = 1; length <= kMaxLength; ++length) {
        for (size_t symbol = 0; symbol < m_lengths.size(); ++symbol)
            if (m_lengths[symbol] == length)
                m_codes[symbol] = static_cast<uint16_t>(next++);
        next <<= 1;
    }
}
