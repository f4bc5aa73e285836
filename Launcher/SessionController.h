#pragma once
#include "Handover/SessionRequest.h"
#include "Launcher/GameStarter.h"
#include "Launcher/FolderHold.h"
#include "Launcher/GameWatch.h"
#include "Launcher/HandoverTakeOver.h"
#include "Launcher/PlaySession.h"
#include "Launcher/ProgressFiles.h"
#include "Launcher/RecordingSteps.h"
#include "Launcher/ResultRecorder.h"
#include "Launcher/UnrecordedResult.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class CalendarClock;
class GameRunner;
class GuidSource;
class PlayerRoster;
class SessionHost;

// The launcher's play road, as the main window drives it. Play starts the game for the
// page shown (GameStarter) and minimises the window; a watch (GameWatch) then takes the
// game's result (ResultRecorder) and acts on the marker the game left, on to the next
// game or back to the window. What games left while no launcher watched is taken over
// at the launcher's start and before every start (HandoverTakeOver).
//
// One launcher at a time writes Data\Profiles, whatever its user or runtime folder: the
// start, Play and the watch each hold the folder (FolderHold, the lock on
// kFolderLockFile) before anything a game left is looked at, and keep it while a game is
// in play and until the recording's journal and the claim are gone; the window's own
// writes there (a new player, the online account, the upload marks, the score reports)
// are made holding it too (HoldTheFolder). Whoever takes the lock reads the player file
// again first, so every write starts from what the files say then, never from a table
// read before another launcher wrote. A launcher that finds it held waits a moment
// (`folderWait`), then says in a box that another launcher is recording and does nothing
// more; one shut out at its start, which has written nothing, stays so: every action that
// would write says the box again.
//
// Where the lock cannot be sure, the answer is no, with a box that names the file and
// why (FolderHold). Every write made holding the folder asks the hold right before it is
// made (the WriteGate handed to the work): a lock file removed or replaced while held
// (after which a second launcher could lock a new one) is caught there, and the holder
// writes nothing more (a recording stops where it stands, its journal kept), takes the
// lock anew as a second launcher would, then reads the player file and meets the journal
// again before anything else; if another holds it now, a box says so and the rest waits
// for the next holder.
//
// Once one is set up, a write past the process's file-size limit fails as any other
// failed write does instead of ending the launcher (TreatFileSizeLimitAsWriteError).
//
// Borrowed, all owned by the main window: the player table, the window itself (as
// SessionHost), the game, the GUID source of new ids and the clock of score dates; and,
// from a test only, the steps of recording a result (its own otherwise).
class SessionController final {
public:
    // How long a launcher waits for another to let Data\Profiles go.
    static constexpr std::chrono::milliseconds kFolderWait{2000};
    // The lock of the folder's one writer.
    static constexpr const char* kFolderLockFile = "Data\\Profiles\\launcher.lock";

    SessionController(PlayerRoster& roster, SessionHost& host, GameRunner& game, GuidSource& guids,
                      const CalendarClock& clock, RecordingSteps* steps = nullptr,
                      std::chrono::milliseconds folderWait = kFolderWait);
    ~SessionController();
    SessionController(const SessionController&) = delete;
    SessionController& operator=(const SessionController&) = delete;

    // The Play button: acts on the page shown. Does nothing while a game is in play,
    // which a second game would only end at once, leaving the first one unwatched.
    void OnPlay();
    // One look at the game in play; nothing while none is.
    void OnWatchTick();
    // At the launcher's start, in this order: a recording a launcher left unfinished is
    // met (finished, or its result kept), `readFiles` then reads the player and score
    // files as it leaves them, and what was left in Data\Profiles while no launcher
    // watched is taken over (every start of a game does the same before it reads the
    // player's progress), and the halves of files whose writer was killed go. False,
    // touching nothing and reading nothing, while another launcher holds the folder or
    // its lock cannot be sure (the box has said so); false, touching nothing, while a game
    // is in play (or its presence is in doubt, which a box says).
    bool StartUp(const std::function<void(WriteGate& gate)>& readFiles);
    // Runs `work` holding the folder, the player table just read again if the lock was
    // not held before; `work` gets the hold to ask right before each of its writes; afterwards the window shows the players as they are then, and
    // the folder goes once nothing of a recording or a game is left. While another
    // launcher holds it, while its lock cannot be sure, or after a start that was shut
    // out, the box says so instead, `work` does not run and the answer is false. A box's
    // own event loop may run a tick inside `work`: that one runs within the same hold.
    using Work = std::function<void(WriteGate& gate)>;
    bool HoldTheFolder(const Work& work);

    bool InPlay() const { return m_watch.InPlay(); }
    PlayMode Mode() const { return m_starter.Session().mode; }
    // Set once the mission has been played past its last record, and when a level on
    // its own or the credits have ended in victory; cleared by every start.
    bool MissionFinished() const { return m_watch.MissionFinished(); }
    // The request of the game started last.
    const SessionRequest& Request() const { return m_starter.Request(); }
    // The start was refused (another launcher held the folder, or its lock could not be
    // sure): every action that would write says so again.
    bool ShutOut() const { return m_hold.IsShutOut(); }
    // A write was refused since the folder was last taken: its hold was lost midway.
    bool WritesStopped() const { return m_hold.Stopped(); }

private:
    // After a look: the halves of files whose writer was killed go. False for Busy, and
    // when the hold was lost midway.
    bool AfterTakeOver(HandoverTakeOver::Outcome outcome);
    // Whether the table follows the player file as the folder is taken: not at the start,
    // whose own reading fills it.
    enum class FollowPlayers { No, Yes };
    bool HoldTheFolder(FollowPlayers follow, const Work& work);
    // Taken anew after its file was lost: what it writes from is read again first.
    // False when a recording left stays, and nothing else may be written.
    bool ReadAgainAfterLoss();
    // The hold was lost midway through `work`: taken anew at once, or told.
    void AfterLoss();
    void LetTheFolderGoWhenDone();

    PlayerRoster& m_roster;
    SessionHost& m_host;
    FolderHold m_hold;
    int m_holds = 0;         // holds under way, the outer one and those inside it
    bool m_ticking = false;  // the watch's tick is taking the folder
    RecordingSteps m_ownSteps;
    RecordingSteps& m_steps;
    ProgressFiles m_progress;
    ResultRecorder m_recorder;
    UnrecordedResult m_unrecorded;
    HandoverTakeOver m_takeOver;
    GameStarter m_starter;
    GameWatch m_watch;
};
