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
// the score carried, the two kept together or not at all. A result the files will not
// take (the player file or the score log) records nothing, and the refusal says which
// file failed and why, for the caller to keep the result (UnrecordedResult).
//
// Borrowed, owned by the main window: the player table, the window, the GUID source of
// new ids and the clock of score dates; and the play road's progress files.
class ResultRecorder final {
public:
    enum class Outcome {
        Done,             // recorded, or nothing to record (a player gone from the table)
        NoScore,          // a level on its own or the credits without a score: nothing to record
        MissionComplete,  // recorded, and the mission played past its last record
        Refused,          // nothing recorded; `refusal` says why
    };
    struct Recording {
        Outcome outcome = Outcome::Done;
        std::string refusal;  // Refused: a line for each file that failed, naming it and why
    };

    ResultRecorder(PlayerRoster& roster, SessionHost& host, GuidSource& guids, const CalendarClock& clock,
                   const ProgressFiles& progress);
    ResultRecorder(const ResultRecorder&) = delete;
    ResultRecorder& operator=(const ResultRecorder&) = delete;

    Recording Record(const SessionResult& result, const PlaySession& session);

private:
    Recording RecordMission(const SessionResult& result, const PlaySession& session, const PlayerRecord& before);
    StoreStatus RecordScore(const SessionResult& result, const PlaySession& session, const PlayerRecord& player);
    // Moves the player to the record after the one played; true when that is the end
    // of the mission.
    bool AdvanceMission(PlayerRecord& player) const;

    PlayerRoster& m_roster;
    SessionHost& m_host;
    GuidSource& m_guids;
    const CalendarClock& m_clock;
    const ProgressFiles& m_progress;
};
