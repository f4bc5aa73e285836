// The Mission Status, single-level, help and credits pages and the left column, with
// players and scores laid into the installation folder as the game would leave them.
#include "BuildPaths.h"
#include "LauncherWindowFixture.h"

#include "Launcher/PlayerStore.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/window/HelpPage.h"
#include "Launcher/window/MissionStatusPage.h"
#include "Launcher/window/SingleLevelPage.h"

#include <QFontMetrics>

namespace window_test {
namespace {

PlayerRecord Player(const char* id, const char* name)
{
    PlayerRecord p;
    p.playerId = RecordIdFromText(id);
    p.name = name;
    return p;
}

// A player in the middle of the demo mission, about to play its level.
PlayerRecord Playing(const char* id, const char* name)
{
    PlayerRecord p = Player(id, name);
    p.attemptId = RecordIdFromText("RUN00001");
    p.currentLevelId = RecordIdFromText("SC_L01");
    p.missionPath = "Data\\Levels\\" + kDemoMission + ".ldb";
    return p;
}

ScoreRecord MissionWin(const char* player, const char* level)
{
    ScoreRecord s;
    s.recordId = RecordIdFromText("REC00001");
    s.playerId = RecordIdFromText(player);
    s.attemptId = RecordIdFromText("RUN00001");
    s.levelId = RecordIdFromText(level);
    s.levelScore = 2500;
    return s;
}

class PagesTest : public LauncherWindowTest {
protected:
    void AddPlayers(std::initializer_list<PlayerRecord> players) const
    {
        for (const PlayerRecord& p : players)
            ASSERT_EQ(PlayerStore().Append(p), StoreStatus::Ok);
    }
    bool Visible(const QWidget& w) const { return w.isVisible(); }
};

TEST_F(PagesTest, PageButtonsShowTheirPageAndHideItOnASecondPress)
{
    AddPlayers({Player("AAAAAAAA", "Ann")});
    Open();
    // Ann has no mission: the window opens on the New Game page; pressed again, its
    // button hides it.
    EXPECT_EQ(Window().ShownPage(), LauncherPage::NewGame);
    EXPECT_TRUE(Window().PageBackground().isVisible());
    ClickColumn(LauncherPage::NewGame);
    EXPECT_EQ(Window().ShownPage(), std::nullopt);
    EXPECT_FALSE(Window().PageBackground().isVisible());
    // The column: x 1, 131 wide, each button in its slot.
    EXPECT_EQ(Window().ColumnButton(LauncherPage::NewGame).geometry(), QRect(1, 0, 131, 42));
    EXPECT_EQ(Window().ColumnButton(LauncherPage::Exit).geometry(), QRect(1, 345, 131, 39));
    EXPECT_EQ(Window().size(), QSize(500, 385));

    for (LauncherPage page : {LauncherPage::NewGame, LauncherPage::MissionStatus, LauncherPage::SingleLevel,
                              LauncherPage::Scores, LauncherPage::Options, LauncherPage::Help, LauncherPage::Credits}) {
        SCOPED_TRACE(static_cast<int>(page));
        m_boxes.Clear();
        ClickColumn(page);
        if (page == LauncherPage::MissionStatus) {
            // Ann has no mission yet: she is sent to the New Game page.
            EXPECT_EQ(Window().ShownPage(), LauncherPage::NewGame);
            ASSERT_EQ(m_boxes.Shown().size(), 1u);
            EXPECT_EQ(m_boxes.Shown()[0].text, "Please start a Mission in the New Game section");
            ClickColumn(LauncherPage::NewGame);
            continue;
        }
        EXPECT_EQ(Window().ShownPage(), page);
        EXPECT_TRUE(Window().PageBackground().isVisible());
        ClickColumn(page);
        EXPECT_EQ(Window().ShownPage(), std::nullopt);
        EXPECT_FALSE(Window().PageBackground().isVisible());
        EXPECT_FALSE(Window().PlayButton().isVisible());
    }
}

TEST_F(PagesTest, ChoosingAMissionAndALevelFillsTheSingleLevelPage)
{
    AddPlayers({Playing("AAAAAAAA", "Ann"), Playing("BBBBBBBB", "Ben")});
    ASSERT_EQ(ScoreStore().Append(MissionWin("AAAAAAAA", "SC_L01")), StoreStatus::Ok);
    Open();
    ClickColumn(LauncherPage::SingleLevel);
    SingleLevelPage& page = Window().SingleLevel();
    EXPECT_EQ(page.MissionList().geometry(), QRect(280, 85, 175, 20));
    EXPECT_FALSE(page.LevelList().isEnabled());

    Choose(page.MissionList(), QString::fromStdString(kDemoMission));
    // The story and the mission-complete screen are not levels.
    EXPECT_EQ(Entries(page.LevelList()),
              (std::vector<std::string>{"<Select Level>", " 1 - Into the Marsh", " 2 - The Marsh Road",
                                        " 3 - The Sunken Steps", " 4 - The Bat Machine",
                                        " 5 - The Obstacle Gallery", " 6 - The Jump Cavern",
                                        " 7 - The Games Cavern"}));
    EXPECT_FALSE(Window().PlayButton().isVisible());

    Choose(page.LevelList(), " 1 - Into the Marsh");
    EXPECT_EQ(page.SelectedLevelText(), " 1 - Into the Marsh");
    EXPECT_TRUE(page.Description().Caption().startsWith("A short path from the start to the level end."));
    EXPECT_TRUE(page.Description().isVisible());
    EXPECT_EQ(page.TimeLabel().Caption(), "05:00");
    EXPECT_TRUE(page.TimeLabel().isVisible());
    const char* awards[] = {"1000", "2000", "3000", "4000"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(page.AwardScore(i).Caption(), awards[i]);
        EXPECT_TRUE(page.AwardScore(i).isVisible());
    }
    // Ann won it in her mission: she may play it on its own.
    EXPECT_EQ(page.PlayerList().currentText(), "Ann");
    EXPECT_TRUE(page.Unlocked());
    EXPECT_TRUE(Window().PlayButton().isVisible());
    KeepScreenshot("launcher_single_level");

    // Ben has not: no Play for him.
    Choose(page.PlayerList(), "Ben");
    EXPECT_FALSE(page.Unlocked());
    EXPECT_FALSE(Window().PlayButton().isVisible());
    EXPECT_EQ(Window().NewGame().PlayerList().currentText(), "Ben");  // one player in every list

    // Back to "<Select Level>": the level's values go.
    Choose(page.LevelList(), "<Select Level>");
    EXPECT_TRUE(page.SelectedLevelText().isEmpty());
    EXPECT_FALSE(page.TimeLabel().isVisible());
    EXPECT_FALSE(page.AwardScore(0).isVisible());
    EXPECT_TRUE(page.Description().Caption().isEmpty());
}

TEST_F(PagesTest, MissionStatusShowsTheNextLevelOfThePlayersMission)
{
    PlayerRecord done = Playing("BBBBBBBB", "Ben");
    done.currentLevelId = kMissionCompleteLevelId;
    AddPlayers({Playing("AAAAAAAA", "Ann"), done});
    Open();  // Ann, listed first, is in a mission: the window opens on her Mission Status
    MissionStatusPage& page = Window().MissionStatus();
    EXPECT_EQ(Window().ShownPage(), LauncherPage::MissionStatus);
    EXPECT_EQ(page.PlayerList().currentText(), "Ann");
    EXPECT_EQ(page.MissionName().Caption().toStdString(), kDemoMission);
    EXPECT_EQ(page.LevelTitle().Caption(), "Into the Marsh");
    EXPECT_TRUE(page.Description().Caption().startsWith("A short path"));
    EXPECT_EQ(page.Description().geometry(), QRect(212, 146, 285, 100));  // clear of the Play button
    EXPECT_TRUE(Window().PlayButton().isVisible());
    KeepScreenshot("launcher_mission_status");

    // Ben has finished his: the notice, then the New Game page.
    Choose(page.PlayerList(), "Ben");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "You have already completed this Mission.");
    EXPECT_EQ(Window().ShownPage(), LauncherPage::NewGame);
    EXPECT_EQ(Window().NewGame().PlayerList().currentText(), "Ben");
}

TEST_F(PagesTest, MissionStatusOfACompletedMissionSaysSo)
{
    PlayerRecord done = Playing("AAAAAAAA", "Ann");
    done.currentLevelId = kMissionCompleteLevelId;
    AddPlayers({done});
    Open();
    ClickColumn(LauncherPage::MissionStatus);
    EXPECT_EQ(Window().MissionStatus().LevelTitle().Caption(), "Mission Complete");
    EXPECT_EQ(Window().MissionStatus().Description().Caption(),
              "Click on the New Game button to replay this mission or to play another mission.");
    EXPECT_FALSE(Window().PlayButton().isVisible());
}

TEST_F(PagesTest, HelpAndCreditsLinksOpenTheirTargets)
{
    AddPlayers({Player("AAAAAAAA", "Ann")});
    RecordingOpener opener;
    Open();
    ClickColumn(LauncherPage::Help);
    LinkLabel* start = Window().Help().Label(1112);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->geometry().topLeft(), QPoint(240, 67));
    EXPECT_GE(start->geometry().width(), 85);  // wider where the font needs it, never cut
    EXPECT_GE(start->geometry().width(), QFontMetrics(start->font()).horizontalAdvance("Getting Started"));
    Click(*start);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], "Help\\Start.html");
    // Every help file the page links to is in the installation.
    for (const HelpPage::Entry& entry : HelpPage::Entries())
        if (entry.link && entry.target.find("Help\\") != std::string::npos) {
            const std::string file = entry.target.substr(entry.target.find("Help\\") + 5);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(GLOWMARSH_INSTALL_DIR) / "Help" / file))
                << file;
        }
    KeepScreenshot("launcher_help");

    ClickColumn(LauncherPage::Credits);
    EXPECT_FALSE(Window().PlayButton().isVisible());  // no Credits.map in this folder
    KeepScreenshot("launcher_credits");
    m_install.Write("Data/Levels/Credits.map", std::string("level"));
    ClickColumn(LauncherPage::Credits);
    ClickColumn(LauncherPage::Credits);
    EXPECT_TRUE(Window().PlayButton().isVisible());

    ClickColumn(LauncherPage::WebSite);
    ClickColumn(LauncherPage::Shop);
    ASSERT_EQ(opener.opened.size(), 3u);
    EXPECT_TRUE(opener.opened[1].ends_with("quillon/index.php"));
    EXPECT_TRUE(opener.opened[2].starts_with("https://"));
    EXPECT_EQ(Window().ShownPage(), LauncherPage::Credits);  // neither changes the page
}

TEST_F(PagesTest, EnterAndEscapeKeepTheWindowAndExitEndsIt)
{
    AddPlayers({Player("AAAAAAAA", "Ann")});
    Open();
    QTest::keyClick(&Window(), Qt::Key_Escape);
    QTest::keyClick(&Window(), Qt::Key_Return);
    EXPECT_TRUE(Window().isVisible());
    ClickColumn(LauncherPage::Exit);
    EXPECT_FALSE(Window().isVisible());
}

}  // namespace
}  // namespace window_test
