// What the Mission Status and single-level pages show, from the files on disk.
#include "Launcher/MissionStatusView.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SingleLevelView.h"

#include "MissionFixture.h"
#include "TestPlayer.h"
#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

namespace {

// Fields not set here, the record's own id among them, keep their defaults. The score is the same
// 10 for every record, so only the player, attempt and level ids can make a difference to the
// unlocking.
ScoreRecord Score(const char* player, const char* attempt, const char* level)
{
    ScoreRecord s;
    s.playerId = RecordIdFromText(player);
    s.attemptId = RecordIdFromText(attempt);
    s.levelId = RecordIdFromText(level);
    s.levelScore = 10;
    return s;
}

// One store serves every lookup while the file beneath it changes, so the last expectation also
// shows that the view reads U.dbf again on each call.
TEST(MissionStatusView, FollowsThePlayersRecordOnDisk)
{
    InstallationFolder install;
    MakeMission(install, "Marsh", kMixedMission);
    PlayerStore store;
    PlayerRecord fresh = Player("AAAAAAAA", "Fresh");
    PlayerRecord playing = Player("BBBBBBBB", "Playing");
    playing.attemptId = RecordIdFromText("RUN00001");
    playing.currentLevelId = RecordIdFromText("LEVEL2");
    playing.missionPath = "Data\\Levels\\Marsh.ldb";
    // The two copies below keep the attempt and level of this record unless they set their own, so
    // each differs from it only in what its case is about, besides its id and name.
    PlayerRecord done = playing;
    done.playerId = RecordIdFromText("CCCCCCCC");
    done.name = "Done";
    // This level id, not the mission path, is what sets the finished run apart from the one in
    // progress.
    done.currentLevelId = kMissionCompleteLevelId;
    done.missionPath = "Data\\Levels\\Marsh.ldbt";
    PlayerRecord lost = playing;
    lost.playerId = RecordIdFromText("DDDDDDDD");
    lost.name = "Lost";
    lost.missionPath = "Data\\Levels\\Gone.ldb";
    for (const PlayerRecord& p : {fresh, playing, done, lost})
        ASSERT_EQ(store.Append(p), StoreStatus::Ok);

    using State = MissionStatusView::State;
    // A player who is found but has no run gives NoMission; a name that matches no record gives
    // Unreadable, the same state as a damaged file.
    EXPECT_EQ(MissionStatusView::For(store, "Fresh").state, State::NoMission);
    EXPECT_EQ(MissionStatusView::For(store, "Nobody").state, State::Unreadable);
    EXPECT_EQ(MissionStatusView::For(store, "playing").state, State::Unreadable);  // names are exact

    const MissionStatusView next = MissionStatusView::For(store, "Playing");
    EXPECT_EQ(next.state, State::InProgress);
    EXPECT_EQ(next.missionName, "Marsh");
    EXPECT_EQ(next.levelTitle, "Sunken Paths");
    EXPECT_EQ(next.description, "Mind the rolling rocks.\r\nThen jump.");

    const MissionStatusView complete = MissionStatusView::For(store, "Done");
    EXPECT_EQ(complete.state, State::Complete);
    EXPECT_EQ(complete.missionName, "Marsh");  // the tutorial twin's name too

    // A missing database leaves the next level's texts out.
    const MissionStatusView gone = MissionStatusView::For(store, "Lost");
    // State and mission name still come out because the player's record alone yields them:
    // "Data\Levels\Gone.ldb" gives "Gone" without the file being opened.
    EXPECT_EQ(gone.state, State::InProgress);
    EXPECT_EQ(gone.missionName, "Gone");
    EXPECT_EQ(gone.levelTitle, "");

    // This overwrites all four players, so it has to stay after every other lookup. "Playing" was
    // InProgress above and is Unreadable now.
    install.Write("Data/Profiles/U.dbf", std::string("garbage"));
    EXPECT_EQ(MissionStatusView::For(store, "Playing").state, State::Unreadable);
}

TEST(MissionStatusView, MissionNamesDropFoldersAndTheExtension)
{
    // Both kinds of slash end a folder. "Data\Levels\Marsh.ldbt" loses everything up to its last
    // slash, then ".ldbt", leaving "Marsh"; a path that ends in a slash has no file name left and
    // gives an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"Data\\Levels\\Stagecraze - Full Version.ldb", "Stagecraze - Full Version"},
        {"Data\\Levels\\Marsh.ldbt", "Marsh"},
        {"Data/Levels/Marsh.ldb", "Marsh"},
        {"Marsh.ldb", "Marsh"},
        {"Data\\Levels\\", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(MissionNameOf(path), name) << path;
}

TEST(SingleLevelView, ShowsTheListedLevelAndUnlocksItOnlyAfterAMissionWin)
{
    InstallationFolder install;
    MakeMission(install, "Marsh", kMixedMission);
    MissionDatabase database;
    ASSERT_EQ(MissionDatabase::Load(MissionDatabase::PathOf("Marsh"), database), StoreStatus::Ok);
    const RecordId ann = RecordIdFromText("ANN00001");
    // Each record that must not unlock fails on one point only: the first has the right player but
    // not a mission's attempt, the third a mission's attempt but the wrong player.
    const std::vector<ScoreRecord> scores = {
        Score("ANN00001", "LSELECT", "LEVEL1"),   // single-level play: unlocks nothing
        Score("ANN00001", "RUN00001", "LEVEL2"),  // a mission win
        Score("BEN00001", "RUN00002", "LEVEL3"),  // another player's
    };

    struct Case {
        // Counts the listed levels from 0, not the database's records, which include the skipped
        // ones.
        size_t index;
        const char* description;
        const char* time;
        std::array<const char*, 4> awards;
        bool unlocked;
    };
    // The list skips the story, the mission-complete screen and the credits in between.
    const Case cases[] = {
        {0, "Free three Wumpets.", "12:34", {"100", "200", "300", "400"}, false},
        {1, "Mind the rolling rocks.\r\nThen jump.", "10:00", {"500", "600", "700", "800"}, true},
        {2, "The last one.", "00:00", {"900", "0", "1100", "1200"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const SingleLevelView view = SingleLevelView::For(database, c.index, ann, scores);
        EXPECT_TRUE(view.found);
        EXPECT_EQ(view.description, c.description);
        EXPECT_EQ(view.timeText, c.time);
        // A time of "00:00" and an award of "0" still have their text but are not to be shown;
        // index 2 covers both, with its second award.
        EXPECT_EQ(view.ShowsTime(), std::string(c.time) != "00:00");
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(view.awardTexts[i], c.awards[i]);
            EXPECT_EQ(view.ShowsAward(i), std::string(c.awards[i]) != "0");
        }
        EXPECT_EQ(view.unlocked, c.unlocked);
    }
    // Three levels are listed, 0 to 2, so 3 is the first index past the end.
    EXPECT_FALSE(SingleLevelView::For(database, 3, ann, scores).found);
    // Index 1 was unlocked for Ann with these same scores; with no player given, nobody's win
    // counts.
    EXPECT_FALSE(SingleLevelView::For(database, 1, std::nullopt, scores).unlocked);
}

}  // namespace
