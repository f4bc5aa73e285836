#pragma once
#include "Handover/SessionRequest.h"
#include "Launcher/PlaySession.h"
#include "Launcher/SessionHost.h"

#include <cstddef>

class GameRunner;
class GuidSource;
class HandoverTakeOver;
class PlayerRoster;
class ProgressFiles;
class WriteGate;

// Starts the game: writes the request for what the shown page offers (the mission's
// next record, a level on its own, or the credits), keeps on disk what the game is
// played for (SessionClaim), for a launcher closed or killed before its result, and
// starts the program. Every start passes one gate before it reads or changes anything:
// no other game holds the lock, what was left is taken over (and no result stays that
// the new game's would meet), and the program can run.
// A start that fails says why in a box and brings the window back. Each write asks the
// hold on the folder first: a hold lost meanwhile starts nothing more, and says so.
//
// Each start tells whether a game was started; watching it is the caller's.
// Borrowed, owned by the main window: the player table, the window, the game and the
// GUID source of new ids; and the play road's take-over of leftovers, progress files and
// hold on the folder.
class GameStarter final {
public:
    GameStarter(PlayerRoster& roster, SessionHost& host, GameRunner& game, GuidSource& guids,
                HandoverTakeOver& takeOver, const ProgressFiles& progress, WriteGate& gate);
    GameStarter(const GameStarter&) = delete;
    GameStarter& operator=(const GameStarter&) = delete;

    // The Play button: the start the chosen page offers.
    bool Play(const PlayChoice& choice);
    // The mission's next record for the player of `slot`: the Mission Status page's
    // start, and the way on to the record after a won one.
    bool PlayMissionStatus(size_t slot);
    // The game started last once more: the mission's record again, or the same request.
    bool PlayAgain();
    // Moves the player of the game started last to the tutorial of its mission's twin,
    // then starts it there.
    bool PlayTutorial();

    // What the game started last (or the start tried last) is played for.
    const PlaySession& Session() const { return m_session; }
    // The request of the game started last.
    const SessionRequest& Request() const { return m_request; }

private:
    bool PlayNewGame(const PlayChoice& choice);
    bool PlaySingleLevel(const PlayChoice& choice);
    bool PlayCredits();
    // Expects the hand-over files taken over by GameStartable just before.
    bool StartGame(const SessionRequest& request, bool copyPreviews);
    // The gate of every start.
    bool GameStartable();
    void WriteClaim() const;

    PlayerRoster& m_roster;
    SessionHost& m_host;
    GameRunner& m_game;
    GuidSource& m_guids;
    HandoverTakeOver& m_takeOver;
    const ProgressFiles& m_progress;
    WriteGate& m_gate;

    PlaySession m_session;
    SessionRequest m_request;
};
