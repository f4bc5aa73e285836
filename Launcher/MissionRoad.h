#pragma once
#include "Handover/SessionRequest.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayerRecord.h"
#include "Launcher/ScoreRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A mission is played as a chain of games, one per record of its database in file
// order. These are the rules of that road: which record is played, what the request
// for it holds, where the player goes next, and the tutorial twin.
namespace mission_road {

// The mission a New Game start plays when none is chosen in the list.
inline constexpr const char* kDefaultMission = "Data\\Levels\\Stagecraze - Full Version.ldb";
// The credits' session file: a path of its own, not relative to Data\Levels.
inline constexpr const char* kCreditsFile = "Data\\Levels\\Credits.map";

// The index of the record of that level id (the last one, should several share it), or
// 0 when none has it: a mission whose level is unknown goes on from its first record.
size_t RecordIndexOf(const MissionDatabase& database, const RecordId& levelId);

// The record plays the mission-complete screen ("MissComp.map" in any letter case).
bool PlaysMissionComplete(std::string_view playFile);

// The request of a mission record: the player's mission score carried and the record's
// thresholds; for the mission-complete screen, the run's level scores summed and each
// threshold summed over the mission's levels, so the screen can award the mission medal.
SessionRequest MissionRequest(const LevelDbRecord& record, const MissionDatabase& database,
                              const PlayerRecord& player, const std::vector<ScoreRecord>& scores);
// A level played on its own: nothing carried.
SessionRequest SingleLevelRequest(const LevelDbRecord& record);
// The credits: their own file, nothing carried, no thresholds.
SessionRequest CreditsRequest();

// The level scores of one mission run (all eight bytes of the attempt id match).
int32_t RunTotal(const std::vector<ScoreRecord>& scores, const RecordId& attemptId);
// Each threshold summed over the mission's levels.
AwardThresholds SummedThresholds(const MissionDatabase& database);

// The level id the player plays after the record of `current`: the next record's, or
// kMissionCompleteLevelId after the last record.
RecordId NextLevelId(const MissionDatabase& database, const RecordId& current);

// The mission path of the tutorial twin: a mission database "X.ldb" has its twin
// "X.ldbt"; a twin's path stays as it is. Nothing when the path would not fit the
// player record's field.
std::optional<std::string> TutorialPath(std::string_view missionPath);

// a + b, held within int32 (scores come from files; a sum never wraps to a negative).
int32_t AddClamped(int32_t a, int32_t b);

}  // namespace mission_road
