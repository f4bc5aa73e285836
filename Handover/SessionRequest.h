#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The launcher's hand-over record, Data\Profiles\temp.tmp: 84 bytes, little-endian.
//   0 sessionFile   char[64]  file to play, relative to Data\Levels\, NUL-terminated
//  64 carriedPoints int32
//  68 bronzeScore, silverScore, goldScore, greenScore  int32 each
// The launcher writes it (Encode, Write), the game reads it (Parse).
struct SessionRequest {
    static constexpr const char* kFile = "Data\\Profiles\\temp.tmp";
    static constexpr size_t kSize = 84;
    static constexpr size_t kNameField = 64;
    static constexpr int32_t kUnsetThreshold = 9999999;

    std::string sessionFile;  // at most 63 characters: a name without NUL is cut there
    int32_t carriedPoints = 0;
    int32_t bronzeScore = kUnsetThreshold;
    int32_t silverScore = kUnsetThreshold;
    int32_t goldScore = kUnsetThreshold;
    int32_t greenScore = kUnsetThreshold;

    // Reads as much of the record as `bytes` holds; fields past the end keep their
    // defaults (thresholds 9,999,999, no carried points).
    static SessionRequest Parse(std::span<const uint8_t> bytes);

    // The 84 bytes, the name NUL-terminated and zero-filled. Nothing for a name the
    // field cannot hold whole: cut, it would make the game play another file.
    std::optional<std::vector<uint8_t>> Encode() const;
    // Replaces temp.tmp whole (written aside, then renamed), so the game, which reads
    // the file the moment it can open it, never sees half of it. False when the name
    // does not fit or the file cannot be written.
    bool Write() const;
};
