// A launcher closed (or killed) while its game runs: what it started is kept beside the
// hand-over files, so the next launcher records a result that no launcher watched for
// the right player and record, or keeps it aside with a word; it never deletes one unread.
#include "Launcher/RecordId.h"
#include "Launcher/SessionClaim.h"
#include "PlayRoadFixture.h"

namespace play_road_test {
namespace {

class UnwatchedResultTest : public PlayRoadTest {
protected:
    // The launcher goes while the level's game runs; the game then wins and ends.
    void CloseTheLauncherAndWin(int32_t score)
    {
        GameRun running;
        running.endAt = 1000;
        PlayThroughTheStory(running);
        m_road.reset();
        const SessionResult won{score, 300000, 120000, 3};
        ASSERT_TRUE(won.Write());
        ASSERT_TRUE(WriteMarkerFile(static_cast<int8_t>(SessionOutcome::Victory)));
    }
    // The next launcher's start: its table read afresh, then the look at what was left.
    void StartTheNextLauncher()
    {
        m_roster.Load();
        m_host.boxes.clear();
        m_road = std::make_unique<SessionController>(m_roster, m_host, m_game, m_guids, m_calendar);
        m_road->RecoverUnwatchedResult();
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
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{"Launcher: The game played while the launcher was closed has "
                                                     "ended. Its result has been recorded for Ann."});
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
    EXPECT_FALSE(Exists("Data/Profiles/started.tmp"));
    EXPECT_EQ(m_game.Starts(), 2);  // nothing is started by it
    EXPECT_FALSE(m_road->InPlay());

    // Looked at again (a second start): nothing more is recorded.
    StartTheNextLauncher();
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_TRUE(m_host.boxes.empty());
}

// Whose result it is cannot be told: it is kept under a name no launcher reads, and the
// player is told where; nothing is recorded.
struct UnclaimedCase {
    const char* what;
    void (*spoil)(const std::filesystem::path& profiles);
    const char* why;
};

class UnclaimedResultTest : public UnwatchedResultTest, public testing::WithParamInterface<UnclaimedCase> {};

TEST_P(UnclaimedResultTest, IsKeptAsideAndTold)
{
    CloseTheLauncherAndWin(1500);
    const std::vector<uint8_t> result = m_install.Read("Data/Profiles/score.tmp");
    GetParam().spoil(m_install / "Data/Profiles");
    StartTheNextLauncher();
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
    EXPECT_EQ(m_install.Read("Data/Profiles/score.tmp.unrecorded-1"), result);
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{std::string("Launcher: A game's result was found that was not "
                                                                 "recorded: ") +
                                                     GetParam().why +
                                                     ". It is kept as Data\\Profiles\\score.tmp.unrecorded-1."});
}

INSTANTIATE_TEST_SUITE_P(
    UnwatchedResult, UnclaimedResultTest,
    testing::Values(
        UnclaimedCase{"NoClaim", [](const std::filesystem::path& p) { std::filesystem::remove(p / "started.tmp"); },
                      "no launcher started its game"},
        UnclaimedCase{"PlayerGone",
                      [](const std::filesystem::path&) {
                          SessionClaim claim = *SessionClaim::Read();
                          claim.playerId = RecordIdFromText("NOBODY00");
                          claim.Write();
                      },
                      "its player is no longer in the player file"}),
    [](const testing::TestParamInfo<UnclaimedCase>& info) { return std::string(info.param.what); });

TEST_F(UnwatchedResultTest, AClaimWithoutAResultGoesWithoutAWord)
{
    GameRun running;
    running.endAt = 1000;
    PlayThroughTheStory(running);
    EXPECT_TRUE(Exists("Data/Profiles/started.tmp"));
    m_road.reset();
    StartTheNextLauncher();
    EXPECT_FALSE(Exists("Data/Profiles/started.tmp"));
    EXPECT_TRUE(m_host.boxes.empty());
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));
}

}  // namespace
}  // namespace play_road_test
