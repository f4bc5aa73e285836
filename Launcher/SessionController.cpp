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
      m_hold(host, FileLock::FolderLockPath(kFolderLockFile), folderWait),
      m_steps(steps ? *steps : m_ownSteps),
      m_progress(roster, host),
      m_recorder(roster, host, guids, clock, m_progress, m_steps, m_hold),
      m_unrecorded(host, m_steps, m_hold),
      m_takeOver(roster, host, game, m_recorder, m_unrecorded, m_hold),
      m_starter(roster, host, game, guids, m_takeOver, m_progress, m_hold),
      m_watch(host, game, m_starter, m_recorder, m_unrecorded, m_hold)
{
    // A file-size limit would otherwise end the launcher in the middle of a write,
    // without a word and with a result neither recorded nor kept: as a failed write it
    // takes the road of any other, told in a box, with the result kept.
    TreatFileSizeLimitAsWriteError();
}

SessionController::~SessionController() = default;

void SessionController::OnPlay()
{
    if (m_watch.InPlay())
        return;
    HoldTheFolder([this](WriteGate&) {
        if (m_starter.Play(m_host.Choice()))
            m_watch.Begin();
    });
}

void SessionController::OnWatchTick()
{
    if (!m_watch.InPlay())
        return;
    m_ticking = true;
    HoldTheFolder([this](WriteGate&) { m_watch.OnTick(); });
    m_ticking = false;
}

bool SessionController::StartUp(const std::function<void(WriteGate& gate)>& readFiles)
{
    bool looked = false;
    if (!HoldTheFolder(FollowPlayers::No, [&](WriteGate& gate) {
            const bool resultStays = m_takeOver.MeetLeftRecording();
            readFiles(gate);
            // What the window kept for the folder is measured against the players just read.
            m_host.FolderTaken(gate);
            looked = AfterTakeOver(resultStays ? HandoverTakeOver::Outcome::ResultLeft : m_takeOver.TakeOverFiles());
        }))
        m_hold.ShutOut();
    return looked;
}

bool SessionController::HoldTheFolder(const Work& work)
{
    return HoldTheFolder(FollowPlayers::Yes, work);
}

bool SessionController::HoldTheFolder(FollowPlayers follow, const Work& work)
{
    bool followed = false;  // the table has followed the file: the window shows what it says
    if (m_holds == 0) {
        const FolderHold::Taken taken = m_hold.Take(m_ticking);
        if (taken == FolderHold::Taken::Refused)
            return false;
        // Held all along, nobody else can have written; taken now, another launcher may have.
        if (taken == FolderHold::Taken::Anew) {
            followed = true;
            if (!ReadAgainAfterLoss()) {
                m_host.ShowPlayers();
                LetTheFolderGoWhenDone();
                return false;
            }
        } else {
            followed = follow == FollowPlayers::Yes && taken == FolderHold::Taken::Now && m_roster.FollowFile();
        }
        m_host.FolderTaken(m_hold);
    } else if (m_hold.Stopped()) {
        return false;  // lost within this hold: the outer one takes it anew once its work is over
    }
    const size_t playersBefore = m_roster.Count();
    ++m_holds;
    work(m_hold);
    --m_holds;
    if (m_holds > 0)
        return true;
    if (m_hold.Stopped())
        AfterLoss();
    // Let go first: the pages drawn afresh may show a box, which must not keep another
    // launcher out meanwhile.
    LetTheFolderGoWhenDone();
    if (followed || (follow == FollowPlayers::Yes && m_roster.Count() != playersBefore))
        m_host.ShowPlayers();
    return true;
}

bool SessionController::ReadAgainAfterLoss()
{
    m_hold.ReadingAgain();
    m_roster.FollowFile();
    // What this launcher was recording when its file was lost may have been finished,
    // or left half done, by another meanwhile: its journal says which, before any write.
    return !m_takeOver.MeetLeftRecording();
}

void SessionController::AfterLoss()
{
    if (m_hold.TakeAnew(m_ticking))
        ReadAgainAfterLoss();
}

void SessionController::LetTheFolderGoWhenDone()
{
    // A game in play, a journal or a claim is what another launcher would take over or
    // finish: the folder stays this launcher's until they are gone.
    if (!m_watch.InPlay() && !GameFileExists(RecordingPlan::kFile) && !GameFileExists(SessionClaim::kFile))
        m_hold.Release();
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
    if (outcome == HandoverTakeOver::Outcome::Stopped || !m_hold.MayWrite())
        return false;
    // What a launcher or game killed while it wrote a file (a result's copy, a damaged
    // file's copy, the claim, the request) left of it: no program reads these halves.
    RemoveStaleReplacementsIn(kProfilesFolder);
    return true;
}
