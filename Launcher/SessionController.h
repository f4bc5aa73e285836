#pragma once
#include "Handover/SessionRequest.h"
#include "Launcher/GameStarter.h"
#include "Launcher/GameWatch.h"
#include "Launcher/HandoverTakeOver.h"
#include "Launcher/PlaySession.h"
#include "Launcher/ProgressFiles.h"
#include "Launcher/RecordingSteps.h"
#include "Launcher/ResultRecorder.h"
#include "Launcher/UnrecordedResult.h"

#include "Platform/FileLock.h"

#include <chrono>
#include <functional>
#include <optional>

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
// start, Play and the watch each hold the folder's lock (a FileLock on
// Data\Profiles\launcher.lock) before anything a game left is looked at, and keep it
// while a game is in play and until the recording's journal and the claim are gone; the
// window's own writes there (a new player, the online account, the upload marks, the
// score reports) are made holding it too (HoldingTheFolder). Whoever takes the lock reads
// the player file again first, so every write starts from what the files say then, never
// from a table read before another launcher wrote. A launcher that finds it held waits a
// moment (`folderWait`), then says in a box that another launcher is recording and does
// nothing more; one shut out at its start, which has read nothing, stays so: every action
// that would write says the box again. A lock file that exists and cannot serve (another
// user's that this one cannot open, a FIFO, a folder, a symbolic link) shuts the launcher
// out in the same way, with a box that names the file and says what to do. A folder where
// the lock file cannot be made takes no other file either: the recording meets it as a
// read-only folder and says so, as without the lock.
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

    SessionController(PlayerRoster& roster, SessionHost& host, GameRunner& game, GuidSource& guids,
                      const CalendarClock& clock, RecordingSteps* steps = nullptr,
                      std::chrono::milliseconds folderWait = kFolderWait);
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
    // watched is taken over, as TakeOverHandoverFiles does. False, touching nothing and
    // reading nothing, while another launcher holds the folder (the box has said so).
    bool StartUp(const std::function<void()>& readFiles);
    // What was left in Data\Profiles while no launcher watched is taken over (every
    // start of a game does the same before it reads the player's progress), and the
    // halves of files whose writer was killed go. False, touching nothing, while a game
    // holds the lock, while a game is in play, and while another launcher holds the folder.
    bool TakeOverHandoverFiles();
    // Runs `work` holding the folder, the player table just read again if the lock was
    // not held before; afterwards the window shows the players as they are then, and
    // the folder goes once nothing of a recording or a game is left. While another
    // launcher holds it, or after a start that was shut out, the box says so instead,
    // `work` does not run and the answer is false. A box's own event loop may run a tick
    // inside `work`: that one runs within the same hold.
    bool HoldingTheFolder(const std::function<void()>& work);

    bool InPlay() const { return m_watch.InPlay(); }
    PlayMode Mode() const { return m_starter.Session().mode; }
    // Set once the mission has been played past its last record, and when a level on
    // its own or the credits have ended in victory; cleared by every start.
    bool MissionFinished() const { return m_watch.MissionFinished(); }
    // The request of the game started last.
    const SessionRequest& Request() const { return m_starter.Request(); }

private:
    // After a look: the halves of files whose writer was killed go. False for Busy.
    static bool AfterTakeOver(HandoverTakeOver::Outcome outcome);
    // Whether the table follows the player file as the folder is taken: not at the start,
    // whose own reading fills it.
    enum class FollowPlayers { No, Yes };
    bool Hold(FollowPlayers follow, const std::function<void()>& work);
    // False, after the box, while another launcher holds the folder or after a start
    // that was shut out.
    bool TakeTheFolder();
    void LetTheFolderGoWhenDone();

    PlayerRoster& m_roster;
    SessionHost& m_host;
    FileLock m_folder;
    int m_holds = 0;  // holds under way, the outer one and those inside it
    FileLock::Outcome m_refusedBy = FileLock::Outcome::Held;  // what the last try to take the folder met
    std::optional<FileLock::Outcome> m_shutOutBy;             // what shut the start out, if anything did
    RecordingSteps m_ownSteps;
    RecordingSteps& m_steps;
    ProgressFiles m_progress;
    ResultRecorder m_recorder;
    UnrecordedResult m_unrecorded;
    HandoverTakeOver m_takeOver;
    GameStarter m_starter;
    GameWatch m_watch;
};
