#pragma once
#include "Launcher/RecordId.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ByteReader;

// One player of Data\Profiles\U.dbf: 221 bytes, little-endian, no padding.
struct PlayerRecord {
    static constexpr size_t kSize = 221;

    // The fields, for changing one of them in place. Offsets and widths: Place().
    enum class Field { PlayerId, Name, AttemptId, CurrentLevelId, MissionPath, Reserved, MissionScore, WebId };
    struct FieldPlace {
        size_t offset;
        size_t size;
    };
    static constexpr FieldPlace Place(Field field)
    {
        switch (field) {
        case Field::PlayerId: return {0, 8};
        case Field::Name: return {8, 32};
        case Field::AttemptId: return {40, 8};
        case Field::CurrentLevelId: return {48, 8};
        case Field::MissionPath: return {56, 128};
        case Field::Reserved: return {184, 1};
        case Field::MissionScore: return {185, 4};
        case Field::WebId: return {189, 32};
        }
        return {0, 0};
    }
    static constexpr size_t kNameLength = 31;  // the field keeps one byte for the terminator

    RecordId playerId{};        // ShortId
    std::string name;           // at most 31 characters
    RecordId attemptId{};       // the current mission run; zeros before the first
    RecordId currentLevelId{};  // next level; kMissionCompleteLevelId once complete
    std::string missionPath;    // "Data\Levels\<mission>.ldb" (or .ldbt); empty before the first mission
    uint8_t reserved = 0;
    int32_t missionScore = 0;
    std::string webId;          // the online account, once registered

    // Exactly kSize bytes; texts longer than their field are cut to keep its terminator.
    std::vector<uint8_t> Encode() const;
    static bool Decode(ByteReader& in, PlayerRecord& out);
    // What makes these kSize bytes a record no launcher wrote (a text without its
    // terminator, an empty name, the flag or the score out of range), or null.
    static const char* Flaw(std::span<const uint8_t> raw);

    bool operator==(const PlayerRecord&) const = default;
};
