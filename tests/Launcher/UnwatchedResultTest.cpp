// A launcher closed (or killed) while its game runs: what it started is kept beside the
// hand-over files, so the next launcher records a result that no launcher watched for
// the right player and record, or keeps it aside with a word; it never deletes one unread,
// whether it meets the result at its start or, started while that game still ran, at Play.
#include "Launcher/RecordId.h"
#include "Launcher/SessionClaim.h"
#include "PlayRoadFixture.h"

#include <tuple>

namespace play_road_test {
namespace {

class UnwatchedResultTest : public PlayRoadTest {
protected:
    // The launcher is killed; the level's game wins with `score` some looks later and ends.
    void CloseTheLauncherAndWin(int32_t score)
    {
        KillTheLauncherWhileTheLevelRuns(WonLater(score));
        LetTheGameEnd();
    }
};

TEST_F(UnwatchedResultTest, IsRecordedForThePlayerAndRecordItWasStartedFor)
{
    CloseTheLauncherAndWin(1500);
    const RecordId attempt = AnnOnDisk().attemptId;
    StartTheNextLauncher();

    const std::vector<ScoreRecord> scores = Scores();
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].playerId, AnnOnDisk().playerId);
    EXPECT_EQ(scores[0].attemptId, attempt);
    EXPECT_EQ(scores[0].levelId, RecordIdFromText("R_L1"));
    EXPECT_EQ(scores[0].levelScore, 1500);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
    EXPECT_EQ(AnnOnDisk().missionScore, 1500);
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{"Launcher: A game's result was found that no launcher had "
                                                     "recorded. It has now been recorded for Ann."});
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
    EXPECT_FALSE(Exists("Data/Profiles/started.tmp"));
    EXPECT_EQ(m_game.Starts(), 2);  // nothing is started by it
    EXPECT_FALSE(m_road->InPlay());

    // Looked at again (a second start): nothing more is recorded.
    StartTheNextLauncher();
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_TRUE(m_host.boxes.empty());
}

// The next launcher was started while the game still ran, so it left the files alone;
// the game then won and ended. Play records the result before anything else, and goes
// on from where the win has moved the player: the next level, with its score carried.
TEST_F(UnwatchedResultTest, IsRecordedByPlayBeforeTheNextGameStarts)
{
    KillTheLauncherWhileTheLevelRuns(WonLater(1500));
    const RecordId attempt = AnnOnDisk().attemptId;
    EXPECT_FALSE(StartTheNextLauncher());
    PlayOnMissionStatus();  // the game still runs: refused, and its files stay as they are
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{"Error!: The game is already running. Please end it before "
                                                     "starting another game from here."});
    ASSERT_TRUE(SessionClaim::Read());
    EXPECT_EQ(SessionClaim::Read()->levelId, RecordIdFromText("R_L1"));
    LetTheGameEnd();
    m_host.boxes.clear();

    GameRun nextLevel;
    nextLevel.endAt = 3;
    m_game.script.push_back(nextLevel);
    PlayOnMissionStatus();
    const std::vector<ScoreRecord> scores = Scores();
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].attemptId, attempt);
    EXPECT_EQ(scores[0].levelId, RecordIdFromText("R_L1"));
    EXPECT_EQ(scores[0].levelScore, 1500);
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{"Launcher: A game's result was found that no launcher had "
                                                     "recorded. It has now been recorded for Ann."});
    ASSERT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level2.map");
    EXPECT_EQ(m_game.requests.back().carriedPoints, 1500);
    ASSERT_TRUE(SessionClaim::Read());
    EXPECT_EQ(SessionClaim::Read()->levelId, RecordIdFromText("R_L2"));
    // The old game's victory marker went with it: the new game is watched, not taken as won.
    EXPECT_FALSE(Exists("Data/Profiles/vict.tmp"));
    Tick();
    EXPECT_TRUE(m_road->InPlay());
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
}

// Whose result it is cannot be told: it is kept under a name no launcher reads, and the
// player is told where; nothing is recorded.
struct UnclaimedCase {
    const char* what;
    void (*spoil)(const std::filesystem::path& profiles);
    const char* why;
};

class UnclaimedResultTest : public UnwatchedResultTest,
                            public testing::WithParamInterface<std::tuple<UnclaimedCase, MetAt>> {};

TEST_P(UnclaimedResultTest, IsKeptAsideAndTold)
{
    const auto& [unclaimed, at] = GetParam();
    KillTheLauncherWhileTheLevelRuns(WonLater(1500));
    if (at == MetAt::Play) {
        EXPECT_FALSE(StartTheNextLauncher());
    }
    LetTheGameEnd();
    const std::vector<uint8_t> result = m_install.Read("Data/Profiles/score.tmp");
    unclaimed.spoil(m_install / "Data/Profiles");
    if (at == MetAt::Start)
        EXPECT_TRUE(StartTheNextLauncher());
    else
        PlayOnMissionStatus();
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
    EXPECT_EQ(m_install.Read("Data/Profiles/score.tmp.unrecorded-1"), result);
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{std::string("Launcher: A game's result was found that was not "
                                                                 "recorded: ") +
                                                     unclaimed.why +
                                                     ". It is kept as Data\\Profiles\\score.tmp.unrecorded-1."});
    // Play then starts what the page offers, the level the kept result moved nobody past.
    EXPECT_EQ(m_game.Starts(), at == MetAt::Play ? 3 : 2);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level1.map");
}

INSTANTIATE_TEST_SUITE_P(
    UnwatchedResult, UnclaimedResultTest,
    testing::Combine(testing::Values(
        UnclaimedCase{"StartedByHand", [](const std::filesystem::path& p) { std::filesystem::remove(p / "started.tmp"); },
                      "no launcher started its game, or its game gave a result before"},
        UnclaimedCase{"PlayerGone",
                      [](const std::filesystem::path&) {
                          SessionClaim claim = *SessionClaim::Read();
                          claim.playerId = RecordIdFromText("NOBODY00");
                          claim.Write();
                      },
                      "its player is no longer in the player file"}),
                     testing::Values(MetAt::Start, MetAt::Play)),
    [](const testing::TestParamInfo<std::tuple<UnclaimedCase, MetAt>>& info) {
        return std::string(std::get<0>(info.param).what) + (std::get<1>(info.param) == MetAt::Play ? "AtPlay" : "AtStart");
    });

// A level played on its own that ended without a score records nothing, and the box
// says so rather than that something was recorded.
TEST_F(UnwatchedResultTest, ALevelOnItsOwnWithoutAScoreIsToldAsNothingRecorded)
{
    GameRun lost = GameRun::Ending(SessionOutcome::Quit, SessionResult{0, 300000, 0, 0});
    lost.resultAt = 2;
    lost.markerAt = 2;
    lost.endAt = 3;
    m_game.script.push_back(lost);
    ChooseSingleLevel("Road", 1, "Level One");
    Play();
    ASSERT_TRUE(m_road->InPlay());
    m_road.reset();
    LetTheGameEnd();
    ASSERT_TRUE(Exists("Data/Profiles/score.tmp"));
    EXPECT_TRUE(StartTheNextLauncher());
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{"Launcher: A game's result was found that no launcher had "
                                                     "recorded. It holds no score: nothing was recorded for Ann."});
    EXPECT_TRUE(Scores().empty());
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
    EXPECT_FALSE(Exists("Data/Profiles/started.tmp"));
}

TEST_F(UnwatchedResultTest, AClaimWithoutAResultGoesWithoutAWord)
{
    GameRun quits;
    quits.marker = SessionOutcome::Quit;
    quits.markerAt = 3;
    quits.endAt = 4;
    KillTheLauncherWhileTheLevelRuns(quits);
    EXPECT_TRUE(Exists("Data/Profiles/started.tmp"));
    LetTheGameEnd();
    EXPECT_TRUE(StartTheNextLauncher());
    EXPECT_FALSE(Exists("Data/Profiles/started.tmp"));
    EXPECT_TRUE(m_host.boxes.empty());
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));
}

}  // namespace
}  // namespace play_road_test
