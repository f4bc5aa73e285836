#include "Launcher/ResultRecorder.h"

#include "Launcher/CalendarClock.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/MissionRoad.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/ProgressFiles.h"
#include "Launcher/ScoreRecorder.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionHost.h"

ResultRecorder::ResultRecorder(PlayerRoster& roster, SessionHost& host, GuidSource& guids, const CalendarClock& clock,
                               const ProgressFiles& progress)
    : m_roster(roster), m_host(host), m_guids(guids), m_clock(clock), m_progress(progress)
{
}

ResultRecorder::Recording ResultRecorder::Record(const SessionResult& result, const PlaySession& session)
{
    const PlayerRecord* inTable = m_roster.Slot(session.playerSlot);
    if (!inTable)
        return {};
    if (session.mode == PlayMode::Mission)
        return RecordMission(result, session, *inTable);
    if (result.levelScore <= 0)
        return {Outcome::NoScore, {}};
    if (const StoreStatus recorded = RecordScore(result, session, *inTable); recorded != StoreStatus::Ok)
        return {Outcome::Refused, DescribeStoreStatus(recorded, ScoreStore::kFile)};
    return {};
}

ResultRecorder::Recording ResultRecorder::RecordMission(const SessionResult& result, const PlaySession& session,
                                                        const PlayerRecord& before)
{
    const bool scored = result.levelScore > 0;
    PlayerRecord player = before;
    if (scored)
        player.missionScore = mission_road::AddClamped(player.missionScore, result.levelScore);
    const bool missionComplete = AdvanceMission(player);
    // The score record and the player's move on are kept together or not at all: the
    // player is moved on first, and put back should the score log refuse the record.
    if (const StoreStatus moved = m_progress.WriteProgress(player); moved != StoreStatus::Ok)
        return {Outcome::Refused, DescribeStoreStatus(moved, m_roster.Store().Path())};
    if (scored) {
        if (const StoreStatus recorded = RecordScore(result, session, player); recorded != StoreStatus::Ok) {
            std::string unrecorded = DescribeStoreStatus(recorded, ScoreStore::kFile);
            // The file now holds a move on that no score record backs: the player must
            // know, as the next start goes on from where the file says.
            if (const StoreStatus putBack = m_progress.WriteProgress(before); putBack != StoreStatus::Ok)
                unrecorded += std::string("\n") + launcher_texts::kProgressNotPutBack + "\n" +
                              DescribeStoreStatus(putBack, m_roster.Store().Path());
            return {Outcome::Refused, unrecorded};
        }
    }
    m_roster.Update(session.playerSlot, player);
    if (missionComplete)
        m_host.ShowPlay(false);
    m_host.RefreshMissionStatus();
    return {missionComplete ? Outcome::MissionComplete : Outcome::Done, {}};
}

StoreStatus ResultRecorder::RecordScore(const SessionResult& result, const PlaySession& session,
                                        const PlayerRecord& player)
{
    ScoreContext context;
    context.playerId = player.playerId;
    context.playerAttemptId = player.attemptId;
    context.mode = session.mode;
    context.levelId = session.levelId;
    context.missionPath = session.missionPath;
    context.now = m_clock.NowSeconds();
    return AppendScoreRecord(context, result, m_guids).status;
}

bool ResultRecorder::AdvanceMission(PlayerRecord& player) const
{
    MissionDatabase database;
    // Never past the end for a database that cannot be read: the player stays on the
    // level, where the next start says what is wrong.
    if (!m_progress.LoadMission(player.missionPath, database))
        return false;
    player.currentLevelId = mission_road::NextLevelId(database, player.currentLevelId);
    return player.currentLevelId == kMissionCompleteLevelId;
}
