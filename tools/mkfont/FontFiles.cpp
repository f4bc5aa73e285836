/*
 * Turns a rendered glyph sheet into two files that share a base path. The metrics and the PNG are
 * both built in memory first, and only then written one after the other, so a sheet that fails to
 * compress leaves neither file touched.
 */
#include "tools/mkfont/FontFiles.h"

#include "tools/common/PngWriter.h"

#include <cstdio>
#include <vector>

namespace {

void PutLe32(std::vector<uint8_t>& out, int32_t value)
{
    // Shifting the unsigned copy gives the same four bytes on every host, lowest first: 258 goes
    // out as 2, 1, 0, 0.
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test so that the file is closed even after a short write. It also
    // reports buffered bytes that could not be flushed.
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
    if (!PngWriter::Encode(sheet.Rgba(), sheet.Width(), sheet.Height(), png)) {
        error = "cannot compress the glyph sheet";
        return false;
    }
    // If the metrics fail, the picture is not tried. If only the picture fails, the new metrics
    // file stays on disk.
    return WriteWhole(base + ".ftp", metrics, error) && WriteWhole(base + ".png", png, error);
}
