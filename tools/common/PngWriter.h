#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Encodes 8-bit RGBA pixels (rows top first, 4 bytes a pixel) as a PNG with zlib, so the
// content tools write pictures without the engine's image library.
namespace PngWriter {

// False when the pixels do not fill width x height or zlib fails.
bool Encode(std::span<const uint8_t> rgba, int width, int height, std::vector<uint8_t>& png);
// Encodes and writes the file, replacing one of that name; `error` says why on failure.
bool Save(std::span<const uint8_t> rgba, int width, int height, const std::string& path, std::string& error);

}  // namespace PngWriter
