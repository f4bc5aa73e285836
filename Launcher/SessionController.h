#pragma once
#include "Handover/SessionOutcome.h"
#include "Handover/SessionRequest.h"
#include "Handover/SessionResult.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/PageSwitch.h"
#include "Launcher/PlayerRecord.h"
#include "Launcher/ScoreRecorder.h"
#include "Launcher/SessionHost.h"

#include <cstddef>
#include <string>
#include <string_view>

class CalendarClock;
class GameRunner;
class GuidSource;
class PlayerRoster;

// The launcher's play road. Play writes the request for what the shown page offers
// (the mission's next record, a level on its own, or the credits), starts the game and
// minimises the window. Then a watch, a tick every 500 ms, takes the game's result the
// moment it appears (a score record for a won level, the player moved on through the
// mission) and, once the game has let its lock go, acts on the marker it left: the
// mission's next record, the same record again, the tutorial, or the window back on a
// page. A game that ends without a marker brings the window back as a quit would.
//
// Every file is read and written inside one call. A result is taken once: it is deleted
// as it is read, and a tick that comes while another runs (a box's own event loop)
// does nothing. A result that cannot be kept (the player file or the score log will
// not take it) records nothing at all and stops the road. What a game was started for
// is kept on disk (SessionClaim) until the watch is over, for a launcher closed or
// killed meanwhile; a result that no launcher watched is never deleted unread, neither
// at the launcher's start nor by the next start of a game (TakeOverHandoverFiles).
//
// Borrowed, all owned by the main window: the player table, the window itself (as
// SessionHost), the game, the GUID source of new ids and the clock of score dates.
class SessionController final {
public:
    SessionController(PlayerRoster& roster, SessionHost& host, GameRunner& game, GuidSource& guids,
                      const CalendarClock& clock);
    SessionController(const SessionController&) = delete;
    SessionController& operator=(const SessionController&) = delete;

    // The Play button: acts on the page shown. Does nothing while a game is in play,
    // which a second game would only end at once, leaving the first one unwatched.
    void OnPlay();
    // One look at the game in play; nothing while none is.
    void OnWatchTick();
    // At the launcher's start, and by every start of a game before it reads the
    // player's progress: what was left in Data\Profiles while no launcher watched is
    // taken over. A result is recorded for the player and record its claim names, or,
    // when they cannot be told (a game started by hand), kept aside under a name of its
    // own; either way the player is told. Then every leftover request, result and marker
    // goes, so that none is played or taken for the next game's. While a game holds the
    // lock (started by hand, or by a launcher since closed) the files are still its
    // own: nothing is touched and false is returned. Nothing either while a game is in play.
    bool TakeOverHandoverFiles();

    bool InPlay() const { return m_state == State::Watching; }
    PlayMode Mode() const { return m_mode; }
    // Set once the mission has been played past its last record, and when a level on
    // its own or the credits have ended in victory; cleared by every start.
    bool MissionFinished() const { return m_missionFinished; }
    // The request of the game started last.
    const SessionRequest& Request() const { return m_request; }

private:
    enum class State { Idle, Watching };

    // Starts, one per page. The Mission Status start is also the watch's way to the
    // mission's next record; it and StartGame tell whether a game was started.
    void PlayNewGame(const PlayChoice& choice);
    bool PlayMissionStatus(size_t slot);
    void PlaySingleLevel(const PlayChoice& choice);
    void PlayCredits();
    // Expects the hand-over files taken over by GameStartable just before.
    bool StartGame(const SessionRequest& request, bool copyPreviews);
    // The gate of every start, passed before the start reads or changes anything: no
    // other game holds the lock, what was left is taken over, and the program can run.
    bool GameStartable();
    bool LoadMission(const std::string& path, MissionDatabase& database);

    // The watch.
    void Watch();
    bool TakeResult(bool gameGone);
    bool ApplyResult(const SessionResult& result);
    StoreStatus RecordScore(const SessionResult& result, const PlayerRecord& player);
    // Moves the player to the record after the one played; true when that is the end
    // of the mission.
    bool AdvanceMission(PlayerRecord& player);
    // The player's level, mission and score in U.dbf, in one write, without a word.
    StoreStatus WriteProgress(const PlayerRecord& player);
    // A result that could not be kept: says which file failed and why, and the game's
    // marker then brings the window back instead of going on with the road.
    void StopRoad(StoreStatus status, const std::string& gamePath);
    // The same, with the lines saying what failed already written.
    void StopRoad(const std::string& why);
    void ActOn(SessionOutcome outcome);
    void OnVictory();
    void Replay();
    void SwitchToTutorial();
    void EndWithoutMarker();
    void EndWatch();
    // The watch is over: the window comes back on `page`.
    void Finish(LauncherPage page);
    std::optional<size_t> SlotOfPlayer(const RecordId& playerId) const;
    // A result a game left while no launcher watched, recorded or kept aside; the claim
    // goes with it.
    void RecoverUnwatchedResult();
    // Moves score.tmp to a name no launcher reads and says where.
    void SetResultAside(std::string_view why);
    LauncherPage PageOfMode() const;

    // A box captioned "Error!" with the stop icon.
    void Fail(std::string_view text);

    PlayerRoster& m_roster;
    SessionHost& m_host;
    GameRunner& m_game;
    GuidSource& m_guids;
    const CalendarClock& m_clock;

    State m_state = State::Idle;
    bool m_inTick = false;
    bool m_resultTaken = false;  // the game in play has given its one result
    bool m_roadStopped = false;  // its result could not be kept: nothing more is started
    PlayMode m_mode = PlayMode::Mission;
    bool m_missionFinished = false;
    size_t m_playerSlot = 0;           // the player of the game in play
    RecordId m_sessionLevelId{};       // the level in play, for its score record
    std::string m_sessionMissionPath;  // and its mission database
    SessionRequest m_request;
};
