// A write to a record file that the disk cuts short leaves the file as it was. A
// file-size limit just past the file's end in a copy of the test program makes exactly
// that fault: the write fails after the bytes below the limit, as on a disk that fills.
#include "Launcher/PlayerStore.h"
#include "Launcher/ScoreStore.h"

#include "Platform/GameFile.h"

#include "TestPlayer.h"
#include "support/InstallationFolder.h"
#include "support/LimitedChild.h"
#include "support/NoiseBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "Data/Profiles/UL.dbf";
constexpr const char* kPlayers = "Data/Profiles/U.dbf";

ScoreRecord Won(const char* recordId)
{
    ScoreRecord s;
    s.recordId = RecordIdFromText(recordId);
    s.playerId = RecordIdFromText("PLAYER01");
    s.levelId = RecordIdFromText("LEVEL001");
    s.levelScore = 1500;
    return s;
}

bool AnyReplacementLeft(const InstallationFolder& install)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(install / "Data/Profiles"))
        if (entry.path().filename().string().find(".new-") != std::string::npos)
            return true;
    return false;
}

// A score appended to a log of two records, with or without the piece of a third that an
// earlier write cut short left at its end, by a launcher whose disk takes `landed` bytes
// more than the log holds (counted from where the record goes, over the piece).
TEST(RecordFile, AnAppendCutShortLeavesTheLogAsItWas)
{
    struct Case {
        const char* what;
        size_t piece;   // bytes of an earlier record cut short, at the log's end
        size_t landed;  // bytes of the new record written before the write fails
        bool keptAtStart;  // the damaged log was copied at start (as the start-up box does)
    };
    const Case cases[] = {
        {"nothing lands", 0, 0, false},
        {"one byte lands", 0, 1, false},
        {"46 of 54 bytes land", 0, 46, false},
        {"all but the last byte land", 0, ScoreRecord::kSize - 1, false},
        // The limit then lies inside the log: no copy of it could be written now.
        {"over a piece kept at start, within the piece", 20, 10, true},
        {"over a piece, past it", 20, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationFolder install;
        ScoreStore store;
        ASSERT_EQ(store.Append(Won("REC00001")), StoreStatus::Ok);
        ASSERT_EQ(store.Append(Won("REC00002")), StoreStatus::Ok);
        std::vector<uint8_t> before = install.Read(kLog);
        const size_t end = before.size();
        const std::vector<uint8_t> piece = NoiseBytes(c.piece);
        before.insert(before.end(), piece.begin(), piece.end());
        install.Write(kLog, before);
        if (c.keptAtStart)
            install.Write("Data/Profiles/UL.dbf.damaged-1", before);

        const LimitedChildEnd child = RunInLimitedChild([&](const SayInParent& say) {
            TreatFileSizeLimitAsWriteError();
            if (!LimitFileSize(end + c.landed))
                return false;
            say(DescribeStoreStatus(store.Append(Won("REC00003")), store.Path()));
            return true;
        });
        ASSERT_TRUE(child.Clean()) << child.Describe();
        EXPECT_EQ(child.said, std::vector<std::string>{"Data\\Profiles\\UL.dbf: the file could not be written"});
        EXPECT_EQ(install.Read(kLog), before);
        // The damaged log was kept before anything was written over its piece.
        EXPECT_EQ(install.Read("Data/Profiles/UL.dbf.damaged-1"), c.piece ? before : std::vector<uint8_t>{});
        EXPECT_FALSE(fs::exists(install / "Data/Profiles/UL.dbf.damaged-2"));
        EXPECT_FALSE(AnyReplacementLeft(install));

        // With room again, the record lands where a whole record starts.
        size_t index = 0;
        ASSERT_EQ(store.Append(Won("REC00003"), &index), StoreStatus::Ok);
        EXPECT_EQ(index, 2u);
        std::vector<ScoreRecord> scores;
        EXPECT_EQ(store.Load(scores), StoreStatus::Ok);
        EXPECT_EQ(scores.size(), 3u);
    }
}

// A player's fields written in place, cut short by a limit inside them: the record keeps
// its old bytes, none of the new ones.
TEST(RecordFile, AFieldWriteCutShortLeavesTheRecordAsItWas)
{
    struct Case {
        const char* what;
        size_t limit;  // the offset past which nothing may be written
    };
    const Case cases[] = {
        {"cut inside the level id", PlayerRecord::kSize + 50},
        {"cut inside the mission path", PlayerRecord::kSize + 100},
        {"cut inside the mission score", PlayerRecord::kSize + 187},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationFolder install;
        PlayerStore store;
        ASSERT_EQ(store.Append(Player("AAAAAAAA", "Ann")), StoreStatus::Ok);
        ASSERT_EQ(store.Append(Player("BBBBBBBB", "Ben")), StoreStatus::Ok);
        const std::vector<uint8_t> before = install.Read(kPlayers);
        PlayerRecord moved = Player("BBBBBBBB", "Ben");
        moved.currentLevelId = RecordIdFromText("LEVEL002");
        moved.missionPath = "Data\\Levels\\Road.ldb";
        moved.missionScore = 0x01020304;

        const LimitedChildEnd child = RunInLimitedChild([&](const SayInParent& say) {
            TreatFileSizeLimitAsWriteError();
            if (!LimitFileSize(c.limit))
                return false;
            say(DescribeStoreStatus(store.WriteFields(1, PlayerRecord::Field::CurrentLevelId,
                                                      PlayerRecord::Field::MissionScore, moved),
                                    store.Path()));
            return true;
        });
        ASSERT_TRUE(child.Clean()) << child.Describe();
        EXPECT_EQ(child.said, std::vector<std::string>{"Data\\Profiles\\U.dbf: the file could not be written"});
        EXPECT_EQ(install.Read(kPlayers), before);
    }
}

}  // namespace
