// The rules of a mission's road, on small databases made in the test.
#include "Launcher/MissionRoad.h"

#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Thresholds go in the order bronze, silver, gold, green. Fields not set here keep the defaults of
// LevelDbRecord.
LevelDbRecord Record(const char* id, const char* file, AwardThresholds thresholds = {})
{
    LevelDbRecord record;
    record.levelId = RecordIdFromText(id);
    record.playFile = file;
    record.thresholds = thresholds;
    return record;
}

// Passes records through Encode and Load, so the road rules run on what a real file yields and not
// on records built in memory.
class MissionRoad : public testing::Test {
protected:
    // The records as a database file, read back as the launcher reads it.
    MissionDatabase Database(const std::vector<LevelDbRecord>& records) const
    {
        std::vector<uint8_t> bytes;
        // A database is its encoded records end to end, with no header or separator between them.
        for (const LevelDbRecord& record : records) {
            const std::vector<uint8_t> encoded = record.Encode();
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        }
        m_install.Write("Data/Levels/Test.ldb", bytes);
        MissionDatabase database;
        // EXPECT is needed here because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_EQ(MissionDatabase::Load(MissionDatabase::PathOf("Test"), database), StoreStatus::Ok);
        EXPECT_EQ(database.Records().size(), records.size());
        return database;
    }

    InstallationFolder m_install;
};

TEST_F(MissionRoad, TheRecordOfALevelIdIsItsLastAndAnUnknownIdIsTheFirst)
{
    const MissionDatabase database =
        Database({Record("A", "a.map"), Record("TWICE", "b.map"), Record("C", "c.map"), Record("TWICE", "d.map")});
    EXPECT_EQ(mission_road::RecordIndexOf(database, RecordIdFromText("A")), 0u);
    EXPECT_EQ(mission_road::RecordIndexOf(database, RecordIdFromText("C")), 2u);
    // TWICE stands at 1 and 3, and the later one wins.
    EXPECT_EQ(mission_road::RecordIndexOf(database, RecordIdFromText("TWICE")), 3u);
    // An unknown id gives the same index as the first record, so the result alone cannot tell a
    // caller that the id was not found.
    EXPECT_EQ(mission_road::RecordIndexOf(database, RecordIdFromText("NONE")), 0u);
    // Ids compare as all eight bytes: one that differs only after a zero is another id.
    RecordId almost = RecordIdFromText("C");
    // The changed id still reads as "C" up to its first zero, but it falls back to index 0 instead
    // of finding index 2.
    almost[7] = 'x';
    EXPECT_EQ(mission_road::RecordIndexOf(database, almost), 0u);
}

TEST_F(MissionRoad, TheNextLevelIsTheNextRecordAndPastTheLastTheMissionIsComplete)
{
    const MissionDatabase database = Database({Record("S", "s.bml"), Record("L1", "l1.map"), Record("END", "MissComp.map")});
    // The road steps through records of every kind, so a story leads to whatever follows it.
    EXPECT_EQ(mission_road::NextLevelId(database, RecordIdFromText("S")), RecordIdFromText("L1"));
    EXPECT_EQ(mission_road::NextLevelId(database, RecordIdFromText("L1")), RecordIdFromText("END"));
    EXPECT_EQ(mission_road::NextLevelId(database, RecordIdFromText("END")), kMissionCompleteLevelId);
    // The unknown id falls back to record 0, and the record after that is L1.
    EXPECT_EQ(mission_road::NextLevelId(database, RecordIdFromText("???")), RecordIdFromText("L1"));
}

TEST_F(MissionRoad, TheTutorialTwinIsTheDatabaseNameWithAT)
{
    struct Case {
        const char* path;
        std::optional<std::string> twin;
    };
    // The folder part has 12 characters and the extension 4, so 111 fill characters give 127.
    // `cases` keeps a pointer into this string, so it must outlive the loop.
    const std::string longest = "Data\\Levels\\" + std::string(127 - 16, 'x') + ".ldb";  // 127 characters
    const Case cases[] = {
        {"Data\\Levels\\Road.ldb", "Data\\Levels\\Road.ldbt"},
        {"Data\\Levels\\Road.ldbt", "Data\\Levels\\Road.ldbt"},  // a twin stays a twin
        {"Data\\Levels\\ROAD.LDBT", "Data\\Levels\\ROAD.LDBT"},
        {"Data\\Levels\\Road.LDB", "Data\\Levels\\Road.LDBt"},  // the files are matched in any case
        {longest.c_str(), std::nullopt},                         // one more would not fit the player's field
    };
    // The twin adds a lower-case t and leaves the rest of the path as it was. An empty optional
    // means no twin path can be made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(mission_road::TutorialPath(c.path), c.twin);
    }
}

TEST_F(MissionRoad, TheMedalScreenSumsTheRunsScoresAndTheLevelsThresholds)
{
    // Only L1, L2 and L3 count: bronze is 1000 + 2000 + 3000 = 6000. The story, credits and
    // mission-complete records carry thresholds of their own so that counting any of them would
    // show in the sums.
    const MissionDatabase database = Database({
        Record("S", "Story.bml", {50, 50, 50, 50}),
        Record("L1", "l1.map", {1000, 1100, 1200, 1300}),
        Record("L2", "l2.map", {2000, 2100, 2200, 2300}),
        Record("L3", "l3.map", {3000, 3100, 3200, 3300}),
        Record("CR", "Credits.map", {7, 7, 7, 7}),
        Record("MC", "MissComp.map", {9, 9, 9, 9}),
    });
    // RUN1 has 1500 + 2500 = 4000. The other run and the single-level attempt must stay out of the
    // total.
    std::vector<ScoreRecord> scores(4);
    scores[0].attemptId = RecordIdFromText("RUN1");
    scores[0].levelScore = 1500;
    scores[1].attemptId = RecordIdFromText("RUN2");
    scores[1].levelScore = 100000;
    scores[2].attemptId = RecordIdFromText("RUN1");
    scores[2].levelScore = 2500;
    scores[3].attemptId = kSingleLevelAttemptId;
    scores[3].levelScore = 300;
    PlayerRecord player;
    player.attemptId = RecordIdFromText("RUN1");
    // Differs from the 4000 summed from the scores, so the checks show which source each request
    // used.
    player.missionScore = 123;

    // The record's play file decides the kind of request: MissComp.map asks for the sums over the
    // mission.
    const SessionRequest medal = mission_road::MissionRequest(database.Records()[5], database, player, scores);
    EXPECT_EQ(medal.sessionFile, "MissComp.map");
    EXPECT_EQ(medal.carriedPoints, 4000);
    EXPECT_EQ(medal.bronzeScore, 6000);
    EXPECT_EQ(medal.silverScore, 6300);
    EXPECT_EQ(medal.goldScore, 6600);
    EXPECT_EQ(medal.greenScore, 6900);

    // An ordinary level takes its own thresholds and the points stored in the player record,
    // without reading the scores.
    const SessionRequest level = mission_road::MissionRequest(database.Records()[2], database, player, scores);
    EXPECT_EQ(level.sessionFile, "l2.map");
    EXPECT_EQ(level.carriedPoints, 123);
    EXPECT_EQ(level.bronzeScore, 2000);
    EXPECT_EQ(level.greenScore, 2300);
    EXPECT_TRUE(mission_road::PlaysMissionComplete("misscomp.MAP"));
}

TEST_F(MissionRoad, SumsOfScoresReadFromFilesNeverWrap)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(mission_road::AddClamped(kMax, 1), kMax);
    // A sum that fits is exact; only one beyond either end of the range is held at that end.
    EXPECT_EQ(mission_road::AddClamped(kMax - 5, 3), kMax - 2);
    EXPECT_EQ(mission_road::AddClamped(kMin, -1), kMin);
    std::vector<ScoreRecord> scores(3);
    for (ScoreRecord& score : scores)
        score.levelScore = kMax / 2;
    // The scores keep their default attempt id, which the empty id matches, so all three count.
    // Two halves come to kMax - 1, and the third would overflow.
    EXPECT_EQ(mission_road::RunTotal(scores, RecordId{}), kMax);
}

TEST_F(MissionRoad, TheCreditsHaveTheirOwnPathAndNothingElse)
{
    const SessionRequest credits = mission_road::CreditsRequest();
    EXPECT_EQ(credits.sessionFile, "Data\\Levels\\Credits.map");
    const std::optional<std::vector<uint8_t>> bytes = credits.Encode();
    // Encode can fail and return no bytes, so this must hold before the result is read.
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 84u);
    // The last 20 of the 84 bytes must be zero, so the credits carry no points and no thresholds.
    for (size_t i = 64; i < 84; ++i)
        EXPECT_EQ((*bytes)[i], 0) << i;
}

}  // namespace
