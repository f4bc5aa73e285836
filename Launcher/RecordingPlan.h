#pragma once
#include "Launcher/PlayerRecord.h"
#include "Launcher/RecordId.h"
#include "Launcher/ScoreRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Everything recording one game's result will write, decided before the first write:
// whose result it is (the ids of the claim it was played for, and score.tmp's bytes),
// the player's progress in U.dbf before and after, and the score record whole with its
// record id and date, with the score log's length before it. Kept whole in the journal
// Data\Profiles\recording.tmp while the recording goes on, so that a recording stopped
// anywhere is finished by the next look exactly as it was begun (RecordingJournal).
// The journal ends in a checksum over its bytes: a journal torn or damaged on the disk
// is never taken for a plan.
struct RecordingPlan {
    static constexpr const char* kFile = "Data\\Profiles\\recording.tmp";
    // The fields a recording changes lie side by side: the level, the mission, the
    // flag and the mission score, written in one piece as before.
    static constexpr size_t kProgressOffset = PlayerRecord::Place(PlayerRecord::Field::CurrentLevelId).offset;
    static constexpr size_t kProgressSize = PlayerRecord::Place(PlayerRecord::Field::MissionScore).offset +
                                            PlayerRecord::Place(PlayerRecord::Field::MissionScore).size -
                                            kProgressOffset;
    using Progress = std::array<uint8_t, kProgressSize>;

    RecordId playerId{};
    RecordId attemptId{};  // the player's mission run when the result came
    RecordId levelId{};
    std::vector<uint8_t> result;  // score.tmp as it was read
    bool removesResult = true;    // false: cut short, it is kept aside by the caller instead

    bool movesPlayer = false;
    Progress before{};  // the player's fields in U.dbf as they were
    Progress after{};   // and as the recording leaves them

    bool logsScore = false;
    std::array<uint8_t, ScoreRecord::kSize> score{};
    uint64_t logLengthBefore = 0;  // UL.dbf's length in bytes, a piece of a record included

    // Every write is made and on the disk: only the removals of the result, its claim and
    // the journal are left. A change to the files after that is no longer the plan's
    // business.
    bool written = false;

    bool WritesSomething() const { return movesPlayer || logsScore; }
    // The progress fields of a player as U.dbf holds them.
    static Progress ProgressOf(const PlayerRecord& player);

    std::vector<uint8_t> Encode() const;
    // The bytes with the checksum Decode asks for appended: Encode's last step, open so
    // that tests can hand the launcher journals that are whole yet say absurd things.
    static std::vector<uint8_t> Seal(std::span<const uint8_t> body);
    // Nothing for bytes that are not a whole plan of this launcher's: torn, damaged (the
    // checksum tells), of another program, or a plan that writes nothing, which no
    // launcher journals.
    static std::optional<RecordingPlan> Decode(std::span<const uint8_t> bytes);
};
