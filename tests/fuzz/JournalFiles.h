#pragma once
// The score log, the player file and the journal as the journal body judges them: what a
// recording's plan writes, and whether the files hold it.
#include "Launcher/RecordId.h"
#include "Launcher/RecordingPlan.h"
#include "fuzz/FuzzLauncher.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace journal_fuzz {

using fuzz_launcher::Meanwhile;

// A score record of Bob's, another player, whole and as a launcher writes it.
std::vector<uint8_t> OthersRecord(const char* recordId);

// `record` appended to the score log.
void AppendToLog(std::span<const uint8_t> record);

// Two score records the same as the launcher tells them: byte for byte but for the
// uploaded flag, the one field the score page changes in place.
bool SameRecord(std::span<const uint8_t> a, std::span<const uint8_t> b);

// The whole records of the log the same as `record`.
size_t CopiesOf(std::span<const uint8_t> log, std::span<const uint8_t> record);

// At least one such record.
bool HoldsRecord(std::span<const uint8_t> log, std::span<const uint8_t> record);

// The record a plan appends, when it appends one.
std::optional<std::span<const uint8_t>> PlansRecord(const std::optional<RecordingPlan>& plan);

// The whole score records of the log by the player, for a result of `score`, but for
// copies of `left` when given.
size_t RecordsFor(std::span<const uint8_t> log, const RecordId& playerId, int32_t score,
                  std::optional<std::span<const uint8_t>> left = std::nullopt);

// The demo's player's progress fields as U.dbf holds them now.
std::optional<RecordingPlan::Progress> ProgressNow();

// A plan's writes as the files hold them: every one made.
bool WritesMade(const RecordingPlan& plan, std::span<const uint8_t> log);

// Whether the journal is `plan` now, its writes marked made or not.
bool JournalIs(const RecordingPlan& plan);

// Whether a launcher marked the plan's writes made (RecordingSteps::Stop::WritesMarked)
// while the files held them, seen at each stop of the launchers watched. A plan that
// leaves the game's own claim and result (one of another level, or of another result) is
// followed by their recording, which moves the player on from where the plan left him:
// the files hold its writes only until then.
class MarkedWhenMade {
public:
    explicit MarkedWhenMade(const std::optional<RecordingPlan>& plan) : m_plan(plan) {}

    bool Seen() const { return m_seen; }
    // What watches each stop.
    Meanwhile Watch();

private:
    const std::optional<RecordingPlan>& m_plan;
    bool m_seen = false;
};

// A plan's writes held: the plan says they are made, the files hold them, or they held
// them when a launcher marked them made.
bool PlanHeld(const RecordingPlan& plan, std::span<const uint8_t> log, const MarkedWhenMade& marked);

}  // namespace journal_fuzz
