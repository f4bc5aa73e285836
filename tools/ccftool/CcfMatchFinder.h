#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A token of the LZ stream: a literal byte, or a copy of length bytes from distance back.
struct CcfToken {
    uint32_t length = 0;  // 0: a literal
    uint32_t distance = 0;
    uint8_t literal = 0;
};

// Finds repeats in the stream's history with hash chains over the last 1 MiB (the
// format's window). Recent distances are tried first, since the format codes a repeat
// of one of the last four distances more cheaply.
class CcfMatchFinder final {
public:
    static constexpr uint32_t kWindow = 0x100000;  // the format's window, 1 MiB
    static constexpr uint32_t kMaxDistance = 0xFFFFF;

    CcfMatchFinder();
    void Reset();
    // Tokens for history[start, end); history holds everything the stream produced
    // before start. recent: the stream's last four distances, newest at [(pos - 1) & 3].
    void Tokenize(const std::vector<uint8_t>& history, size_t start, size_t end, std::array<uint32_t, 4> recent,
                  uint32_t recentPos, std::vector<CcfToken>& tokens);

private:
    static constexpr unsigned kHashBits = 16;
    static constexpr unsigned kChainDepth = 32;
    static uint32_t Hash(const uint8_t* at);
    void InsertUpTo(const std::vector<uint8_t>& history, size_t position);
    uint32_t LongestMatch(const std::vector<uint8_t>& history, size_t position, size_t end, uint32_t& distance) const;

    std::vector<uint32_t> m_head;   // position + 1 of the newest string of each hash
    std::vector<uint32_t> m_chain;  // position + 1 of the previous string, by position & window
    size_t m_inserted = 0;
};
