#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A mouth track file: a 32-byte header the game does not read, one byte per 115 ms
// frame (mouth shape 1-32 of the atlas, 0 to leave the mouth as it is), then one last
// byte that belongs to no frame. The writer writes what it is given, so tests can also
// make tracks the game must cut (over 600 frames) or shapes it must ignore.
namespace PhnWriter {

constexpr size_t kHeaderBytes = 32;
constexpr std::string_view kHeaderText = "Glowmarsh mouth track";

// The file's bytes: the header (kHeaderText padded with zeros), the frames, a last 0.
std::vector<uint8_t> Write(std::span<const uint8_t> frames);

}  // namespace PhnWriter
