/*
 * Appends wins with AppendScoreRecord in an installation folder set up anew for each test, then
 * loads the score log again to check what was stored. The shared context holds the player, run,
 * level, mission path and time, and tests change it between appends to choose another mode or
 * level. Record ids come from scripted guids, so one has to be queued before an append can
 * succeed.
 */
#include "Launcher/ScoreRecorder.h"

#include "Launcher/MissionDatabase.h"
#include "MissionFixture.h"
#include "ScriptedGuids.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class ScoreRecorderTest : public testing::Test {
protected:
    void SetUp() override
    {
        MakeMission(m_install, "Mission1", kMixedMission);
        m_context.playerId = RecordIdFromText("PLAYER01");
        m_context.playerAttemptId = RecordIdFromText("ATTEMPT1");
        m_context.mode = PlayMode::Mission;
        m_context.levelId = RecordIdFromText("LEVEL2");  // thresholds 500 600 700 800
        m_context.missionPath = MissionDatabase::PathOf("Mission1");
        m_context.now = 1700000000;
    }
    // Queues a guid filled with the next counter value, so appends within a test draw different
    // ids. The values 1 and 37 give the same id, so this holds for the first 36 calls.
    ScoreAppendResult Append(int32_t score, int32_t wumpets = 3)
    {
        m_guids.Add(ScriptedGuids::Filled(static_cast<uint8_t>(m_nextGuid++)));
        return AppendScoreRecord(m_context, SessionResult{score, 180000, 42000, wumpets}, m_guids);
    }
    std::vector<ScoreRecord> Log() const
    {
        std::vector<ScoreRecord> scores;
        ScoreStore().Load(scores);
        return scores;
    }

    InstallationFolder m_install;
    ScoreContext m_context;
    ScriptedGuids m_guids;
    int m_nextGuid = 1;
};

TEST_F(ScoreRecorderTest, AwardsNeedAScoreAboveTheirThreshold)
{
    struct Case {
        int32_t score;
        uint8_t bronze, silver, gold, green;
    };
    // Scores sit on a threshold or one above it: 500 earns nothing and 501 bronze, while 700 has
    // passed 600 but not 700, so silver comes without gold.
    const Case cases[] = {
        {500, 0, 0, 0, 0}, {501, 1, 0, 0, 0}, {600, 1, 0, 0, 0}, {700, 1, 1, 0, 0},
        {701, 1, 1, 1, 0}, {800, 1, 1, 1, 0}, {801, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        const ScoreAppendResult result = Append(c.score);
        ASSERT_EQ(result.status, StoreStatus::Ok);
        EXPECT_TRUE(result.thresholdsFound);
        const ScoreRecord r = Log().back();
        EXPECT_EQ(r.levelScore, c.score);
        EXPECT_EQ(r.bronzeAward, c.bronze);
        EXPECT_EQ(r.silverAward, c.silver);
        EXPECT_EQ(r.goldAward, c.gold);
        EXPECT_EQ(r.greenAward, c.green);
    }
}

TEST_F(ScoreRecorderTest, TheRecordCarriesTheGameInPlay)
{
    ASSERT_FALSE(fs::exists(m_install / "Data/Profiles/UL.dbf"));
    ASSERT_EQ(Append(1000, 300).status, StoreStatus::Ok);  // the first win creates the log
    // The context keeps ATTEMPT1 as its run, so the second record shows that the mode alone swaps
    // in the single-level id.
    m_context.mode = PlayMode::SingleLevel;
    ASSERT_EQ(Append(1000).status, StoreStatus::Ok);

    const std::vector<ScoreRecord> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].recordId, RecordIdFromText("11111111"));
    EXPECT_NE(log[0].recordId, log[1].recordId);
    EXPECT_EQ(log[0].playerId, RecordIdFromText("PLAYER01"));
    EXPECT_EQ(log[0].attemptId, RecordIdFromText("ATTEMPT1"));
    EXPECT_EQ(log[1].attemptId, kSingleLevelAttemptId);
    EXPECT_EQ(log[0].levelId, RecordIdFromText("LEVEL2"));
    EXPECT_EQ(log[0].datePlayed, 1700000000);
    EXPECT_EQ(log[0].timeLimitMs, 180000);
    EXPECT_EQ(log[0].timeLeftMs, 42000);
    EXPECT_EQ(log[0].wumpetsSaved, 44);  // 300, its low eight bits
    EXPECT_EQ(log[0].uploaded, 0);
}

TEST_F(ScoreRecorderTest, ARecordIdAlreadyInTheLogIsDrawnAgain)
{
    ASSERT_EQ(Append(1000).status, StoreStatus::Ok);
    m_guids.Add(ScriptedGuids::Filled(1 + 36));  // gives the first record's id
    // The guid above repeats the id 11111111, so this second one has to be drawn. Without it the
    // script would run out before a free id was found.
    m_guids.Add(ScriptedGuids::Filled(9));
    ASSERT_EQ(AppendScoreRecord(m_context, SessionResult{900, 1, 1, 1}, m_guids).status, StoreStatus::Ok);
    EXPECT_EQ(Log()[1].recordId, RecordIdFromText("99999999"));
}

// A level its database does not hold earns nothing: the last record's thresholds
// (-5 here) belong to another level.
TEST_F(ScoreRecorderTest, ALevelWithoutThresholdsEarnsNoAward)
{
    m_context.levelId = RecordIdFromText("NOSUCH");
    ScoreAppendResult result = Append(1000);
    EXPECT_EQ(result.status, StoreStatus::Ok);
    EXPECT_FALSE(result.thresholdsFound);
    // The second way to have no thresholds: no database file at all. The win is still logged with
    // its score.
    m_context.missionPath = MissionDatabase::PathOf("Missing");
    result = Append(1000);
    EXPECT_EQ(result.status, StoreStatus::Ok);
    for (const ScoreRecord& r : Log()) {
        EXPECT_EQ(r.bronzeAward + r.silverAward + r.goldAward + r.greenAward, 0);
        EXPECT_EQ(r.levelScore, 1000);
    }
}

TEST_F(ScoreRecorderTest, ALogThatCannotBeWrittenIsReported)
{
    // A folder in the log's place cannot be opened as a file.
    fs::create_directories(m_install / "Data/Profiles/UL.dbf");
    EXPECT_EQ(Append(1000).status, StoreStatus::CannotOpen);
    // With the Profiles folder gone as well, the append fails rather than creating it.
    fs::remove_all(m_install / "Data/Profiles");
    EXPECT_EQ(Append(1000).status, StoreStatus::CannotOpen);
    // The folder is made again below, so the empty guid script is the only cause left. The id is
    // needed before the log is created, hence no file afterwards.
    ScriptedGuids none;
    fs::create_directories(m_install / "Data/Profiles");
    EXPECT_EQ(AppendScoreRecord(m_context, SessionResult{1, 1, 1, 1}, none).status, StoreStatus::NoFreeId);
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/UL.dbf"));
}

}  // namespace
