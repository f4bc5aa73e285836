#pragma once
// Archives assembled field by field in the tests, apart from the project's writer, so
// that the reader's tests never lean on it.
#include "Base/ByteWriter.h"

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace handmade {

using Bytes = std::vector<uint8_t>;

inline const Bytes kRarMarker = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};

struct Entry {
    std::string name;
    Bytes data;               // the data area as written
    uint32_t unpackedSize = 0;
    uint32_t crc = 0;         // of the content
    uint8_t type = 0x74;
    uint16_t flags = 0x8000;
    uint8_t version = 20;
    uint8_t method = 0x30;
    bool breakHeaderCrc = false;
    Bytes extra;              // header fields after the name (extended times)
    bool crcOverExtra = false;  // the header CRC covers them too, as other RAR programs write it
    int headerSize = -1;      // -1: 32 + name + extra
    int64_t packedSize = -1;  // -1: the data area's size
};

inline uint32_t Crc(const Bytes& bytes)
{
    return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

inline Entry Stored(const std::string& name, const std::string& content)
{
    Entry entry;
    entry.name = name;
    entry.data.assign(content.begin(), content.end());
    entry.unpackedSize = static_cast<uint32_t>(content.size());
    entry.crc = Crc(entry.data);
    return entry;
}

inline Entry Packed(const std::string& name, const Bytes& stream, const std::string& content, uint16_t flags = 0)
{
    Entry entry = Stored(name, content);
    entry.data = stream;
    entry.method = 0x33;
    entry.flags = static_cast<uint16_t>(0x8000 | flags);
    return entry;
}

inline Bytes Archive(const std::vector<Entry>& entries, uint16_t mainFlags = 0, uint16_t mainHeaderSize = 13,
                     const Bytes& marker = kRarMarker)
{
    Bytes out = marker;
    ByteWriter w(out);
    w.U16(0);
    w.U8(0x73);
    w.U16(mainFlags);
    w.U16(mainHeaderSize);
    w.U16(0);
    w.U32(0);
    if (mainHeaderSize > 13)
        w.Zeros(mainHeaderSize - 13u);
    for (const Entry& e : entries) {
        const size_t start = out.size();
        w.U16(0);
        w.U8(e.type);
        w.U16(e.flags);
        w.U16(static_cast<uint16_t>(e.headerSize >= 0 ? e.headerSize
                                                      : 32 + static_cast<int>(e.name.size() + e.extra.size())));
        w.U32(static_cast<uint32_t>(e.packedSize >= 0 ? e.packedSize : static_cast<int64_t>(e.data.size())));
        w.U32(e.unpackedSize);
        w.U8(0);
        w.U32(e.crc);
        w.U32(0);
        w.U8(e.version);
        w.U8(e.method);
        w.U16(static_cast<uint16_t>(e.name.size()));
        w.U32(0x20);
        w.Bytes(Bytes(e.name.begin(), e.name.end()));
        const size_t crcEnd = out.size() + (e.crcOverExtra ? e.extra.size() : 0);
        w.Bytes(e.extra);
        const uint32_t crc = static_cast<uint32_t>(crc32(0, out.data() + start + 2, static_cast<uInt>(crcEnd - start - 2)))
            ^ (e.breakHeaderCrc ? 1u : 0u);
        out[start] = static_cast<uint8_t>(crc);
        out[start + 1] = static_cast<uint8_t>(crc >> 8);
        w.Bytes(e.data);
    }
    return out;
}

// "0110 1..." (spaces ignored) to bytes, most significant bit first, zero-padded.
inline Bytes FromBits(const std::string& bits)
{
    Bytes out;
    int count = 0;
    for (const char c : bits) {
        if (c != '0' && c != '1')
            continue;
        if (count % 8 == 0)
            out.push_back(0);
        if (c == '1')
            out.back() |= static_cast<uint8_t>(0x80 >> (count % 8));
        ++count;
    }
    return out;
}

// LZ tables with 'A', 'B', 256 and 261 all two bits long (00, 01, 10, 11).
// "AB", then a two-byte copy from two back, the same copy again, "A".
inline const std::string kRepeatsStream =
    "00"                                                          // LZ tables, not kept
    "0000 0000 0001 0000 0000 0000 0000 0000 0000 0000"           // bit lengths: 2 -> 1 bit,
    "0000 0000 0000 0000 0000 0000 0000 0010 0010"                //   17, 18 -> 2 bits
    "11 0110110  0  0  11 1111111  11 0101000  0  10 001  0  11 1100101"  // 65 zeros, 2, 2, 189 zeros,
                                                                  //   2, 4 zeros, 2, 112 zeros
    "00 01 11 01 10 00";                                          // A B 261+1 256 A

// LZ tables with 'A', 'B', 256 and 264 all two bits long (00, 01, 10, 11). "AB" by turns for
// 17 bytes, then a two-byte copy from 17 back and its repeat `repeats` times over: copies
// far enough back to go in whole chunks, one of which near the output's end would write
// past it.
inline std::string FarCopiesStream(size_t repeats)
{
    std::string bits = "00"
                       "0000 0000 0001 0000 0000 0000 0000 0000 0000 0000"  // bit lengths as in
                       "0000 0000 0000 0000 0000 0000 0000 0010 0010"       //   kRepeatsStream
                       "11 0110110  0  0  11 1111111  11 0101000  0  10 100  0  11 1100010";  // 65 zeros,
                                                  //   2, 2, 189 zeros, 2, 7 zeros, 2, 109 zeros
    for (int i = 0; i < 17; ++i)
        bits += i % 2 == 0 ? " 00" : " 01";
    bits += " 11 0000";  // 264: distance 17 + 0, length 2
    for (size_t i = 0; i < repeats; ++i)
        bits += " 10";
    return bits;
}

// One audio channel: residuals 184, 3, 249, 0, 253, then `zeros` residuals of 0; the
// predictor starts flat, so the first five bytes are each the one before minus its residual
// ("HELLO").
inline std::string AudioStream(size_t zeros)
{
    std::string bits =
        "10 00"                                                       // audio tables, 1 channel
        "0010 0000 0010 0011 0000 0000 0000 0000 0000 0000"           // bit lengths: 0, 2, 18 -> 2 bits;
        "0000 0000 0000 0000 0000 0000 0000 0011 0010"                //   3, 17 -> 3 bits
        "01 00 00 01  10 1111111  10 0011111  01  10 0110101  110  111 000  110  111 000"
        "10 01 110 00 111";                                           // 184 3 249 0 253
    for (size_t i = 0; i < zeros; ++i)
        bits += " 00";
    return bits;
}

}  // namespace handmade
