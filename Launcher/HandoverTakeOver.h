#pragma once
#include "Launcher/RecordId.h"
#include "Launcher/ResultRecorder.h"
#include "Launcher/UnrecordedResult.h"

#include <cstddef>
#include <optional>
#include <string>

class GameRunner;
class PlayerRoster;
class WriteGate;
class SessionHost;
struct SessionResult;

// Takes over what a game left in Data\Profiles while no launcher watched it: a game left
// running by a launcher that was closed or killed, or one started by hand. Its result is
// never deleted unread: it is recorded for the player and record its claim (SessionClaim)
// names or, when it is not recorded, kept (UnrecordedResult); either way the player is
// told. Then every leftover request and marker goes, and the result unless it had to
// stay, so that none is played or taken for the next game's. Before all that, a result
// or claim left under the removal check's name is put back, and a recording a launcher
// left unfinished is finished (ResultRecorder) or, stale or untrusted, its result kept.
//
// A game whose lock cannot be looked at (a lock file that cannot serve, a lock the system
// will not test) is taken for a game in play: nothing is touched, not even a recording's
// journal, and Doubt says why. Once the folder's hold is lost midway (WriteGate),
// nothing more is touched either.
//
// Borrowed, owned by the main window: the player table, the window, the game and the
// play road's recorder of results, keeper of the results not recorded, and hold
// on the folder, asked before each write.
class HandoverTakeOver final {
public:
    enum class Outcome {
        Busy,        // a game holds the lock: its files are its own, nothing was touched
        Cleared,     // nothing is left for the next game to meet
        ResultLeft,  // a result stays as score.tmp (the box has said so): no game may start over it
        Stopped,     // the folder's hold was lost midway: nothing more was touched
    };

    HandoverTakeOver(const PlayerRoster& roster, SessionHost& host, const GameRunner& game, ResultRecorder& recorder,
                     const UnrecordedResult& unrecorded, WriteGate& gate);
    HandoverTakeOver(const HandoverTakeOver&) = delete;
    HandoverTakeOver& operator=(const HandoverTakeOver&) = delete;

    // While a game holds the lock (started by hand, or by a launcher since closed) the
    // files are still its own: nothing is touched but a recording left unfinished.
    // MeetLeftRecording, then TakeOverFiles.
    Outcome TakeOver();
    // A recording a launcher left unfinished, met the one way wherever it is met: finished
    // once, or, found stale or untrusted, nothing written and its result kept with a box
    // that says why (the journal goes only once the result is kept). True when a result
    // stays where it was, or the hold was lost midway: no game may start. Nothing is met
    // while a game's presence is in doubt.
    bool MeetLeftRecording();
    // The rest of a look, for the launcher's start, which reads its files between the
    // two: the files a game left are taken over. The game's lock is looked at patiently
    // (a lock file just made waits for a game in play to lock it) where a claim or a
    // result is left, which a game in play would own (every game a launcher starts has
    // its claim until its result is recorded); elsewhere a glance tells whether a game
    // holds it now.
    Outcome TakeOverFiles();
    // Why the last look could not tell whether a game is in play (the lock file and
    // why), when it could not: the look was Busy.
    const std::optional<std::string>& Doubt() const { return m_doubt; }

private:
    // The result of a stale or untrusted recording, kept: true when it stays in place.
    bool KeepLeftResult(const ResultRecorder::LeftRecording& left);
    // The note of a stale recording's result kept aside: what of it the files hold.
    static std::string NoteOfStale(const ResultRecorder::LeftRecording& left);
    // A result a game left, recorded or kept; the claim goes with it. True when the
    // result stays as score.tmp.
    bool RecoverUnwatchedResult();
    // A whole result recorded for the player and record of its claim, or kept. True when
    // it stays as score.tmp.
    bool RecordClaimed(const SessionResult& result);
    std::optional<size_t> SlotOfPlayer(const RecordId& playerId) const;
    // A result or a claim in Data\Profiles.
    static bool ClaimOrResultLeft();

    const PlayerRoster& m_roster;
    SessionHost& m_host;
    const GameRunner& m_game;
    ResultRecorder& m_recorder;
    const UnrecordedResult& m_unrecorded;
    WriteGate& m_gate;
    std::optional<std::string> m_doubt;
};
