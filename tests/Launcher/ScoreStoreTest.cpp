#include "Launcher/ScoreStore.h"

#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

namespace {

ScoreRecord Score(const char* recordId, const char* playerId, const RecordId& attemptId, const char* levelId)
{
    ScoreRecord s;
    s.recordId = RecordIdFromText(recordId);
    s.playerId = RecordIdFromText(playerId);
    s.attemptId = attemptId;
    s.levelId = RecordIdFromText(levelId);
    s.levelScore = 10;
    return s;
}

TEST(ScoreStore, MarkingUploadedChangesOnlyThatFlag)
{
    InstallationFolder install;
    ScoreStore store;
    ASSERT_EQ(store.Append(Score("R1", "P1", RecordIdFromText("A1"), "L1")), StoreStatus::Ok);
    ASSERT_EQ(store.Append(Score("R2", "P1", RecordIdFromText("A1"), "L2")), StoreStatus::Ok);
    const std::vector<uint8_t> before = install.Read("Data/Profiles/UL.dbf");
    ASSERT_EQ(store.MarkUploaded(1), StoreStatus::Ok);
    std::vector<uint8_t> after = install.Read("Data/Profiles/UL.dbf");
    EXPECT_EQ(after[ScoreRecord::kSize + 53], 1);
    after[ScoreRecord::kSize + 53] = 0;
    EXPECT_EQ(after, before);
    EXPECT_EQ(store.MarkUploaded(2), StoreStatus::NoSuchRecord);
}

TEST(ScoreStore, APartialLastRecordIsReportedAndNotRead)
{
    InstallationFolder install;
    ScoreStore store;
    ASSERT_EQ(store.Append(Score("R1", "P1", RecordIdFromText("A1"), "L1")), StoreStatus::Ok);
    std::vector<uint8_t> bytes = install.Read("Data/Profiles/UL.dbf");
    bytes.resize(bytes.size() + 53, 1);  // one byte short of a second record
    install.Write("Data/Profiles/UL.dbf", bytes);
    std::vector<ScoreRecord> scores;
    EXPECT_EQ(store.Load(scores), StoreStatus::Truncated);
    EXPECT_EQ(scores.size(), 1u);
    EXPECT_EQ(store.MarkUploaded(1), StoreStatus::NoSuchRecord);
}

TEST(ScoreStore, OnlyAMissionWinOfThatPlayerAndLevelUnlocksIt)
{
    const RecordId mission = RecordIdFromText("ATTEMPT1");
    RecordId selectWithTail = kSingleLevelAttemptId;
    selectWithTail[7] = 'X';  // the first seven characters decide
    struct Case {
        const char* what;
        ScoreRecord score;
        bool unlocks;
    };
    const Case cases[] = {
        {"mission win", Score("R", "P1", mission, "L1"), true},
        {"single-level win", Score("R", "P1", kSingleLevelAttemptId, "L1"), false},
        {"LSELECT and another byte", Score("R", "P1", selectWithTail, "L1"), false},
        {"another player", Score("R", "P2", mission, "L1"), false},
        {"another level", Score("R", "P1", mission, "L12"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScoreStore::UnlocksSingleLevel({c.score}, RecordIdFromText("P1"), RecordIdFromText("L1")),
                  c.unlocks);
    }
}

}  // namespace
