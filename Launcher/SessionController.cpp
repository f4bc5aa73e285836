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
      m_takeOver(roster, host, game, m_recorder, m_unrecorded, m_steps),
      m_starter(roster, host, game, guids, m_takeOver, m_progress),
      m_watch(host, game, m_starter, m_recorder, m_unrecorded, m_steps)
{
    // A file-size limit would otherwise end the launcher in the middle of a write,
    // without a word and with a result neither recorded nor kept: as a failed write it
    // takes the road of any other, told in a box, with the result kept.
    TreatFileSizeLimitAsWriteError();
    m_steps.GuardWith(this, [this] { return StillHeld(); });
}

SessionController::~SessionController()
{
    m_steps.DropGuard(this);  // the steps of a test may outlive this controller
}

void SessionController::OnPlay()
{
    if (m_watch.InPlay())
        return;
    HoldTheFolder([this] {
        if (m_starter.Play(m_host.Choice()))
            m_watch.Begin();
    });
}

void SessionController::OnWatchTick()
{
    if (!m_watch.InPlay())
        return;
    m_ticking = true;
    HoldTheFolder([this] { m_watch.OnTick(); });
    m_ticking = false;
}

bool SessionController::StartUp(const std::function<void()>& readFiles)
{
    bool looked = false;
    if (!HoldTheFolder(FollowPlayers::No, [&] {
            const bool resultStays = m_takeOver.MeetLeftRecording();
            readFiles();
            looked = AfterTakeOver(resultStays ? HandoverTakeOver::Outcome::ResultLeft : m_takeOver.TakeOverFiles());
        }))
        m_shutOutBy = m_lastRefusal;
    return looked;
}

bool SessionController::HoldTheFolder(const std::function<void()>& work)
{
    return HoldTheFolder(FollowPlayers::Yes, work);
}

bool SessionController::HoldTheFolder(FollowPlayers follow, const std::function<void()>& work)
{
    bool followed = false;  // the table has followed the file: the window shows what it says
    if (m_holds == 0) {
        const bool heldAlready = m_folder.IsHeld() && !m_lost;
        if (TakeTheFolder())
            return false;
        // Held all along, nobody else can have written; taken now, another launcher may have.
        if (m_lost) {
            followed = true;
            if (!ReadAgainAfterLoss()) {
                m_host.ShowPlayers();
                LetTheFolderGoWhenDone();
                return false;
            }
        } else {
            followed = follow == FollowPlayers::Yes && !heldAlready && m_roster.FollowFile();
        }
        m_host.FolderTaken();
    } else if (m_steps.WritesStopped()) {
        return false;  // lost within this hold: the outer one takes it anew once its work is over
    }
    const size_t playersBefore = m_roster.Count();
    ++m_holds;
    work();
    --m_holds;
    if (m_holds > 0)
        return true;
    if (m_steps.WritesStopped())
        AfterLoss();
    // Let go first: the pages drawn afresh may show a box, which must not keep another
    // launcher out meanwhile.
    LetTheFolderGoWhenDone();
    if (followed || (follow == FollowPlayers::Yes && m_roster.Count() != playersBefore))
        m_host.ShowPlayers();
    return true;
}

std::optional<SessionController::Refusal> SessionController::TakeTheFolder()
{
    // Shut out at its start, a launcher says the same again whatever the lock says now.
    if (m_shutOutBy) {
        ShowRefusal(*m_shutOutBy);
        return m_shutOutBy;
    }
    // Held, its file must still be the one at its name; lost, it is taken anew at the
    // name as a second launcher would take it.
    if (m_folder.IsHeld() && !m_folder.NamesTheHeldFile())
        m_lost = true;
    const FileLock::Outcome outcome = m_folder.Renew();
    // No folder, nothing to keep from another launcher: every write there fails on its
    // own, and says so (a player created without a player file, say).
    m_noFolder = outcome == FileLock::Outcome::NoFolder;
    if (outcome == FileLock::Outcome::Held || m_noFolder) {
        m_lastRefusal.reset();
        m_lossTold = false;
        m_steps.Resume();
        return std::nullopt;
    }
    m_lastRefusal = Refusal{outcome, m_folder.Problem()};
    TellRefusal(*m_lastRefusal);
    return m_lastRefusal;
}

void SessionController::TellRefusal(const Refusal& refusal)
{
    if (!m_lost) {
        ShowRefusal(refusal);
        return;
    }
    // A hold lost is told once; the watch then tries again each tick without a word,
    // while what the player asks for meanwhile is told as ever.
    if (m_lossTold) {
        if (!m_ticking)
            ShowRefusal(refusal);
        return;
    }
    const std::string why = refusal.outcome == FileLock::Outcome::Busy ? launcher_texts::kFolderLockLostToAnother
                                                                        : "it " + refusal.problem;
    m_host.ShowBox(launcher_texts::kApplicationName,
                   launcher_texts::kLockFileUnusableLead + m_folder.Path() + launcher_texts::kFolderLockLost + why +
                       launcher_texts::kFolderLockLostTail,
                   SessionHost::Icon::Exclamation);
    m_lossTold = true;
}

void SessionController::ShowRefusal(const Refusal& refusal) const
{
    switch (refusal.outcome) {
    case FileLock::Outcome::Held:
    case FileLock::Outcome::NoFolder:
        return;
    case FileLock::Outcome::Busy:
        m_host.ShowBox(launcher_texts::kApplicationName, launcher_texts::kAnotherLauncherRecording,
                       SessionHost::Icon::Exclamation);
        return;
    case FileLock::Outcome::Unusable:
    case FileLock::Outcome::Unavailable:
        // The file and why, then what to do: mend the file, or the folder and its system.
        m_host.ShowBox(launcher_texts::kApplicationName,
                       launcher_texts::kLockFileUnusableLead + m_folder.Path() + " " + refusal.problem +
                           (refusal.outcome == FileLock::Outcome::Unusable ? launcher_texts::kLockFileUnusable
                                                                           : launcher_texts::kLockFileUnavailable),
                       SessionHost::Icon::Exclamation);
        return;
    }
}

bool SessionController::StillHeld()
{
    // Without a folder there was nothing to hold; a folder made since may have been
    // written by another launcher already: that counts as a hold lost.
    if (m_noFolder)
        return m_folder.Acquire() == FileLock::Outcome::NoFolder;
    return m_folder.NamesTheHeldFile();
}

bool SessionController::ReadAgainAfterLoss()
{
    m_lost = false;
    m_roster.FollowFile();
    // What this launcher was recording when its file was lost may have been finished,
    // or left half done, by another meanwhile: its journal says which, before any write.
    const bool resultStays = m_takeOver.MeetLeftRecording();
    m_lost = m_steps.WritesStopped();
    return !resultStays;
}

void SessionController::AfterLoss()
{
    m_lost = true;
    const FileLock::Outcome renewed = m_folder.Renew();
    if (renewed == FileLock::Outcome::Held) {
        m_steps.Resume();
        m_lossTold = false;
        ReadAgainAfterLoss();
        return;
    }
    m_lastRefusal = Refusal{renewed, m_folder.Problem()};
    TellRefusal(*m_lastRefusal);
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
    if (outcome == HandoverTakeOver::Outcome::Busy) {
        if (const std::optional<std::string>& doubt = m_takeOver.Doubt())
            m_host.ShowBox(launcher_texts::kApplicationName,
                           launcher_texts::kGameLockInDoubtLead + *doubt + launcher_texts::kGameLockInDoubt,
                           SessionHost::Icon::Exclamation);
        return false;
    }
    if (outcome == HandoverTakeOver::Outcome::Stopped || m_steps.WritesStopped())
        return false;
    // What a launcher or game killed while it wrote a file (a result's copy, a damaged
    // file's copy, the claim, the request) left of it: no program reads these halves.
    RemoveStaleReplacementsIn(kProfilesFolder);
    return true;
}
