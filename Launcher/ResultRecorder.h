#pragma once
#include "Handover/SessionResult.h"
#include "Launcher/PlayerRecord.h"
#include "Launcher/PlaySession.h"
#include "Launcher/RecordFile.h"
#include "Launcher/RecordingJournal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CalendarClock;
class GuidSource;
class PlayerRoster;
class ProgressFiles;
class RecordingSteps;
class WriteGate;
class SessionHost;

// Records a game's result for the player and record it was played for: a won level's
// score in the score log and, in a mission, the player moved on to the next record with
// the score carried, exactly once or not at all. What it writes is decided first and
// carried through a journal (RecordingJournal), so that a recording stopped anywhere is
// finished by the next look, never made twice; then the result and its claim go. Where
// they could not be removed once recorded (a folder that refuses changes), or the files
// will not take the result, nothing is recorded, and the refusal says which file failed
// and why, for the caller to keep the result (UnrecordedResult).
//
// Borrowed, owned by the main window: the player table, the window, the GUID source of
// new ids and the clock of score dates; and the play road's progress files and steps of
// recording.
class ResultRecorder final {
public:
    enum class Outcome {
        Done,             // recorded, or nothing to record (a player gone from the table)
        NoScore,          // a level on its own or the credits without a score: nothing to record
        MissionComplete,  // recorded, and the mission played past its last record
        Refused,          // nothing recorded; `refusal` says why
        Stopped,          // the folder's hold was lost midway: nothing more was written or
                          // said, and what was begun stays for whoever holds it next
    };
    struct Recording {
        Outcome outcome = Outcome::Done;
        std::string refusal;       // Refused: a line for each file that failed, naming it and why
        bool keepInPlace = false;  // Refused: the result could not be removed, so it is not copied either
        std::string player;        // the name of the player it is recorded for
        bool movedOn = false;      // the player stands on another record of the mission now
        bool metBefore = false;    // this launcher met this result before and could not record it then
        std::vector<std::string> left;  // recorded, but these files could not be removed
    };
    // What became of a recording a launcher left unfinished.
    enum class Leftover {
        None,       // there was none
        Finished,   // finished, and told when it wrote anything
        Stays,      // told: files of it stay, or it cannot be finished now; no game may start
        Stale,      // its files have changed since: what of it they held is undone, nothing is
                    // written; its result (`result`) is the caller's to keep, then the journal's
                    // to drop (ForgetLeftRecording)
        Untrusted,  // its journal cannot be read or is no whole plan: nothing is written; the
                    // result in score.tmp is the caller's to keep, then the journal's to drop
        Stopped,    // the folder's hold was lost midway: nothing more is written, the journal stays
    };
    struct LeftRecording {
        Leftover outcome = Leftover::None;
        std::vector<uint8_t> result;  // Stale: the result the plan recorded, byte for byte
        std::string changed;          // Stale: the file that changed
        bool recordStays = false;     // Stale: its score record is in the log still, another's after it
    };

    ResultRecorder(PlayerRoster& roster, SessionHost& host, GuidSource& guids, const CalendarClock& clock,
                   const ProgressFiles& progress, RecordingSteps& steps, WriteGate& gate);
    ResultRecorder(const ResultRecorder&) = delete;
    ResultRecorder& operator=(const ResultRecorder&) = delete;

    // Records the result score.tmp holds: whole, or cut short (`whole` false), when it
    // is recorded without a score and stays for the caller to keep aside. Recorded, its
    // claim goes, and the result unless it is cut short.
    Recording Record(const SessionResult& result, const PlaySession& session, bool whole = true);
    // Finishes a recording a launcher left unfinished (a kill, a power cut, a removal
    // that failed): before anything else is looked at, at the start and before a game.
    LeftRecording FinishLeftRecording();
    // The claim and then the journal of a recording found stale or untrusted go, once
    // its result is kept (and that is on the disk). False when the folder's hold was lost
    // midway.
    bool ForgetLeftRecording() const;
    // The box of files that stay after a recording: `lead` says what was recorded.
    void TellLeft(const std::string& lead, const std::vector<std::string>& left) const;

private:
    // What recording the result will write, for the player of the table (`player`,
    // moved on in a mission); the refusal when it cannot be planned.
    Recording Plan(const SessionResult& result, const PlaySession& session, PlayerRecord& player,
                   RecordingPlan& plan) const;
    Recording PlanMission(const SessionResult& result, const PlaySession& session, PlayerRecord& player,
                          RecordingPlan& plan) const;
    // Empty when the score record is planned; else the refusal's line.
    std::string PlanScore(const SessionResult& result, const PlaySession& session, const PlayerRecord& player,
                          RecordingPlan& plan) const;
    // Nothing when the plan has been carried through; else the refusal.
    std::optional<Recording> CarryThrough(const RecordingPlan& plan) const;
    // A left recording found stale: undone, or, when the player cannot be put back, told.
    LeftRecording UndoStale(const RecordingPlan& plan, const std::string& changed);
    // Moves the player to the record after the one played; true when that is the end
    // of the mission.
    bool AdvanceMission(PlayerRecord& player) const;
    // The table in step with the player file, after a recording finished there.
    void FollowPlayerFile(const RecordId& playerId);
    std::string NameOf(const RecordId& playerId) const;

    PlayerRoster& m_roster;
    SessionHost& m_host;
    GuidSource& m_guids;
    const CalendarClock& m_clock;
    const ProgressFiles& m_progress;
    RecordingSteps& m_steps;
    WriteGate& m_gate;
    RecordingJournal m_journal;
    std::optional<std::vector<uint8_t>> m_refused;  // the result this launcher could not record last
};
