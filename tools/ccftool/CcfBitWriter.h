#pragma once
#include <cstdint>
#include <vector>

// Writes bits most significant first, as the archive's compressed streams are read.
class CcfBitWriter final {
public:
    void Put(uint32_t value, unsigned count);  // the low count (0-24) bits of value
    // Pads the last byte with zero bits and hands over the bytes.
    std::vector<uint8_t> Finish();
    uint64_t BitCount() const { return m_bytes.size() * 8 + m_pending; }

private:
    std::vector<uint8_t> m_bytes;
    uint32_t m_accumulator = 0;
    unsigned m_pending = 0;  // bits held in the accumulator, below 8 between calls
};
