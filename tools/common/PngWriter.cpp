/*
 * Turns a block of RGBA pixels into a PNG held in memory and, for Save, puts it on disk. Encode
 * gives each row its filter byte, deflates all rows as one stream and frames the result in three
 * chunks through PutChunk. Save opens the file only once Encode has succeeded, so a wrong size
 * leaves an existing file as it was.
 */
#include "tools/common/PngWriter.h"

#include <zlib.h>

#include <cstdio>

namespace {

void PutBe32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    PutBe32(png, static_cast<uint32_t>(data.size()));
    // Taken after the length is out, because a chunk's checksum covers its type and data but not
    // its length.
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt));
    PutBe32(png, static_cast<uint32_t>(crc));
}

}  // namespace

bool PngWriter::Encode(std::span<const uint8_t> rgba, int width, int height, std::vector<uint8_t>& png)
{
    // The signs are tested before the product, where a negative int would become a huge size_t. A
    // 2 x 3 picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (rowBytes + 1));
    for (int row = 0; row < height; ++row) {
        raw.push_back(0);  // no filter
        const auto start = rgba.begin() + static_cast<ptrdiff_t>(row * rowBytes);
        raw.insert(raw.end(), start, start + static_cast<ptrdiff_t>(rowBytes));
    }
    // packedSize goes in as the room available and comes back as the length used, to which packed
    // is cut below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(packedSize);

    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.assign(signature, signature + sizeof signature);
    std::vector<uint8_t> header;
    PutBe32(header, static_cast<uint32_t>(width));
    PutBe32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return true;
}

bool PngWriter::Save(std::span<const uint8_t> rgba, int width, int height, const std::string& path, std::string& error)
{
    std::vector<uint8_t> png;
    if (!Encode(rgba, width, height, png)) {
        error = "[" + path + "] cannot encode a " + std::to_string(width) + " x " + std::to_string(height) + " picture";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "[" + path + "] cannot be written";
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first so that it runs even after a short write; it also flushes, so its failure
    // counts.
    if (std::fclose(file) != 0 || !written) {
        error = "[" + path + "] cannot be written";
        return false;
    }
    return true;
}
