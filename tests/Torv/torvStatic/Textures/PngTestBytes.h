#pragma once
// PNG files put together chunk by chunk in the tests, apart from the image library and
// the checker under test, with zlib for the image data and the CRCs.
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace pngbytes {

using Bytes = std::vector<uint8_t>;

inline const Bytes kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

inline void PutBigEndian(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

inline Bytes Chunk(const std::string& type, const Bytes& data)
{
    Bytes out;
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    Bytes body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    return out;
}

// IHDR of an 8-bit RGBA image.
inline Bytes Header(uint32_t width, uint32_t height)
{
    Bytes data;
    PutBigEndian(data, width);
    PutBigEndian(data, height);
    data.insert(data.end(), {8, 6, 0, 0, 0});
    return Chunk("IHDR", data);
}

// Rows of a w x h RGBA gradient, each after its filter byte, deflated.
inline Bytes ImageData(uint32_t width, uint32_t height)
{
    Bytes raw;
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (uint32_t x = 0; x < width * 4; ++x)
            raw.push_back(static_cast<uint8_t>(x * 16 + y * 3));
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    return packed;
}

inline Bytes Join(const std::vector<Bytes>& parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A whole 16 x 16 image.
inline Bytes Whole()
{
    return Join({kSignature, Header(16, 16), Chunk("IDAT", ImageData(16, 16)), Chunk("IEND", {})});
}

// 131 bytes of a 32 x 256 fade image made by mkimage: the signature, IHDR, and the
// start of an IDAT whose length was raised to 0x2E0000E2, so that it runs far past the
// end. Handed to it whole, DevIL's PNG reader spins on such a file for ever.
inline const Bytes kRunsPastTheEnd = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x20, 0x00, 0x00, 0x01, 0x00, 0x08, 0x06, 0x00, 0x00, 0x00, 0xd2, 0xa1, 0x74, 0x76, 0x2e, 0x00, 0x00,
    0xe2, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xce, 0x11, 0x77, 0x82, 0x01, 0x00, 0x40, 0xd1, 0x0f, 0xc3,
    0x34, 0x0c, 0xc3, 0x34, 0x0c, 0xc3, 0x70, 0x1a, 0x86, 0xe1, 0x74, 0x18, 0x86, 0x69, 0x38, 0x1c, 0x86, 0xd3,
    0x30, 0x0c, 0xd3, 0x70, 0x58, 0xef, 0x9c, 0xfd, 0x88, 0xe4, 0xbe, 0x73, 0x9e, 0xdf, 0x61, 0xf8, 0x6f, 0xd4,
    0xe3, 0x9e, 0xf4, 0xb4, 0x67, 0x3d, 0xef, 0x45, 0x2f, 0x7b, 0xd5, 0xeb, 0xfe, 0xe8, 0x4d, 0x6f, 0x7b, 0xd7,
    0x9f, 0xfd, 0xd5, 0xfb, 0x3e, 0xf4, 0xb1, 0x4f, 0xfd, 0xdd, 0x3f, 0x7d, 0xee, 0xdf, 0xbe, 0xf4, 0xb5, 0x6f,
    0x7d, 0xef, 0x47, 0xff, 0xf5,
};

}  // namespace pngbytes
