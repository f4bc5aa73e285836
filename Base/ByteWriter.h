#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Appends the game's binary records field by field, little-endian, to a borrowed
// byte vector: the counterpart of ByteReader for files the game and its tools write.
class ByteWriter final {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : m_out(&out) {}

    void U8(uint8_t value);
    void U16(uint16_t value);
    void U32(uint32_t value);
    void I32(int32_t value);
    void F32(float value);
    void Bytes(std::span<const uint8_t> bytes);
    void Zeros(size_t count);  // padding and the unused tail of fixed-width fields

private:
    void UnsignedLittleEndian(size_t width, uint32_t value);

    std::vector<uint8_t>* m_out;  // borrowed; a pointer keeps the writer copyable
};
