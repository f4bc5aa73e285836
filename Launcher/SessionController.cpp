#include "Launcher/SessionController.h"

#include "Launcher/LauncherTexts.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/RecordingPlan.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/SessionHost.h"

#include "Platform/GameFile.h"

namespace {

// The folder of the launcher's files and the game's hand-over files.
constexpr const char* kProfilesFolder = "Data\\Profiles";
// The lock of the folder's one writer.
constexpr const char* kFolderLockFile = "Data\\Profiles\\launcher.lock";

}  // namespace

SessionController::SessionController(PlayerRoster& roster, SessionHost& host, GameRunner& game, GuidSource& guids,
                                     const CalendarClock& clock, RecordingSteps* steps,
                                     std::chrono::milliseconds folderWait)
    : m_roster(roster),
      m_host(host),
      m_folder(FileLock::FolderLockPath(kFolderLockFile), folderWait),
      m_steps(steps ? *steps : m_ownSteps),
      m_progress(roster, host),
      m_recorder(roster, host, guids, clock, m_progress, m_steps),
      m_unrecorded(host, m_steps),
      m_takeOver(roster, host, game, m_recorder, m_unrecorded),
      m_starter(roster, host, game, guids, m_takeOver, m_progress),
      m_watch(host, game, m_starter, m_recorder, m_unrecorded)
{
    // A file-size limit would otherwise end the launcher in the middle of a write,
    // without a word and with a result neither recorded nor kept: as a failed write it
    // takes the road of any other, told in a box, with the result kept.
    TreatFileSizeLimitAsWriteError();
}

void SessionController::OnPlay()
{
    if (m_watch.InPlay())
        return;
    HoldingTheFolder([this] {
        if (m_starter.Play(m_host.Choice()))
            m_watch.Begin();
    });
}

void SessionController::OnWatchTick()
{
    if (m_watch.InPlay())
        HoldingTheFolder([this] { m_watch.OnTick(); });
}

bool SessionController::StartUp(const std::function<void()>& readFiles)
{
    bool looked = false;
    if (!Hold(FollowPlayers::No, [&] {
        const bool resultStays = m_takeOver.MeetLeftRecording();
        readFiles();
        looked = AfterTakeOver(resultStays ? HandoverTakeOver::Outcome::ResultLeft : m_takeOver.TakeOverFiles());
        }))
        m_shutOutBy = m_refusedBy;
    return looked;
}

bool SessionController::TakeOverHandoverFiles()
{
    bool looked = false;
    if (!m_watch.InPlay())
        HoldingTheFolder([&] { looked = AfterTakeOver(m_takeOver.TakeOver()); });
    return looked;
}

bool SessionController::HoldingTheFolder(const std::function<void()>& work)
{
    return Hold(FollowPlayers::Yes, work);
}

bool SessionController::Hold(FollowPlayers follow, const std::function<void()>& work)
{
    bool followed = false;  // the table has followed the file: the window shows what it says
    if (m_holds == 0) {
        const bool heldAlready = m_folder.IsHeld();
        if (!TakeTheFolder())
            return false;
        // Held all along, nobody else can have written; taken now, another launcher may have.
        followed = follow == FollowPlayers::Yes && !heldAlready && m_roster.FollowFile();
    }
    const size_t playersBefore = m_roster.Count();
    ++m_holds;
    work();
    --m_holds;
    if (m_holds > 0)
        return true;
    if (followed || (follow == FollowPlayers::Yes && m_roster.Count() != playersBefore))
        m_host.ShowPlayers();
    LetTheFolderGoWhenDone();
    return true;
}

bool SessionController::TakeTheFolder()
{
    // Shut out at its start, a launcher says the same again whatever the lock says now.
    const FileLock::Outcome outcome = m_shutOutBy ? *m_shutOutBy : m_folder.Acquire();
    m_refusedBy = outcome;
    switch (outcome) {
    case FileLock::Outcome::Held:
    case FileLock::Outcome::Unavailable:
        return true;
    case FileLock::Outcome::Busy:
        m_host.ShowBox(launcher_texts::kApplicationName, launcher_texts::kAnotherLauncherRecording,
                       SessionHost::Icon::Exclamation);
        return false;
    case FileLock::Outcome::Unusable:
        m_host.ShowBox(launcher_texts::kApplicationName,
                       launcher_texts::kLockFileUnusableLead + m_folder.Path() + " " + m_folder.Problem() +
                           launcher_texts::kLockFileUnusable,
                       SessionHost::Icon::Exclamation);
        return false;
    }
    return false;
}

void SessionController::LetTheFolderGoWhenDone()
{
    // A game in play, a journal or a claim is what another launcher would take over or
    // finish: the folder stays this launcher's until they are gone.
    if (!m_watch.InPlay() && !GameFileExists(RecordingPlan::kFile) && !GameFileExists(SessionClaim::kFile))
        m_folder.Release();
}

bool SessionController::AfterTakeOver(HandoverTakeOver::Outcome outcome)
{
    if (outcome == HandoverTakeOver::Outcome::Busy)
        return false;
    // What a launcher or game killed while it wrote a file (a result's copy, a damaged
    // file's copy, the claim, the request) left of it: no program reads these halves.
    RemoveStaleReplacementsIn(kProfilesFolder);
    return true;
}
