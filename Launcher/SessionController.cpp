#include "Launcher/SessionController.h"

#include "Launcher/CalendarClock.h"
#include "Launcher/GameRunner.h"
#include "Launcher/HandoverFiles.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/MissionRoad.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/PreviewImages.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/ShortId.h"

#include "Platform/GameFile.h"

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

using Icon = SessionHost::Icon;

bool Unreadable(StoreStatus status)
{
    return status == StoreStatus::Missing || status == StoreStatus::CannotOpen;
}

// "The game crashed (signal 11, Segmentation fault) before it began to play.": a crash
// is told apart from a kill by its signal, and the signal is named.
std::string EndedBySignal(int signal, bool unplayed)
{
    const bool crash = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
                       signal == SIGABRT || signal == SIGTRAP || signal == SIGSYS;
    const char* name = ::strsignal(signal);
    std::string text = crash ? "The game crashed (signal " : "The game was ended by a signal (signal ";
    text += std::to_string(signal) + ", " + (name ? name : "unknown") + ") ";
    text += unplayed ? "before it began to play." : "while it was played.";
    return text;
}

}  // namespace

SessionController::SessionController(PlayerRoster& roster, SessionHost& host, GameRunner& game, GuidSource& guids,
                                     const CalendarClock& clock)
    : m_roster(roster), m_host(host), m_game(game), m_guids(guids), m_clock(clock)
{
}

void SessionController::Fail(std::string_view text)
{
    m_host.ShowBox(launcher_texts::kErrorCaption, text, Icon::Stop);
}

void SessionController::OnPlay()
{
    if (m_state != State::Idle)
        return;
    const PlayChoice choice = m_host.Choice();
    if (!choice.page)
        return;
    switch (*choice.page) {
    case LauncherPage::NewGame:
        PlayNewGame(choice);
        return;
    case LauncherPage::MissionStatus:
        if (const std::optional<size_t> slot = m_roster.Current())
            PlayMissionStatus(*slot);
        return;
    case LauncherPage::SingleLevel:
        PlaySingleLevel(choice);
        return;
    case LauncherPage::Credits:
        PlayCredits();
        return;
    case LauncherPage::Scores:
    case LauncherPage::Options:
    case LauncherPage::Help:
    case LauncherPage::WebSite:
    case LauncherPage::Shop:
    case LauncherPage::Exit:
        return;
    }
}

bool SessionController::LoadMission(const std::string& path, MissionDatabase& database)
{
    // A database that cannot be read plays nothing: the level of an earlier start, or
    // a guess, would be played in its place.
    if (Unreadable(MissionDatabase::Load(path, database)) || database.Records().empty()) {
        Fail(launcher_texts::kNoLevelDatabase);
        return false;
    }
    return true;
}

bool SessionController::GameStartable()
{
    // A game that holds the lock (started by hand, or left by a launcher that was
    // closed) would end ours at once, and its result would be taken for ours.
    if (!TakeOverHandoverFiles()) {
        Fail(launcher_texts::kGameAlreadyRunning);
        return false;
    }
    const std::optional<std::string> problem = m_game.StartProblem();
    if (problem)
        Fail(std::string(launcher_texts::kGameNotStarted) + "\n" + *problem);
    return !problem;
}

void SessionController::PlayNewGame(const PlayChoice& choice)
{
    const std::optional<size_t> slot = m_roster.Current();
    if (!slot)
        return;
    if (!m_roster.Slot(*slot)->missionPath.empty() && !m_host.AskNewMission())
        return;
    const bool chosen = !choice.newGameMission.empty() && choice.newGameMission != launcher_texts::kSelectMission;
    const std::string missionPath = chosen ? MissionDatabase::PathOf(choice.newGameMission) : mission_road::kDefaultMission;
    MissionDatabase database;
    if (!LoadMission(missionPath, database) || !GameStartable())
        return;
    // Taken after the gate: a result of the old run left unwatched has moved it on.
    PlayerRecord player = *m_roster.Slot(*slot);

    const PlayerStore& store = m_roster.Store();
    std::vector<PlayerRecord> onDisk;
    const StoreStatus read = store.Load(onDisk);
    const std::optional<size_t> index = PlayerStore::IndexOfId(onDisk, player.playerId);
    // Without its record the new run could not be kept: its scores would be logged under
    // the old run, and the next start would play the old mission.
    if (Unreadable(read) || !index) {
        Fail(launcher_texts::kNoUserDatabase);
        return;
    }
    const std::optional<RecordId> attempt = MakeShortId(m_guids);
    if (!attempt) {
        Fail(DescribeStoreStatus(StoreStatus::NoFreeId, store.Path()));
        return;
    }
    const LevelDbRecord& first = database.Records().front();
    player.attemptId = *attempt;
    player.currentLevelId = first.levelId;
    player.missionPath = missionPath;
    player.reserved = player.reserved != 0 ? 1 : 0;
    player.missionScore = 0;
    const StoreStatus written =
        store.WriteFields(*index, PlayerRecord::Field::AttemptId, PlayerRecord::Field::MissionScore, player);
    if (written != StoreStatus::Ok) {
        Fail(DescribeStoreStatus(written, store.Path()));
        return;
    }
    m_roster.Update(*slot, player);

    m_mode = PlayMode::Mission;
    m_playerSlot = *slot;
    m_sessionLevelId = first.levelId;
    m_sessionMissionPath = missionPath;
    std::vector<ScoreRecord> scores;
    ScoreStore().Load(scores);
    const SessionRequest request = mission_road::MissionRequest(first, database, player, scores);
    // The player's run is on the Mission Status page from now on, whatever the game does.
    m_host.SelectPlayer(*slot);
    m_host.ShowPage(LauncherPage::MissionStatus);
    StartGame(request, true);
}

bool SessionController::PlayMissionStatus(size_t slot)
{
    // Before the progress is read: a result left unwatched may move the player on.
    if (!m_roster.Slot(slot) || !GameStartable())
        return false;
    PlayerRecord player = *m_roster.Slot(slot);
    // The progress as U.dbf holds it: the game in play last may have moved it on.
    std::vector<PlayerRecord> onDisk;
    m_roster.Store().Load(onDisk);
    if (const std::optional<size_t> index = PlayerStore::IndexOfId(onDisk, player.playerId)) {
        player.currentLevelId = onDisk[*index].currentLevelId;
        player.missionPath = onDisk[*index].missionPath;
        m_roster.Update(slot, player);
    }
    if (player.missionPath.empty() || player.currentLevelId == kMissionCompleteLevelId)
        return false;  // nothing to go on with: the page offers no Play then
    MissionDatabase database;
    if (!LoadMission(player.missionPath, database))
        return false;
    const LevelDbRecord& record = database.Records()[mission_road::RecordIndexOf(database, player.currentLevelId)];
    std::vector<ScoreRecord> scores;
    ScoreStore().Load(scores);

    m_mode = PlayMode::Mission;
    m_playerSlot = slot;
    m_sessionLevelId = record.levelId;  // the record played, also when the level id was unknown
    m_sessionMissionPath = player.missionPath;
    return StartGame(mission_road::MissionRequest(record, database, player, scores), true);
}

void SessionController::PlaySingleLevel(const PlayChoice& choice)
{
    if (choice.levelIndex <= 0) {
        m_host.ShowBox(launcher_texts::kApplicationName, launcher_texts::kSelectMissionAndLevel, Icon::Exclamation);
        return;
    }
    if (choice.selectedLevelText.empty()) {
        m_host.ShowBox(launcher_texts::kApplicationName, launcher_texts::kSelectLevelToPlay, Icon::Exclamation);
        return;
    }
    const std::optional<size_t> slot = m_roster.Current();
    if (!slot)
        return;
    const std::string missionPath = MissionDatabase::PathOf(choice.singleLevelMission);
    MissionDatabase database;
    if (!LoadMission(missionPath, database))
        return;
    // The level counted as the page's level list counts them.
    const LevelDbRecord* level = database.Level(static_cast<size_t>(choice.levelIndex - 1));
    if (!level) {
        Fail(launcher_texts::kNoLevelDatabase);
        return;
    }
    if (!GameStartable())
        return;
    m_mode = PlayMode::SingleLevel;
    m_playerSlot = *slot;
    m_sessionLevelId = level->levelId;
    m_sessionMissionPath = missionPath;
    StartGame(mission_road::SingleLevelRequest(*level), true);
}

void SessionController::PlayCredits()
{
    const std::optional<size_t> slot = m_roster.Current();
    if (!GameStartable())
        return;
    m_mode = PlayMode::Credits;
    m_playerSlot = slot.value_or(0);
    m_sessionLevelId = RecordId{};
    m_sessionMissionPath.clear();
    StartGame(mission_road::CreditsRequest(), false);
}

bool SessionController::StartGame(const SessionRequest& request, bool copyPreviews)
{
    if (copyPreviews)
        preview_images::CopyFor(request.sessionFile);
    std::optional<std::string> problem;
    if (!request.Write()) {
        // Without its request the game would wait for it, then end without a word.
        problem = launcher_texts::kRequestNotWritten;
    } else if (std::optional<std::string> notStarted = m_game.Start()) {
        RemoveGameFile(SessionRequest::kFile);  // nobody will read it; a later game must not
        problem = std::string(launcher_texts::kGameNotStarted) + "\n" + *notStarted;
    }
    if (problem) {
        EndWatch();
        m_host.Restore();
        Fail(*problem);
        return false;
    }
    m_request = request;
    m_resultTaken = false;
    m_roadStopped = false;
    m_missionFinished = false;
    SessionClaim claim;
    if (const PlayerRecord* player = m_roster.Slot(m_playerSlot)) {
        claim.playerId = player->playerId;
        claim.attemptId = player->attemptId;
    }
    claim.levelId = m_sessionLevelId;
    claim.mode = m_mode;
    claim.missionPath = m_sessionMissionPath;
    if (!claim.Write())
        std::fprintf(stderr, "Launcher: [%s] cannot be written; a result left after the launcher has closed "
                             "will not be recorded\n", SessionClaim::kFile);
    m_state = State::Watching;
    m_host.StartWatch();
    m_host.Minimise();
    return true;
}

void SessionController::OnWatchTick()
{
    if (m_state != State::Watching || m_inTick)
        return;
    m_inTick = true;
    Watch();
    m_inTick = false;
}

void SessionController::Watch()
{
    // Looked at before the files: a game seen gone here has written all it ever will.
    // Once ours has ended, a lock still held is another program's, and so is every file
    // written from now on: nothing more is waited for.
    const bool gone = m_game.HasEnded();
    const bool lockHeld = !gone && m_game.IsLockHeld();
    if (!TakeResult(gone))
        return;
    const std::vector<SessionOutcome> markers = handover_files::PresentMarkers();
    if (markers.empty()) {
        if (gone)
            EndWithoutMarker();
        return;
    }
    // The game writes its marker while it still holds its lock: it is acted on once
    // the game has let the lock go, so the next game never meets the last one.
    if (lockHeld)
        return;
    handover_files::RemoveResultAndMarkers();
    if (m_roadStopped) {
        Finish(PageOfMode());  // a result that could not be kept ends the road here
        return;
    }
    if (markers.size() > 1)
        std::fprintf(stderr, "Launcher: the game left %zu markers; the first in the order victory, loss, quit, "
                             "tutorial is taken\n", markers.size());
    ActOn(markers.front());
}

bool SessionController::TakeResult(bool gameGone)
{
    SessionResult result;
    switch (SessionResult::Read(result)) {
    case SessionResult::ReadStatus::Missing:
        return true;
    case SessionResult::ReadStatus::Incomplete:
        if (!gameGone)
            return false;  // still being written, perhaps: looked at again next tick
        // The game has gone and its result stays cut short: a result without a score.
        std::fprintf(stderr, "Launcher: [%s] the game's result is cut short; no score is recorded from it\n",
                     SessionResult::kFile);
        result = SessionResult{};
        break;
    case SessionResult::ReadStatus::Ok:
        break;
    }
    RemoveGameFile(SessionResult::kFile);
    if (m_resultTaken) {
        std::fprintf(stderr, "Launcher: a second result of one game is left unrecorded\n");
        return true;
    }
    m_resultTaken = true;
    return ApplyResult(result);
}

bool SessionController::ApplyResult(const SessionResult& result)
{
    const PlayerRecord* inTable = m_roster.Slot(m_playerSlot);
    if (!inTable)
        return true;
    const PlayerRecord before = *inTable;
    const bool scored = result.levelScore > 0;
    if (m_mode != PlayMode::Mission) {
        if (scored)
            if (const StoreStatus recorded = RecordScore(result, before); recorded != StoreStatus::Ok)
                StopRoad(recorded, ScoreStore::kFile);
        return true;
    }
    PlayerRecord player = before;
    if (scored)
        player.missionScore = mission_road::AddClamped(player.missionScore, result.levelScore);
    const bool missionComplete = AdvanceMission(player);
    // The score record and the player's move on are kept together or not at all: the
    // player is moved on first, and put back should the score log refuse the record.
    if (const StoreStatus moved = WriteProgress(player); moved != StoreStatus::Ok) {
        StopRoad(moved, m_roster.Store().Path());
        return true;
    }
    if (scored) {
        if (const StoreStatus recorded = RecordScore(result, player); recorded != StoreStatus::Ok) {
            std::string unrecorded = DescribeStoreStatus(recorded, ScoreStore::kFile);
            // The file now holds a move on that no score record backs: the player must
            // know, as the next start goes on from where the file says.
            if (const StoreStatus putBack = WriteProgress(before); putBack != StoreStatus::Ok)
                unrecorded += std::string("\n") + launcher_texts::kProgressNotPutBack + "\n" +
                              DescribeStoreStatus(putBack, m_roster.Store().Path());
            StopRoad(unrecorded);
            return true;
        }
    }
    m_roster.Update(m_playerSlot, player);
    if (missionComplete) {
        m_host.ShowPlay(false);
        m_missionFinished = true;
    }
    m_host.RefreshMissionStatus();
    return true;
}

void SessionController::StopRoad(StoreStatus status, const std::string& gamePath)
{
    StopRoad(DescribeStoreStatus(status, gamePath));
}

void SessionController::StopRoad(const std::string& why)
{
    m_roadStopped = true;
    Fail(std::string(launcher_texts::kResultNotRecorded) + "\n" + why);
}

StoreStatus SessionController::RecordScore(const SessionResult& result, const PlayerRecord& player)
{
    ScoreContext context;
    context.playerId = player.playerId;
    context.playerAttemptId = player.attemptId;
    context.mode = m_mode;
    context.levelId = m_sessionLevelId;
    context.missionPath = m_sessionMissionPath;
    context.now = m_clock.NowSeconds();
    return AppendScoreRecord(context, result, m_guids).status;
}

bool SessionController::AdvanceMission(PlayerRecord& player)
{
    MissionDatabase database;
    // Never past the end for a database that cannot be read: the player stays on the
    // level, where the next start says what is wrong.
    if (!LoadMission(player.missionPath, database))
        return false;
    player.currentLevelId = mission_road::NextLevelId(database, player.currentLevelId);
    return player.currentLevelId == kMissionCompleteLevelId;
}

StoreStatus SessionController::WriteProgress(const PlayerRecord& player)
{
    const PlayerStore& store = m_roster.Store();
    std::vector<PlayerRecord> onDisk;
    const StoreStatus read = store.Load(onDisk);
    if (Unreadable(read))
        return read;
    const std::optional<size_t> index = PlayerStore::IndexOfId(onDisk, player.playerId);
    if (!index)
        return StoreStatus::Ok;  // a player no longer in the file keeps the progress in the table
    // The level, mission and score lie side by side: one write, all or none.
    return store.WriteFields(*index, PlayerRecord::Field::CurrentLevelId, PlayerRecord::Field::MissionScore, player);
}

void SessionController::ActOn(SessionOutcome outcome)
{
    switch (outcome) {
    case SessionOutcome::Victory:
        OnVictory();
        return;
    case SessionOutcome::Loss:
        if (m_mode == PlayMode::Credits)
            m_missionFinished = true;
        Replay();
        return;
    case SessionOutcome::Quit:
        Finish(PageOfMode());
        return;
    case SessionOutcome::Tutorial:
        // Only a mission's story offers the tutorial.
        if (m_mode == PlayMode::Mission)
            SwitchToTutorial();
        else
            Finish(PageOfMode());
        return;
    case SessionOutcome::None:
        return;
    }
}

void SessionController::OnVictory()
{
    if (m_mode == PlayMode::Mission && !m_missionFinished) {
        // The next record, with the window left minimised.
        EndWatch();
        m_host.ShowPage(LauncherPage::MissionStatus);
        if (!PlayMissionStatus(m_playerSlot))
            Finish(LauncherPage::MissionStatus);
        return;
    }
    const LauncherPage page = m_mode == PlayMode::Mission ? LauncherPage::NewGame : PageOfMode();
    m_missionFinished = true;
    Finish(page);
}

void SessionController::Replay()
{
    EndWatch();
    const bool started = m_mode == PlayMode::Mission
                             ? PlayMissionStatus(m_playerSlot)
                             : GameStartable() && StartGame(m_request, m_mode == PlayMode::SingleLevel);
    if (!started)
        Finish(PageOfMode());
}

void SessionController::SwitchToTutorial()
{
    EndWatch();
    const PlayerRecord* inTable = m_roster.Slot(m_playerSlot);
    if (!inTable) {
        Finish(LauncherPage::MissionStatus);
        return;
    }
    PlayerRecord player = *inTable;
    // The twin must be there with its tutorial record before the player is moved to it:
    // a path to nothing would lose the player's mission.
    const std::optional<std::string> twin = mission_road::TutorialPath(player.missionPath);
    MissionDatabase database;
    if (!twin || !LoadMission(*twin, database) || database.Records().size() < 2) {
        if (twin && database.Records().size() == 1)
            Fail(launcher_texts::kNoLevelDatabase);
        Finish(LauncherPage::MissionStatus);
        return;
    }
    player.missionPath = *twin;
    player.currentLevelId = database.Records()[1].levelId;
    if (const StoreStatus moved = WriteProgress(player); moved != StoreStatus::Ok) {
        Fail(DescribeStoreStatus(moved, m_roster.Store().Path()));
        Finish(LauncherPage::MissionStatus);
        return;
    }
    m_roster.Update(m_playerSlot, player);
    m_host.RefreshMissionStatus();
    if (!PlayMissionStatus(m_playerSlot))
        Finish(LauncherPage::MissionStatus);
}

void SessionController::EndWithoutMarker()
{
    // Closed, killed or crashed: the game says nothing more. A request still lying there
    // was never read: the game ended before its session began (no display, say).
    const bool unread = GameFileExists(SessionRequest::kFile);
    const std::optional<int> signal = m_game.EndingSignal();
    std::fprintf(stderr, "Launcher: the game ended without a marker%s; the launcher comes back\n",
                 unread ? ", its request unread" : "");
    RemoveGameFile(SessionRequest::kFile);
    handover_files::RemoveResultAndMarkers();
    Finish(PageOfMode());
    if (signal)
        Fail(EndedBySignal(*signal, unread));
    else if (unread)
        Fail(launcher_texts::kGameEndedUnplayed);
}

void SessionController::EndWatch()
{
    m_state = State::Idle;
    m_host.StopWatch();
    SessionClaim::Remove();
}

std::optional<size_t> SessionController::SlotOfPlayer(const RecordId& playerId) const
{
    for (size_t slot = 0; slot < m_roster.Count(); ++slot)
        if (m_roster.Slot(slot)->playerId == playerId)
            return slot;
    return std::nullopt;
}

bool SessionController::TakeOverHandoverFiles()
{
    if (m_state != State::Idle || m_game.IsLockHeld())
        return false;
    RecoverUnwatchedResult();
    handover_files::RemoveAll();
    return true;
}

void SessionController::RecoverUnwatchedResult()
{
    const std::optional<SessionClaim> claim = SessionClaim::Read();
    SessionClaim::Remove();
    if (!GameFileExists(SessionResult::kFile))
        return;
    SessionResult result;
    if (SessionResult::Read(result) != SessionResult::ReadStatus::Ok) {
        SetResultAside("it is cut short");
        return;
    }
    const std::optional<size_t> slot = claim ? SlotOfPlayer(claim->playerId) : std::nullopt;
    if (!slot) {
        SetResultAside(claim ? "its player is no longer in the player file" : "no launcher started its game");
        return;
    }
    // A new mission run begun since (by another launcher) makes the record played not
    // the player's any more.
    if (claim->mode == PlayMode::Mission && m_roster.Slot(*slot)->attemptId != claim->attemptId) {
        SetResultAside("its player has begun another mission since");
        return;
    }
    m_mode = claim->mode;
    m_playerSlot = *slot;
    m_sessionLevelId = claim->levelId;
    m_sessionMissionPath = claim->missionPath;
    m_roadStopped = false;
    m_missionFinished = false;
    ApplyResult(result);
    if (m_roadStopped) {  // told already: which file and why
        SetResultAside("it could not be recorded");
        return;
    }
    RemoveGameFile(SessionResult::kFile);
    m_host.ShowBox(launcher_texts::kApplicationName,
                   std::string(launcher_texts::kUnwatchedResultRecorded) + m_roster.Slot(*slot)->name + ".",
                   Icon::None);
}

void SessionController::SetResultAside(std::string_view why)
{
    std::vector<uint8_t> bytes;
    ReadGameFile(SessionResult::kFile, bytes);
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = std::string(SessionResult::kFile) + ".unrecorded-" + std::to_string(n);
        if (GameFileExists(aside))
            continue;
        if (ReplaceGameFile(aside, bytes)) {
            RemoveGameFile(SessionResult::kFile);
            m_host.ShowBox(launcher_texts::kApplicationName,
                           std::string(launcher_texts::kUnwatchedResultAside) + std::string(why) + ". It is kept as " +
                               aside + ".",
                           Icon::Exclamation);
            return;
        }
        break;
    }
    m_host.ShowBox(launcher_texts::kApplicationName,
                   std::string(launcher_texts::kUnwatchedResultAside) + std::string(why) +
                       ". No copy of it could be kept.",
                   Icon::Exclamation);
}

void SessionController::Finish(LauncherPage page)
{
    EndWatch();
    m_host.Restore();
    m_host.ShowPage(page);
}

LauncherPage SessionController::PageOfMode() const
{
    switch (m_mode) {
    case PlayMode::Mission: return LauncherPage::MissionStatus;
    case PlayMode::SingleLevel: return LauncherPage::SingleLevel;
    case PlayMode::Credits: return LauncherPage::Credits;
    }
    return LauncherPage::MissionStatus;
}
