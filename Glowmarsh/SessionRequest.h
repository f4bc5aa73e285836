#pragma once
#include <cstdint>
#include <span>
#include <string>

// The launcher's hand-over record, Data\Profiles\temp.tmp: 84 bytes, little-endian.
//   0 sessionFile   char[64]  file to play, relative to Data\Levels\, NUL-terminated
//  64 carriedPoints int32
//  68 bronzeScore, silverScore, goldScore, greenScore  int32 each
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
};
