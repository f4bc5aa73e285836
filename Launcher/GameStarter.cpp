#include "Launcher/GameStarter.h"

#include "Launcher/GameRunner.h"
#include "Launcher/HandoverTakeOver.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/MissionRoad.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/PreviewImages.h"
#include "Launcher/ProgressFiles.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/ShortId.h"
#include "Launcher/WriteGate.h"

#include "Platform/GameFile.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

GameStarter::GameStarter(PlayerRoster& roster, SessionHost& host, GameRunner& game, GuidSource& guids,
                         HandoverTakeOver& takeOver, const ProgressFiles& progress, WriteGate& gate)
    : m_roster(roster),
      m_host(host),
      m_game(game),
      m_guids(guids),
      m_takeOver(takeOver),
      m_progress(progress),
      m_gate(gate)
{
}

bool GameStarter::Play(const PlayChoice& choice)
{
    if (!choice.page)
        return false;
    switch (*choice.page) {
    case LauncherPage::NewGame:
        return PlayNewGame(choice);
    case LauncherPage::MissionStatus:
        if (const std::optional<size_t> slot = m_roster.Current())
            return PlayMissionStatus(*slot);
        return false;
    case LauncherPage::SingleLevel:
        return PlaySingleLevel(choice);
    case LauncherPage::Credits:
        return PlayCredits();
    case LauncherPage::Scores:
    case LauncherPage::Options:
    case LauncherPage::Help:
    case LauncherPage::WebSite:
    case LauncherPage::Shop:
    case LauncherPage::Exit:
        return false;
    }
    return false;
}

bool GameStarter::GameStartable()
{
    // A game that holds the lock (started by hand, or left by a launcher that was
    // closed) would end ours at once, and its result would be taken for ours.
    switch (m_takeOver.TakeOver()) {
    case HandoverTakeOver::Outcome::Busy:
        if (const std::optional<std::string>& doubt = m_takeOver.Doubt())
            m_host.ShowError(launcher_texts::kGameLockInDoubtLead + *doubt + launcher_texts::kGameLockInDoubt);
        else
            m_host.ShowError(launcher_texts::kGameAlreadyRunning);
        return false;
    case HandoverTakeOver::Outcome::ResultLeft:
        return false;  // the next game's result would meet it; the box has said so
    case HandoverTakeOver::Outcome::Stopped:
        return false;  // the folder is another's now: the play road says so
    case HandoverTakeOver::Outcome::Cleared:
        break;
    }
    const std::optional<std::string> problem = m_game.StartProblem();
    if (problem)
        m_host.ShowError(std::string(launcher_texts::kGameNotStarted) + "\n" + *problem);
    return !problem;
}

bool GameStarter::PlayNewGame(const PlayChoice& choice)
{
    const std::optional<size_t> slot = m_roster.Current();
    if (!slot)
        return false;
    if (!m_roster.Slot(*slot)->missionPath.empty() && !m_host.AskNewMission())
        return false;
    const bool chosen = !choice.newGameMission.empty() && choice.newGameMission != launcher_texts::kSelectMission;
    const std::string missionPath = chosen ? MissionDatabase::PathOf(choice.newGameMission) : mission_road::kDefaultMission;
    MissionDatabase database;
    if (!m_progress.LoadMission(missionPath, database) || !GameStartable())
        return false;
    const PlayerStore& store = m_roster.Store();
    std::vector<PlayerRecord> onDisk;
    const StoreStatus read = store.Load(onDisk);
    const std::optional<size_t> index = PlayerStore::IndexOfId(onDisk, m_roster.Slot(*slot)->playerId);
    // Without its record the new run could not be kept: its scores would be logged under
    // the old run, and the next start would play the old mission.
    if (ProgressFiles::Unreadable(read) || !index) {
        m_host.ShowError(launcher_texts::kNoUserDatabase);
        return false;
    }
    // As the file holds it after the gate: a result of the old run left unwatched, or
    // another launcher, may have moved it on.
    PlayerRecord player = onDisk[*index];
    const std::optional<RecordId> attempt = MakeShortId(m_guids);
    if (!attempt) {
        m_host.ShowError(DescribeStoreStatus(StoreStatus::NoFreeId, store.Path()));
        return false;
    }
    const LevelDbRecord& first = database.Records().front();
    player.attemptId = *attempt;
    player.currentLevelId = first.levelId;
    player.missionPath = missionPath;
    player.reserved = player.reserved != 0 ? 1 : 0;
    player.missionScore = 0;
    if (!m_gate.MayWrite())
        return false;  // the folder is another's now: the play road says so
    const StoreStatus written =
        store.WriteFields(*index, PlayerRecord::Field::AttemptId, PlayerRecord::Field::MissionScore, player);
    if (written != StoreStatus::Ok) {
        m_host.ShowError(DescribeStoreStatus(written, store.Path()));
        return false;
    }
    m_roster.Update(*slot, player);

    m_session = PlaySession{PlayMode::Mission, *slot, first.levelId, missionPath};
    std::vector<ScoreRecord> scores;
    ScoreStore().Load(scores);
    const SessionRequest request = mission_road::MissionRequest(first, database, player, scores);
    // The player's run is on the Mission Status page from now on, whatever the game does.
    m_host.SelectPlayer(*slot);
    m_host.ShowPage(LauncherPage::MissionStatus);
    return StartGame(request, true);
}

bool GameStarter::PlayMissionStatus(size_t slot)
{
    // Before the progress is read: a result left unwatched may move the player on.
    if (!m_roster.Slot(slot) || !GameStartable())
        return false;
    PlayerRecord player = *m_roster.Slot(slot);
    // The player as U.dbf holds it: the game in play last, or another launcher, may have
    // moved it on or begun a new run.
    std::vector<PlayerRecord> onDisk;
    m_roster.Store().Load(onDisk);
    if (const std::optional<size_t> index = PlayerStore::IndexOfId(onDisk, player.playerId)) {
        player = onDisk[*index];
        m_roster.Update(slot, player);
    }
    if (player.missionPath.empty() || player.currentLevelId == kMissionCompleteLevelId)
        return false;  // nothing to go on with: the page offers no Play then
    MissionDatabase database;
    if (!m_progress.LoadMission(player.missionPath, database))
        return false;
    const LevelDbRecord& record = database.Records()[mission_road::RecordIndexOf(database, player.currentLevelId)];
    std::vector<ScoreRecord> scores;
    ScoreStore().Load(scores);

    // The record played, also when the level id was unknown.
    m_session = PlaySession{PlayMode::Mission, slot, record.levelId, player.missionPath};
    return StartGame(mission_road::MissionRequest(record, database, player, scores), true);
}

bool GameStarter::PlaySingleLevel(const PlayChoice& choice)
{
    if (choice.levelIndex <= 0) {
        m_host.ShowBox(launcher_texts::kApplicationName, launcher_texts::kSelectMissionAndLevel,
                       SessionHost::Icon::Exclamation);
        return false;
    }
    if (choice.selectedLevelText.empty()) {
        m_host.ShowBox(launcher_texts::kApplicationName, launcher_texts::kSelectLevelToPlay,
                       SessionHost::Icon::Exclamation);
        return false;
    }
    const std::optional<size_t> slot = m_roster.Current();
    if (!slot)
        return false;
    const std::string missionPath = MissionDatabase::PathOf(choice.singleLevelMission);
    MissionDatabase database;
    if (!m_progress.LoadMission(missionPath, database))
        return false;
    // The level counted as the page's level list counts them.
    const LevelDbRecord* level = database.Level(static_cast<size_t>(choice.levelIndex - 1));
    if (!level) {
        m_host.ShowError(launcher_texts::kNoLevelDatabase);
        return false;
    }
    if (!GameStartable())
        return false;
    m_session = PlaySession{PlayMode::SingleLevel, *slot, level->levelId, missionPath};
    return StartGame(mission_road::SingleLevelRequest(*level), true);
}

bool GameStarter::PlayCredits()
{
    const std::optional<size_t> slot = m_roster.Current();
    if (!GameStartable())
        return false;
    m_session = PlaySession{PlayMode::Credits, slot.value_or(0), RecordId{}, {}};
    return StartGame(mission_road::CreditsRequest(), false);
}

bool GameStarter::PlayAgain()
{
    if (m_session.mode == PlayMode::Mission)
        return PlayMissionStatus(m_session.playerSlot);
    return GameStartable() && StartGame(m_request, m_session.mode == PlayMode::SingleLevel);
}

bool GameStarter::PlayTutorial()
{
    const PlayerRecord* inTable = m_roster.Slot(m_session.playerSlot);
    if (!inTable)
        return false;
    PlayerRecord player = *inTable;
    // The twin must be there with its tutorial record before the player is moved to it:
    // a path to nothing would lose the player's mission.
    const std::optional<std::string> twin = mission_road::TutorialPath(player.missionPath);
    MissionDatabase database;
    if (!twin || !m_progress.LoadMission(*twin, database) || database.Records().size() < 2) {
        if (twin && database.Records().size() == 1)
            m_host.ShowError(launcher_texts::kNoLevelDatabase);
        return false;
    }
    player.missionPath = *twin;
    player.currentLevelId = database.Records()[1].levelId;
    if (!m_gate.MayWrite())
        return false;
    if (const StoreStatus moved = m_progress.WriteProgress(player); moved != StoreStatus::Ok) {
        m_host.ShowError(DescribeStoreStatus(moved, m_roster.Store().Path()));
        return false;
    }
    m_roster.Update(m_session.playerSlot, player);
    m_host.RefreshMissionStatus();
    return PlayMissionStatus(m_session.playerSlot);
}

bool GameStarter::StartGame(const SessionRequest& request, bool copyPreviews)
{
    if (copyPreviews)
        preview_images::CopyFor(request.sessionFile);
    if (!m_gate.MayWrite())
        return false;  // the folder is another's now: the play road says so
    std::optional<std::string> problem;
    if (!request.Write()) {
        // Without its request the game would wait for it, then end without a word.
        problem = launcher_texts::kRequestNotWritten;
    } else if (std::optional<std::string> notStarted = m_game.Start()) {
        RemoveGameFile(SessionRequest::kFile);  // nobody will read it; a later game must not
        problem = std::string(launcher_texts::kGameNotStarted) + "\n" + *notStarted;
    }
    if (problem) {
        m_host.Restore();
        m_host.ShowError(*problem);
        return false;
    }
    m_request = request;
    // Lost now, the game plays without a claim, as a launcher killed right after its
    // start would leave it: the next holder takes its result over as a game's left alone.
    if (m_gate.MayWrite())
        WriteClaim();
    return true;
}

void GameStarter::WriteClaim() const
{
    SessionClaim claim;
    if (const PlayerRecord* player = m_roster.Slot(m_session.playerSlot)) {
        claim.playerId = player->playerId;
        claim.attemptId = player->attemptId;
    }
    claim.levelId = m_session.levelId;
    claim.mode = m_session.mode;
    claim.missionPath = m_session.missionPath;
    if (!claim.Write())
        std::fprintf(stderr, "Launcher: [%s] cannot be written; a result left after the launcher has closed "
                             "will not be recorded\n", SessionClaim::kFile);
}
