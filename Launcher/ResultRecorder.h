#pragma once
#include "Handover/SessionResult.h"
#include "Launcher/PlayerRecord.h"
#include "Launcher/PlaySession.h"
#include "Launcher/RecordFile.h"

#include <string>

class CalendarClock;
class GuidSource;
class PlayerRoster;
class ProgressFiles;
class SessionHost;

// Records a game's result for the player and record it was played for: a won level's
// score in the score log and, in a mission, the player moved on to the next record with
// the score carried, the two kept together or not at all. A result that cannot be kept
// (the player file or the score log will not take it) records nothing, and a box says
// which file failed and why.
//
// Borrowed, owned by the main window: the player table, the window, the GUID source of
// new ids and the clock of score dates; and the play road's progress files.
class ResultRecorder final {
public:
    enum class Outcome {
        Done,             // recorded, or nothing to record (a player gone from the table)
        MissionComplete,  // recorded, and the mission played past its last record
        Refused,          // nothing kept; the box has said why
    };

    ResultRecorder(PlayerRoster& roster, SessionHost& host, GuidSource& guids, const CalendarClock& clock,
                   const ProgressFiles& progress);
    ResultRecorder(const ResultRecorder&) = delete;
    ResultRecorder& operator=(const ResultRecorder&) = delete;

    Outcome Record(const SessionResult& result, const PlaySession& session);

private:
    Outcome RecordMission(const SessionResult& result, const PlaySession& session, const PlayerRecord& before);
    StoreStatus RecordScore(const SessionResult& result, const PlaySession& session, const PlayerRecord& player);
    // Moves the player to the record after the one played; true when that is the end
    // of the mission.
    bool AdvanceMission(PlayerRecord& player) const;
    // The box of a result that could not be kept, `why` saying which file failed and why.
    Outcome Refuse(const std::string& why);

    PlayerRoster& m_roster;
    SessionHost& m_host;
    GuidSource& m_guids;
    const CalendarClock& m_clock;
    const ProgressFiles& m_progress;
};
