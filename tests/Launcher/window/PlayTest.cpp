// The Play button and the watch timer of the real window, with a stand-in game program
// (a shell script named Glowmarsh in the installation folder): a new player plays the
// demo mission through; a game that cannot be started is told in a box; leftovers of
// an earlier run are gone when the launcher starts.
#include "LauncherWindowFixture.h"

#include "Launcher/ScoreStore.h"
#include "Launcher/SessionController.h"
#include "Launcher/window/NewGamePage.h"
#include "support/HangBound.h"

#include <QLineEdit>

#include <chrono>
#include <cstdlib>

namespace window_test {
namespace {

namespace fs = std::filesystem;

// Plays what the request names: the story and the medal screen end with zeros, the
// level is won with 1500 points, 180 s of 300 left and 2 Wumpets; every run ends in
// victory. Each request is kept as requests/<n>.tmp.
constexpr const char* kStandInGame = R"(#!/bin/sh
n=$(ls requests | wc -l)
cp Data/Profiles/temp.tmp "requests/$n.tmp" && rm Data/Profiles/temp.tmp
if grep -qa 'Level0[0-9]*.map' "requests/$n.tmp"; then
    printf '\334\005\000\000\340\223\004\000\040\277\002\000\002\000\000\000' > Data/Profiles/score.tmp
else
    printf '\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000' > Data/Profiles/score.tmp
fi
: > Data/Profiles/vict.tmp
)";

class PlayTest : public LauncherWindowTest {
protected:
    PlayTest()
    {
        fs::create_directories(m_install / "requests");
        // The stand-in games here take no lock, and the game's lock file is new in every
        // test: a launcher waiting for a game to lock it would wait for nothing.
        m_lockWaits.gameRelock = std::chrono::milliseconds(0);
    }
    ~PlayTest() override
    {
        m_window.reset();  // before its lock folder goes
    }

    void InstallGame(const std::string& script, fs::perms perms = fs::perms::owner_all)
    {
        m_install.Write("Glowmarsh", script);
        fs::permissions(m_install / "Glowmarsh", perms);
    }
    // A new player chooses the demo mission on the New Game page and presses Play.
    void NewPlayerPlaysTheDemoMission()
    {
        Open();
        Type(Window().NewGame().NameEdit(), "Ann");
        Click(Window().NewGame().CreateButton());
        Choose(Window().NewGame().MissionList(), QString::fromStdString(kDemoMission));
        m_boxes.Clear();
        Click(Window().PlayButton());
    }
    std::vector<ScoreRecord> Scores() const
    {
        std::vector<ScoreRecord> scores;
        ScoreStore().Load(scores);
        return scores;
    }

    OwnLockFolder m_lockFolder{m_install / "run"};
};

TEST_F(PlayTest, ANewPlayerPlaysTheDemoMissionThroughWithAStandInGame)
{
    InstallGame(kStandInGame);
    NewPlayerPlaysTheDemoMission();
    EXPECT_TRUE(Window().isMinimized());
    EXPECT_EQ(Window().ShownPage(), LauncherPage::MissionStatus);
    EXPECT_TRUE(Window().Session().InPlay());

    // Story, tutorial choice (declined), the demo levels, medal screen and credits, each
    // started by the watch when the last one has gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().Session().InPlay(); }, HangBound::OneWaitMs()));
    EXPECT_EQ(m_boxes.Shown().size(), 0u);
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(Window().ShownPage(), LauncherPage::NewGame);
    std::vector<std::string> played;
    for (int n = 0; fs::exists(m_install / ("requests/" + std::to_string(n) + ".tmp")); ++n) {
        const std::vector<uint8_t> request = m_install.Read("requests/" + std::to_string(n) + ".tmp");
        ASSERT_EQ(request.size(), 84u);
        played.emplace_back(reinterpret_cast<const char*>(request.data()));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Story.bml", "Tutorial.bml", "Level01.map", "Level02.map",
                                                "Level03.map", "Level04.map", "Level05.map", "Level06.map",
                                                "Level07.map", "MissComp.map", "Credits.map"}));

    // One record for each level won, in the mission's order.
    const std::vector<ScoreRecord> scores = Scores();
    ASSERT_EQ(scores.size(), 7u);
    EXPECT_EQ(scores[1].levelId, RecordIdFromText("SC_L02"));
    EXPECT_EQ(scores[2].levelId, RecordIdFromText("SC_L03"));
    EXPECT_EQ(scores[3].levelId, RecordIdFromText("SC_L04"));
    EXPECT_EQ(scores[4].levelId, RecordIdFromText("SC_L05"));
    EXPECT_EQ(scores[5].levelId, RecordIdFromText("SC_L06"));
    EXPECT_EQ(scores[6].levelId, RecordIdFromText("SC_L07"));
    EXPECT_EQ(scores[0].levelId, RecordIdFromText("SC_L01"));
    EXPECT_EQ(scores[0].levelScore, 1500);
    EXPECT_EQ(scores[0].timeLimitMs, 300000);
    EXPECT_EQ(scores[0].timeLeftMs, 180000);
    EXPECT_EQ(scores[0].wumpetsSaved, 2);
    EXPECT_EQ(scores[0].bronzeAward, 1);
    EXPECT_EQ(scores[0].silverAward, 0);
    const PlayerRecord& ann = *Window().Roster().Slot(0);
    EXPECT_EQ(scores[0].attemptId, ann.attemptId);
    EXPECT_EQ(ann.currentLevelId, kMissionCompleteLevelId);
    EXPECT_EQ(ann.missionScore, 7 * 1500);
    for (const char* file : {"temp.tmp", "score.tmp", "vict.tmp"})
        EXPECT_FALSE(fs::exists(m_install / "Data/Profiles" / file)) << file;
}

TEST_F(PlayTest, AGameThatCannotBeStartedIsToldInABoxAndNothingIsRecorded)
{
    struct Case {
        const char* what;
        bool installed;
        const char* reason;
    };
    const Case cases[] = {{"missing", false, "No such file or directory"},
                          {"not executable", true, "Permission denied"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(m_install / "Data/Profiles/U.dbf");
        if (c.installed)
            InstallGame(kStandInGame, fs::perms::owner_read | fs::perms::owner_write);
        NewPlayerPlaysTheDemoMission();
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].caption, "Error!");
        EXPECT_EQ(m_boxes.Shown()[0].text,
                  std::string("The game could not be started:\n./Glowmarsh: ") + c.reason);
        EXPECT_FALSE(Window().isMinimized());
        EXPECT_FALSE(Window().Session().InPlay());
        EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/temp.tmp"));
        EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/UL.dbf"));
        // Ann's record is as she was created: no run started.
        const std::vector<uint8_t> players = PlayersOnDisk();
        ASSERT_EQ(players.size(), PlayerRecord::kSize);
        for (size_t i = 40; i < PlayerRecord::kSize; ++i)
            EXPECT_EQ(players[i], 0) << i;
        m_window.reset();
    }
}

// Leftovers of a run cut short go when the launcher starts; a result among them that
// no launcher claims is not deleted unread but kept aside, and the player is told.
TEST_F(PlayTest, LeftoversOfAnEarlierRunAreGoneWhenTheLauncherStarts)
{
    const char* leftovers[] = {"temp.tmp", "score.tmp", "vict.tmp", "lose.tmp", "quit.tmp", "tut.tmp"};
    for (const char* file : leftovers)
        m_install.Write(std::string("Data/Profiles/") + file, std::string(16, '\x22'));
    Open();
    QApplication::processEvents();
    for (const char* file : leftovers)
        EXPECT_FALSE(fs::exists(m_install / "Data/Profiles" / file)) << file;
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/UL.dbf"));
    EXPECT_EQ(m_install.Read("Data/Profiles/score.tmp.unrecorded-1"), std::vector<uint8_t>(16, 0x22));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "A game's result was found that was not recorded: no launcher started its "
                                       "game, or its game gave a result before. It is kept as "
                                       "Data\\Profiles\\score.tmp.unrecorded-1.");
}

// A result the launcher cannot read (a folder in its place) is named as unreadable at the
// start, never taken for one cut short nor copied as nothing: it stays where it is, and
// Play starts no game over it.
TEST_F(PlayTest, AnUnreadableResultStaysAndNoGameStartsOverIt)
{
    InstallGame(kStandInGame);
    fs::create_directory(m_install / "Data/Profiles/score.tmp");
    const std::string told = "A game's result was found that was not recorded: it cannot be read. No copy of it "
                             "could be kept: it stays as Data\\Profiles\\score.tmp, and the launcher tries again "
                             "before the next game starts.";
    Open();
    QApplication::processEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, told);

    NewPlayerPlaysTheDemoMission();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, told);
    EXPECT_FALSE(Window().Session().InPlay());
    EXPECT_TRUE(fs::is_empty(m_install / "requests"));
    EXPECT_TRUE(fs::is_directory(m_install / "Data/Profiles/score.tmp"));
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/score.tmp.unrecorded-1"));
}

// While its game runs the launcher does not close: the result would be left unwatched.
// Once the game has ended it closes.
TEST_F(PlayTest, TheLauncherStaysOpenWhileItsGameRuns)
{
    InstallGame("#!/bin/sh\nrm Data/Profiles/temp.tmp\nsleep 2\n");
    NewPlayerPlaysTheDemoMission();
    ASSERT_TRUE(Window().Session().InPlay());
    EXPECT_FALSE(Window().close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_boxes.Shown().empty(); }, HangBound::OneWaitMs()));
    EXPECT_EQ(m_boxes.Shown()[0].text, "The game is still running. The launcher stays open to record its result: "
                                       "close it once the game has ended.");
    EXPECT_TRUE(Window().Session().InPlay());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().Session().InPlay(); }, HangBound::OneWaitMs()));
    EXPECT_TRUE(Window().close());
}

}  // namespace
}  // namespace window_test
