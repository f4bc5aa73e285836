#pragma once
#include "Launcher/RecordId.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ByteReader;

// The four award scores of a level, lowest first; a score must exceed one to earn it.
struct AwardThresholds {
    int32_t bronze = 0;
    int32_t silver = 0;
    int32_t gold = 0;
    int32_t green = 0;
};

// One record of a mission database (Data\Levels\<mission>.ldb): 669 bytes,
// little-endian, no padding (levelTimeSec is not aligned).
struct LevelDbRecord {
    static constexpr size_t kSize = 669;
    static constexpr size_t kTitleField = 64;
    static constexpr size_t kPlayFileField = 64;
    static constexpr size_t kDescriptionField = 512;
    static constexpr size_t kTitleOffset = 8;
    static constexpr size_t kTimeOffset = 73;
    static constexpr size_t kPlayFileOffset = 77;
    static constexpr size_t kDescriptionOffset = 141;

    RecordId levelId{};
    std::string title;
    uint8_t difficulty = 0;  // 1 Normal, 2 Hard, 3 Wumpin' Heck (Base/DifficultyNames.h)
    int32_t levelTimeSec = 0;
    std::string playFile;  // relative to Data\Levels\: a level, a story playlist, "MissComp.map", "Credits.map"
    std::string description;
    AwardThresholds thresholds;

    // A level the player plays: its file ends in ".map" and is neither of the two
    // special screens. The one rule for every list and lookup of levels.
    bool IsLevel() const;

    std::vector<uint8_t> Encode() const;  // exactly kSize bytes
    static bool Decode(ByteReader& in, LevelDbRecord& out);
    // What makes these kSize bytes a record no mission is made of (a text without its
    // terminator, which would hand the game a file name cut short; a level time below
    // zero), or null.
    static const char* Flaw(std::span<const uint8_t> raw);
};
