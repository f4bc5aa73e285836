#include "tools/mkfont/FontFiles.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace {

void PutLe32(std::vector<uint8_t>& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void PutBe32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    PutBe32(png, static_cast<uint32_t>(data.size()));
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt));
    PutBe32(png, static_cast<uint32_t>(crc));
}

bool EncodePng(const GlyphSheet& sheet, std::vector<uint8_t>& png)
{
    const int width = sheet.Width(), height = sheet.Height();
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (width * 4 + 1));
    for (int row = 0; row < height; ++row) {
        raw.push_back(0);  // no filter
        const auto* start = sheet.Rgba().data() + static_cast<size_t>(row) * width * 4;
        raw.insert(raw.end(), start, start + static_cast<size_t>(width) * 4);
    }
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

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool WriteFontFiles(const GlyphSheet& sheet, const std::string& base, std::string& error)
{
    std::vector<uint8_t> metrics;
    PutLe32(metrics, sheet.Width());
    PutLe32(metrics, sheet.Height());
    for (const GlyphSheet::Cell& cell : sheet.Cells()) {
        PutLe32(metrics, cell.code);
        PutLe32(metrics, cell.x);
        PutLe32(metrics, cell.y);
        PutLe32(metrics, cell.w);
        PutLe32(metrics, cell.h);
    }
    std::vector<uint8_t> png;
    if (!EncodePng(sheet, png)) {
        error = "cannot compress the glyph sheet";
        return false;
    }
    return WriteWhole(base + ".ftp", metrics, error) && WriteWhole(base + ".png", png, error);
}
