#pragma once
#include "Launcher/RecordId.h"

#include <cstddef>
#include <optional>
#include <string_view>

class GameRunner;
class PlayerRoster;
class ResultRecorder;
class SessionHost;

// Takes over what a game left in Data\Profiles while no launcher watched it: a game left
// running by a launcher that was closed or killed, or one started by hand. Its result is
// never deleted unread: it is recorded for the player and record its claim (SessionClaim)
// names or, when they cannot be told, kept aside under a name of its own; either way the
// player is told. Then every leftover request, result and marker goes, so that none is
// played or taken for the next game's.
//
// Borrowed, owned by the main window: the player table, the window, the game and the
// play road's recorder of results.
class HandoverTakeOver final {
public:
    HandoverTakeOver(const PlayerRoster& roster, SessionHost& host, const GameRunner& game, ResultRecorder& recorder);
    HandoverTakeOver(const HandoverTakeOver&) = delete;
    HandoverTakeOver& operator=(const HandoverTakeOver&) = delete;

    // While a game holds the lock (started by hand, or by a launcher since closed) the
    // files are still its own: nothing is touched and false is returned.
    bool TakeOver();

private:
    // A result a game left, recorded or kept aside; the claim goes with it.
    void RecoverUnwatchedResult();
    // Moves score.tmp to a name no launcher reads and says where.
    void SetResultAside(std::string_view why);
    std::optional<size_t> SlotOfPlayer(const RecordId& playerId) const;

    const PlayerRoster& m_roster;
    SessionHost& m_host;
    const GameRunner& m_game;
    ResultRecorder& m_recorder;
};
