#pragma once
#include "Handover/SessionOutcome.h"
#include "Handover/SessionResult.h"
#include "Launcher/PageSwitch.h"
#include "Launcher/ResultRecorder.h"
#include "Launcher/UnrecordedResult.h"

#include <functional>
#include <optional>
#include <string>

class GameRunner;
class GameStarter;
class SessionHost;
class WriteGate;

// The watch over the game GameStarter started last, a tick every 500 ms. It takes the
// game's result the moment it appears (a score record for a won level, the player moved
// on through the mission) and, once the game has let its lock go, acts on the marker it
// left: the mission's next record, the same record again, the tutorial, or the window
// back on a page. A game that ends without a marker brings the window back as a quit
// would.
//
// Every file is read and written inside one tick. A result is taken once: it is deleted
// once recorded, and a tick that comes while another runs (a box's own event loop) does
// nothing. A result not recorded (refused by the files, cut short, a second one) is kept
// (UnrecordedResult). One the files refused records nothing at all and stops the road:
// the game's marker then brings the window back; so does one that had to stay as
// score.tmp, which the next game's result must not meet. The claim of what the game was
// started for goes with its result, and when the watch is over; it stays only beside a
// result left in place of which nothing was recorded, for the next start to record.
// A tick whose hold on the folder is lost midway (WriteGate) does nothing more: the
// result it was taking is taken again, from the files, by the next tick that holds it.
//
// Borrowed, owned by the main window: the window and the game; and the play road's
// starter (of the game watched and the next), recorder of results, keeper of the results
// not recorded and hold on the folder, asked before each write.
class GameWatch final {
public:
    GameWatch(SessionHost& host, GameRunner& game, GameStarter& starter, ResultRecorder& recorder,
              const UnrecordedResult& unrecorded, WriteGate& gate);
    GameWatch(const GameWatch&) = delete;
    GameWatch& operator=(const GameWatch&) = delete;

    // The game just started is watched, the window minimised meanwhile.
    void Begin();
    // One look at the game in play; nothing while none is.
    void OnTick();

    bool InPlay() const { return m_state == State::Watching; }
    // Set once the mission has been played past its last record, and when a level on
    // its own or the credits have ended in victory; cleared by every start.
    bool MissionFinished() const { return m_missionFinished; }

private:
    enum class State { Idle, Watching };

    void Watch();
    // False while a result is still being written, perhaps.
    bool TakeResult(bool gameGone);
    // The game's first result, whole or cut short (`whole`), recorded or kept. False when
    // the hold was lost midway: it is taken again next tick.
    bool RecordResult(const SessionResult& result, bool whole);
    // A result cut short kept aside, its note saying where the player stands now.
    UnrecordedResult::Kept KeepCutShort(const ResultRecorder::Recording& recording) const;
    // A result not recorded kept by `keeping`; `recorded`: something of the game's was.
    // False when the hold was lost midway: the next tick makes the same keeping again.
    bool Keep(const std::function<UnrecordedResult::Kept()>& keeping, bool recorded);
    // The markers go, and the result unless it stays for the next start.
    void RemoveHandoverFiles() const;
    void ActOn(SessionOutcome outcome);
    void OnVictory();
    void Replay();
    void SwitchToTutorial();
    void EndWithoutMarker();
    void EndWatch();
    // The watch is over: the window comes back on `page`.
    void Finish(LauncherPage page);
    LauncherPage PageOfMode() const;
    // "The game crashed (signal 11, Segmentation fault) before it began to play.": a
    // crash is told apart from a kill by its signal, and the signal is named.
    static std::string EndedBySignal(int signal, bool unplayed);

    SessionHost& m_host;
    GameRunner& m_game;
    GameStarter& m_starter;
    ResultRecorder& m_recorder;
    const UnrecordedResult& m_unrecorded;
    WriteGate& m_gate;

    // A keeping the hold's loss cut short, made again by the next tick.
    struct CutKeeping {
        std::function<UnrecordedResult::Kept()> keeping;
        bool recorded = false;
    };

    State m_state = State::Idle;
    bool m_inTick = false;
    bool m_resultTaken = false;  // the game in play has given its one result
    bool m_roadStopped = false;  // its result was refused or stays: nothing more is started
    bool m_resultLeft = false;   // score.tmp stays as the game left it, for the next start
    bool m_claimKept = false;    // the claim stays beside it: nothing of the game's was recorded
    bool m_missionFinished = false;
    std::optional<CutKeeping> m_cutKeeping;
};
