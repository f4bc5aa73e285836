#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The eight-byte identifiers of the launcher's files (players, mission runs, score
// records, levels). They are compared as all eight bytes, never as text: a level id
// may be any bytes, and a ShortId has no terminator.
using RecordId = std::array<uint8_t, 8>;

// `text` cut to eight bytes, zero-filled: "LSELECT" gives "LSELECT" and one zero byte.
inline RecordId RecordIdFromText(std::string_view text)
{
    RecordId id{};
    std::copy_n(text.begin(), std::min(text.size(), id.size()), id.begin());
    return id;
}

// For lists and logs: the bytes up to the first zero.
inline std::string RecordIdText(const RecordId& id)
{
    return std::string(id.begin(), std::find(id.begin(), id.end(), uint8_t{0}));
}

// The attempt id of a level played from the single-level page.
inline const RecordId kSingleLevelAttemptId = RecordIdFromText("LSELECT");
// The current level of a player whose mission is complete.
inline constexpr RecordId kMissionCompleteLevelId = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
