/*
 * Checks the score file as the store writes, loads and judges it. Scores built by one helper go to
 * disk through the store or as raw encoded bytes in a temporary installation folder, and the tests
 * compare file bytes, statuses and flaw texts. The last test needs no file: it hands scores
 * straight to the unlocking rule.
 */
#include "Launcher/ScoreStore.h"

#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

namespace {

// The attempt comes as a ready RecordId, not text, so a test can pass kSingleLevelAttemptId or a
// changed copy of it. The score of 10 keeps the record sound, since zero or less counts as a flaw.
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
    // Indexes count from zero, so MarkUploaded(1) means the second record, whose uploaded flag is
    // its last byte: 54 + 53 = 107 in a file of 108 bytes.
    EXPECT_EQ(after[ScoreRecord::kSize + 53], 1);
    // With the flag put back, comparing whole files shows that no other byte of either record
    // moved.
    after[ScoreRecord::kSize + 53] = 0;
    EXPECT_EQ(after, before);
    // Two records have indexes 0 and 1, so 2 is the first one past the end.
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
    // The 53 stray bytes do not count as a record, so index 1 is refused although the file has
    // bytes there.
    EXPECT_EQ(store.MarkUploaded(1), StoreStatus::NoSuchRecord);
}

// Bytes no launcher wrote are told record by record; the records stay loaded.
TEST(ScoreStore, RecordsThatCannotBeRightAreTold)
{
    struct Case {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
        const char* flaw;
    };
    // Each row overwrites the encoded record at its offset. The flags accept 0 and 1 only, so 2 is
    // the nearest bad value; four 0xFF bytes read as -1 in the signed score.
    const Case cases[] = {
        {"sound", 0, {}, nullptr},
        {"bronze flag 112", 49, {112}, "a flag is out of range"},
        {"green flag 2", 52, {2}, "a flag is out of range"},
        {"uploaded flag 250", 53, {250}, "a flag is out of range"},
        {"score zero", 36, {0, 0, 0, 0}, "the level score is not above zero"},
        {"negative score", 36, {0xFF, 0xFF, 0xFF, 0xFF}, "the level score is not above zero"},
    };
    InstallationFolder install;
    std::vector<uint8_t> file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreRecord won = Score("R1", "P1", RecordIdFromText("A1"), "L1");
        // Set to 1 so that the sound row also proves a raised flag is accepted.
        won.bronzeAward = won.silverAward = won.uploaded = 1;
        std::vector<uint8_t> raw = won.Encode();
        std::copy(c.bytes.begin(), c.bytes.end(), raw.begin() + static_cast<long>(c.offset));
        const char* flaw = ScoreRecord::Flaw(raw);
        // Flaw gives null for a sound record. Null becomes an empty string here, because a
        // std::string cannot be built from null, and the texts are compared rather than the
        // pointers.
        EXPECT_EQ(flaw ? std::string(flaw) : "", c.flaw ? std::string(c.flaw) : "");
        file.insert(file.end(), raw.begin(), raw.end());
    }
    install.Write("Data/Profiles/UL.dbf", file);
    std::vector<ScoreRecord> scores;
    std::string flaws;
    EXPECT_EQ(ScoreStore().Load(scores, &flaws), StoreStatus::Ok);
    EXPECT_EQ(scores.size(), std::size(cases));
    // Scores are numbered from one, so the sound first row is missing and the list starts at 2.
    // Lines are parted by a newline, with none after the last.
    EXPECT_EQ(flaws, "Data\\Profiles\\UL.dbf: score 2 cannot be right: a flag is out of range\n"
                     "Data\\Profiles\\UL.dbf: score 3 cannot be right: a flag is out of range\n"
                     "Data\\Profiles\\UL.dbf: score 4 cannot be right: a flag is out of range\n"
                     "Data\\Profiles\\UL.dbf: score 5 cannot be right: the level score is not above zero\n"
                     "Data\\Profiles\\UL.dbf: score 6 cannot be right: the level score is not above zero");

    install.Write("Data/Profiles/UL.dbf", Score("R1", "P1", RecordIdFromText("A1"), "L1").Encode());
    // The flaws string still holds the five lines from before; a clean load must empty it.
    EXPECT_EQ(ScoreStore().Load(scores, &flaws), StoreStatus::Ok);
    EXPECT_EQ(flaws, "");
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
    // Each losing row differs from the winning one in a single id. L12 begins with L1, so a
    // comparison by prefix would wrongly unlock the level.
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
