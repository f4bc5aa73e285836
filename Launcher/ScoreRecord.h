#pragma once
#include "Launcher/RecordId.h"

#include <cstdint>
#include <span>
#include <vector>

class ByteReader;

// One won level in Data\Profiles\UL.dbf: 54 bytes, little-endian, no padding.
struct ScoreRecord {
    static constexpr size_t kSize = 54;
    static constexpr size_t kLevelScoreOffset = 36;
    static constexpr size_t kFlagsOffset = 49;     // the four award flags, then uploaded
    static constexpr size_t kUploadedOffset = 53;  // the one field ever changed in place

    RecordId recordId{};   // ShortId
    RecordId playerId{};
    RecordId attemptId{};  // the player's mission run, or kSingleLevelAttemptId
    RecordId levelId{};
    int32_t datePlayed = 0;  // seconds since 1970-01-01 UTC
    int32_t levelScore = 0;
    int32_t timeLimitMs = 0;
    int32_t timeLeftMs = 0;
    uint8_t wumpetsSaved = 0;
    uint8_t bronzeAward = 0;
    uint8_t silverAward = 0;
    uint8_t goldAward = 0;
    uint8_t greenAward = 0;
    uint8_t uploaded = 0;

    // A level played from the single-level page: counts for no mission and unlocks nothing.
    bool IsSingleLevelPlay() const;

    std::vector<uint8_t> Encode() const;  // exactly kSize bytes
    static bool Decode(ByteReader& in, ScoreRecord& out);
    // What makes these kSize bytes a record no launcher wrote (a flag other than 0 or 1,
    // a score not above zero), or null.
    static const char* Flaw(std::span<const uint8_t> raw);
};
