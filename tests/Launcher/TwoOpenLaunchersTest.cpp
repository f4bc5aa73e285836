// Two launchers open on one Data\Profiles, each with its own table read at its start:
// whatever one writes starts from what the files say then, not from that table, so what
// the other wrote since (a win, a new run, a player, a recording it left) is kept.
#include "TwoLaunchersFixture.h"

#include <atomic>
#include <thread>

// Its own namespace: the unity batch compiles it beside the other play-road tables.
namespace play_road_test::two_open_launchers {
namespace {

using namespace recording_journal;
using namespace two_launchers;

// Two launchers open on one folder, each with its own table read at its start: what one
// has written since, the other's writes start from, as the files say it then.
class TwoOpenLaunchersTest : public TwoLaunchersTest {
protected:
    // Ann's mission begun on the first launcher, the game quit on its story: she stands on
    // the mission's first record.
    void BeginAnnsMission()
    {
        m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
        ChooseNewGame();
        Play();
        TickUntilNextStartOrEnd();
        ASSERT_FALSE(m_road->InPlay());
    }
    // The first launcher plays Ann on from where she stands, through the story, and wins
    // the level after it with `score`; it quits the next one.
    void FirstWinsTheNextLevel(int32_t score)
    {
        m_game.script.push_back(GameRun::Story());
        m_game.script.push_back(GameRun::Won(score));
        m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
        PlayOnMissionStatus();
        while (m_road->InPlay())
            TickUntilNextStartOrEnd();
    }
    static int32_t AnnsScoreAfter(const std::vector<ScoreRecord>& scores)
    {
        int32_t sum = 0;
        for (const ScoreRecord& score : scores)
            sum += score.levelScore;
        return sum;
    }
};

// The second presses Play after the first has won a level: it plays the level the file
// holds and carries the mission score the file holds, so both wins count.
TEST_F(TwoOpenLaunchersTest, PlayCarriesTheMissionScoreTheFileHoldsNotTheTablesOld)
{
    BeginAnnsMission();
    SecondLauncher second(*this);
    ASSERT_TRUE(second.started);
    FirstWinsTheNextLevel(560);
    ASSERT_EQ(AnnOnDisk().missionScore, 560);
    ASSERT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));

    m_game.script.push_back(GameRun::Won(560));
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
    second.PlayOnMissionStatus();
    ASSERT_TRUE(second.road.InPlay());
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level2.map");
    EXPECT_EQ(m_game.requests.back().carriedPoints, 560);
    while (second.road.InPlay())
        second.TickUntilNextStartOrEnd(m_game);
    EXPECT_TRUE(second.host.boxes.empty());
    EXPECT_EQ(Scores().size(), 2u);
    EXPECT_EQ(AnnOnDisk().missionScore, 1120);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L3"));
    EXPECT_EQ(second.roster.Slot(0)->missionScore, 1120) << "the table did not follow the file";
}

// The first begins a new mission run for Ann; the second, whose table still holds the old
// run, plays on: its win is recorded for the new run, not refused as changed by another.
TEST_F(TwoOpenLaunchersTest, AWinAfterTheOtherBeganANewRunIsRecordedForTheNewRun)
{
    BeginAnnsMission();
    SecondLauncher second(*this);
    ASSERT_TRUE(second.started);
    BeginAnnsMission();  // asked whether to start a new mission: yes
    const RecordId newRun = AnnOnDisk().attemptId;
    ASSERT_NE(second.roster.Slot(0)->attemptId, newRun);

    m_game.script.push_back(GameRun::Story());
    m_game.script.push_back(GameRun::Won(700));
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
    second.PlayOnMissionStatus();
    while (second.road.InPlay())
        second.TickUntilNextStartOrEnd(m_game);
    EXPECT_TRUE(second.host.boxes.empty());
    EXPECT_FALSE(Exists(kAside)) << "the win was kept aside";
    const std::vector<ScoreRecord> scores = Scores();
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].attemptId, newRun);
    EXPECT_EQ(AnnOnDisk().attemptId, newRun);
    EXPECT_EQ(AnnOnDisk().missionScore, 700);
}

// A name is checked against the file, not the table read at the start: the second cannot
// make a second "Bob", and shows the first's Bob in its lists.
TEST_F(TwoOpenLaunchersTest, ANameTheOtherTookIsInUse)
{
    SecondLauncher second(*this);
    ASSERT_TRUE(second.started);
    PlayerCreation first;
    ASSERT_TRUE(m_road->HoldTheFolder([&](WriteGate& gate) { first = m_roster.Create(U"Bob", m_guids, gate); }));
    ASSERT_TRUE(first.Created());
    const std::optional<PlayerCreation> again = second.Create(U"Bob");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->problem, NameProblem::InUse);
    std::vector<PlayerRecord> players;
    PlayerStore().Load(players);
    EXPECT_EQ(players.size(), 2u);
    EXPECT_TRUE(second.roster.SlotOfName("Bob").has_value()) << "the table did not follow the file";
    EXPECT_GT(second.host.playersShown, 0) << "the window was not told of the new player";
}

// A recording the first left with its writes made (killed after it marked them) is
// finished by the second at Play; the second then plays on from what it wrote, and the
// next win adds to the score the journal left, not to the table's old one.
TEST_F(TwoOpenLaunchersTest, AJournalFinishedAtPlayKeepsWhatItWrote)
{
    SecondLauncher second(*this);
    ASSERT_TRUE(second.started);
    WinTheFirstLevel(Meeting::AtStart);
    m_steps = &m_faults;  // the next launcher is killed at its stop
    ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::WritesMarked));
    ASSERT_EQ(AnnOnDisk().missionScore, kWon.levelScore);

    m_game.script.push_back(GameRun::Won(2000));
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
    second.PlayOnMissionStatus();
    ASSERT_TRUE(second.road.InPlay());
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level2.map");
    EXPECT_EQ(second.host.boxes, std::vector<std::string>{kCompletedBox});
    while (second.road.InPlay())
        second.TickUntilNextStartOrEnd(m_game);
    EXPECT_EQ(Scores().size(), 2u);
    EXPECT_EQ(AnnOnDisk().missionScore, kWon.levelScore + 2000);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L3"));
    EXPECT_FALSE(Exists(kJournal));
}

// Two players created at the same moment, the first launcher (another process, its own
// runtime folder) paused inside its hold right after its write: the second, open all
// along, waits for the folder and writes after it, so both players are kept.
TEST_F(TwoLaunchersTest, TwoPlayersCreatedAtOnceAreBothKept)
{
    SecondLauncher second(*this, HangBound::OneWait());
    ASSERT_TRUE(second.started);
    Pipe held;
    Pipe goOn;
    const pid_t child = ::fork();
    if (child == 0) {
        held.CloseRead();
        goOn.CloseWrite();
        SecondLauncher first(*this);
        PlayerCreation cat;
        const bool had = first.road.HoldTheFolder([&](WriteGate& gate) {
            cat = first.roster.Create(U"Cat", first.guids, gate);
            const char byte = 'h';
            char back = 0;
            if (::write(held.Write(), &byte, 1) != 1 || ::read(goOn.Read(), &back, 1) < 0)
                ::_exit(2);
        });
        ::_exit(had && cat.Created() ? 0 : 1);  // no destructor: the folder goes as a kill lets it go
    }
    held.CloseWrite();
    goOn.CloseRead();
    char byte = 0;
    ASSERT_TRUE(Readable(held.Read(), "the first launcher to make its player") && ::read(held.Read(), &byte, 1) == 1);
    std::atomic<bool> asking{false};
    std::optional<PlayerCreation> dan;
    std::thread creating([&] {
        asking = true;
        dan = second.Create(U"Dan");
    });
    while (!asking)
        std::this_thread::yield();
    goOn.CloseWrite();  // the first goes on, and lets the folder go
    creating.join();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first did not create its player";
    ASSERT_TRUE(dan.has_value()) << "the second gave up waiting for the folder";
    EXPECT_TRUE(dan->Created());
    std::vector<PlayerRecord> players;
    PlayerStore().Load(players);
    std::vector<std::string> names;
    for (const PlayerRecord& player : players)
        names.push_back(player.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Cat", "Dan"}));
}

}  // namespace
}  // namespace play_road_test::two_open_launchers
