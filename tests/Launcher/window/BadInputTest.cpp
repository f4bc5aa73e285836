// Broken player and mission files and a missing levels folder: the launcher says what
// is wrong in a box and never writes over a player it could read.
#include "LauncherWindowFixture.h"

#include "Handover/SessionResult.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/window/NewGamePage.h"
#include "Launcher/window/ScoresPage.h"
#include "Launcher/window/SingleLevelPage.h"
#include "support/NoiseBytes.h"

#include <QLineEdit>

#include <chrono>

namespace window_test {
namespace {

class BadInputTest : public LauncherWindowTest {
protected:
    // `player` on disk with one score of 1200, then `stray` bytes of a record broken off
    // at the log's end; the log as it now stands.
    std::vector<uint8_t> PlayerWithAScoreLogCutShort(const PlayerRecord& player, size_t stray)
    {
        EXPECT_EQ(PlayerStore().Append(player), StoreStatus::Ok);
        ScoreRecord won;
        won.recordId = RecordIdFromText("REC00001");
        won.playerId = player.playerId;
        won.levelScore = 1200;
        EXPECT_EQ(ScoreStore().Append(won), StoreStatus::Ok);
        std::vector<uint8_t> cut = m_install.Read("Data/Profiles/UL.dbf");
        cut.insert(cut.end(), stray, 0x5A);
        m_install.Write("Data/Profiles/UL.dbf", cut);
        return cut;
    }
};

TEST_F(BadInputTest, APlayerFileCutShortKeepsItsWholePlayersAndSaysSo)
{
    PlayerRecord ann;
    ann.playerId = RecordIdFromText("AAAAAAAA");
    ann.name = "Ann";
    ASSERT_EQ(PlayerStore().Append(ann), StoreStatus::Ok);
    std::vector<uint8_t> cut = PlayersOnDisk();
    cut.insert(cut.end(), 100, 0x5A);  // a record broken off by a write cut short
    m_install.Write("Data/Profiles/U.dbf", cut);

    Open();
    QApplication::processEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Error!");
    EXPECT_NE(m_boxes.Shown()[0].text.find("incomplete record"), std::string::npos);
    EXPECT_NE(m_boxes.Shown()[0].text.find("kept as Data\\Profiles\\U.dbf.damaged-1"), std::string::npos);
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf.damaged-1"), cut);
    EXPECT_EQ(Entries(Window().NewGame().PlayerList()), std::vector<std::string>{"Ann"});

    // A new player goes after Ann; Ann's record is untouched. Ann has no mission: the
    // window opened on the New Game page.
    ASSERT_EQ(Window().ShownPage(), LauncherPage::NewGame);
    Type(Window().NewGame().NameEdit(), "Ben");
    Click(Window().NewGame().CreateButton());
    const std::vector<uint8_t> after = PlayersOnDisk();
    ASSERT_EQ(after.size(), 2 * PlayerRecord::kSize);
    EXPECT_TRUE(std::equal(cut.begin(), cut.begin() + PlayerRecord::kSize, after.begin()));
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf.damaged-1"), cut);  // the broken player, kept
}

TEST_F(BadInputTest, AScoreLogCutShortIsToldAndCopiedAtStart)
{
    PlayerRecord ann;
    ann.playerId = RecordIdFromText("AAAAAAAA");
    ann.name = "Ann";
    const std::vector<uint8_t> cut = PlayerWithAScoreLogCutShort(ann, 20);

    Open();
    QApplication::processEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Data\\Profiles\\UL.dbf: the file ends in an incomplete record\n"
                                       "The file as it is now is kept as Data\\Profiles\\UL.dbf.damaged-1.");
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf.damaged-1"), cut);
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf"), cut);  // nothing written yet
}

// A result a game left while no launcher watched is recorded at start, before the window
// shows, and its score is written over the log's broken end: the box names the copy of
// the log as it was read, the one that holds the broken end.
TEST_F(BadInputTest, AScoreLogCutShortIsCopiedAsReadThoughAResultLeftIsRecordedOverIt)
{
    m_lockWaits.gameRelock = std::chrono::milliseconds(0);  // the result's game is long gone
    const std::string missionPath = "Data\\Levels\\" + kDemoMission + ".ldb";
    MissionDatabase mission;
    ASSERT_EQ(MissionDatabase::Load(missionPath, mission), StoreStatus::Ok);
    ASSERT_GE(mission.Records().size(), 2u);
    PlayerRecord ann;
    ann.playerId = RecordIdFromText("AAAAAAAA");
    ann.name = "Ann";
    ann.attemptId = RecordIdFromText("RUN00001");
    ann.currentLevelId = mission.Records()[1].levelId;
    ann.missionPath = missionPath;
    // 46 bytes of a record, as a disk that filled left them
    const std::vector<uint8_t> cut = PlayerWithAScoreLogCutShort(ann, 46);
    const SessionClaim claim{ann.playerId, ann.attemptId, ann.currentLevelId, PlayMode::Mission, missionPath};
    ASSERT_TRUE(claim.Write());
    ASSERT_TRUE((SessionResult{1500, 300000, 120000, 3}.Write()));

    Open();
    QApplication::processEvents();
    std::vector<std::string> damage;
    for (const auto& box : m_boxes.Shown())
        if (box.caption == "Error!")
            damage.push_back(box.text);
    EXPECT_EQ(damage, std::vector<std::string>{"Data\\Profiles\\UL.dbf: the file ends in an incomplete record\n"
                                               "The file as it is now is kept as Data\\Profiles\\UL.dbf.damaged-1."});
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf.damaged-1"), cut);
    EXPECT_FALSE(std::filesystem::exists(m_install / "Data/Profiles/UL.dbf.damaged-2"));
    std::vector<ScoreRecord> scores;
    EXPECT_EQ(ScoreStore().Load(scores), StoreStatus::Ok);  // the result's score, where a whole record starts
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[1].levelScore, 1500);
}

// Noise that happens to fill ten whole score records: told record by record at start,
// and the log as it is kept aside before anything is written over it.
TEST_F(BadInputTest, AScoreLogOfNoiseIsToldAndCopiedAtStart)
{
    const std::vector<uint8_t> noise = NoiseBytes(10 * ScoreRecord::kSize);
    m_install.Write("Data/Profiles/UL.dbf", noise);

    Open();
    QApplication::processEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    const std::string& text = m_boxes.Shown()[0].text;
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Error!");
    EXPECT_EQ(text.rfind("Data\\Profiles\\UL.dbf: score 1 cannot be right: ", 0), 0u) << text;
    EXPECT_NE(text.find("\n... and 5 more\nThe file as it is now is kept as Data\\Profiles\\UL.dbf.damaged-1."),
              std::string::npos) << text;
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf.damaged-1"), noise);
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf"), noise);  // nothing written yet
}

TEST_F(BadInputTest, GarbageForAPlayerFileNeverCrashesTheLists)
{
    std::vector<uint8_t> garbage(3 * PlayerRecord::kSize);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>((i * 151 + 7) & 0xFF);  // no terminators where names should end
    m_install.Write("Data/Profiles/U.dbf", garbage);
    Open();
    QApplication::processEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);  // told, not loaded as players without a word
    EXPECT_EQ(m_boxes.Shown()[0].text, "Data\\Profiles\\U.dbf: player 1 cannot be right: a text runs past its field\n"
                                       "Data\\Profiles\\U.dbf: player 2 cannot be right: a text runs past its field\n"
                                       "Data\\Profiles\\U.dbf: player 3 cannot be right: a text runs past its field");
    EXPECT_EQ(Window().NewGame().PlayerList().count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(Window().NewGame().PlayerList().itemText(i).size(), 32);  // the field, when it holds no terminator
    ClickColumn(LauncherPage::MissionStatus);  // whatever the records say, the page shows
    ClickColumn(LauncherPage::SingleLevel);
    EXPECT_EQ(PlayersOnDisk(), garbage);
}

TEST_F(BadInputTest, MissionFilesCutShortOrMissingAreToldAndTheListsStaySound)
{
    std::vector<uint8_t> demo = m_install.Read("Data/Levels/" + kDemoMission + ".ldb");
    ASSERT_EQ(demo.size() % LevelDbRecord::kSize, 0u);
    ASSERT_GE(demo.size(), 4 * LevelDbRecord::kSize);
    demo.resize(3 * LevelDbRecord::kSize + 50);  // the story, the tutorial choice, the first level and a piece
    m_install.Write("Data/Levels/Torn.ldb", demo);
    m_install.Write("Data/Levels/Void.ldb", std::string(100, '\x7f'));
    m_install.Write("Data/Levels/Torn.ldbt", demo);  // a tutorial twin: never listed
    PlayerRecord ann;
    ann.playerId = RecordIdFromText("AAAAAAAA");
    ann.name = "Ann";
    ASSERT_EQ(PlayerStore().Append(ann), StoreStatus::Ok);
    Open();
    ClickColumn(LauncherPage::SingleLevel);
    SingleLevelPage& page = Window().SingleLevel();
    EXPECT_EQ(Entries(page.MissionList()),
              (std::vector<std::string>{"<Select Mission>", kDemoMission, "Torn", "Void"}));
    Choose(page.MissionList(), QString::fromStdString(kDemoMission));
    ASSERT_TRUE(m_boxes.Shown().empty());
    const std::vector<std::string> demoLevels = Entries(page.LevelList());
    ASSERT_GT(demoLevels.size(), 1u);

    // A damaged database is named with what is wrong and never listed; the list goes
    // back to its first entry.
    Choose(page.MissionList(), "Torn");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Error!");
    EXPECT_EQ(m_boxes.Shown()[0].text, "The mission database is damaged and cannot be played:\n"
                                       "Data\\Levels\\Torn.ldb: the file ends in an incomplete record");
    EXPECT_EQ(page.MissionList().currentIndex(), 0);
    EXPECT_EQ(Entries(page.LevelList()), demoLevels);

    m_boxes.Clear();
    QTest::keyClick(&page.MissionList(), Qt::Key_End);  // straight to the last, passing no other
    QApplication::processEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NE(m_boxes.Shown()[0].text.find("Void.ldb: the file ends in an incomplete record"), std::string::npos);
    EXPECT_EQ(page.MissionList().currentIndex(), 0);

    // A database gone since start-up: the box, and the list back at its first entry.
    std::filesystem::remove(m_install / ("Data/Levels/" + kDemoMission + ".ldb"));
    m_boxes.Clear();
    Choose(page.MissionList(), QString::fromStdString(kDemoMission));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Could not open Level Database File");
    EXPECT_EQ(page.MissionList().currentIndex(), 0);
}

// Where a damaged mission would be played, it is named with what is wrong, and Play is
// not offered: on the Mission Status page of a player in it, and when it is chosen on
// the New Game page; the Scores page names it when it is chosen there. Nothing is
// written to the player's record.
TEST_F(BadInputTest, ADamagedMissionIsNamedWhereItWouldBePlayed)
{
    std::vector<uint8_t> demo = m_install.Read("Data/Levels/" + kDemoMission + ".ldb");
    demo.resize(demo.size() - 200);  // cut inside its last record
    m_install.Write("Data/Levels/" + kDemoMission + ".ldb", demo);
    m_install.Write("Data/Levels/Noise.ldb", NoiseBytes(3 * LevelDbRecord::kSize));
    PlayerRecord ann;
    ann.playerId = RecordIdFromText("AAAAAAAA");
    ann.name = "Ann";
    ann.attemptId = RecordIdFromText("RUN00001");
    ann.currentLevelId = RecordIdFromText("SC_L01");
    ann.missionPath = "Data\\Levels\\" + kDemoMission + ".ldb";
    ASSERT_EQ(PlayerStore().Append(ann), StoreStatus::Ok);
    const std::vector<uint8_t> players = PlayersOnDisk();

    Open();
    QApplication::processEvents();
    ASSERT_EQ(Window().ShownPage(), LauncherPage::MissionStatus);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Error!");
    EXPECT_EQ(m_boxes.Shown()[0].text, "The mission database is damaged and cannot be played:\n"
                                       "Data\\Levels\\" + kDemoMission + ".ldb: the file ends in an incomplete record");
    EXPECT_FALSE(Window().PlayButton().isVisible());

    m_boxes.Clear();
    ClickColumn(LauncherPage::NewGame);
    Choose(Window().NewGame().MissionList(), "Noise");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    const std::string& text = m_boxes.Shown()[0].text;
    EXPECT_EQ(text.rfind("The mission database is damaged and cannot be played:\n"
                         "Data\\Levels\\Noise.ldb: record 1 cannot be right: ", 0), 0u) << text;
    EXPECT_EQ(Window().NewGame().MissionList().currentIndex(), 0);
    EXPECT_FALSE(Window().PlayButton().isVisible());

    // The Scores page names it too, rather than listing no levels without a word.
    m_boxes.Clear();
    ClickColumn(LauncherPage::Scores);
    Choose(Window().Scores().ReportList(), "Top 10 Scores Per Level");
    Choose(Window().Scores().MissionList(), "Noise");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text.rfind("The mission database is damaged and cannot be played:\n"
                                            "Data\\Levels\\Noise.ldb: record 1 cannot be right: ", 0), 0u)
        << m_boxes.Shown()[0].text;
    EXPECT_EQ(Window().Scores().MissionList().currentIndex(), 0);
    EXPECT_EQ(PlayersOnDisk(), players);
}

TEST_F(BadInputTest, APlayerFileThatCannotBeReadIsToldAndNeverReplaced)
{
    // Something in the player file's place that no program can read as records.
    std::filesystem::create_directories(m_install / "Data/Profiles/U.dbf/kept");
    Open();
    QApplication::processEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NE(m_boxes.Shown()[0].text.find("cannot be opened"), std::string::npos);
    EXPECT_EQ(Window().ShownPage(), LauncherPage::NewGame);

    m_boxes.Clear();
    Type(Window().NewGame().NameEdit(), "Ann");
    Click(Window().NewGame().CreateButton());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Could not find User Database");
    EXPECT_EQ(Window().NewGame().PlayerList().count(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(m_install / "Data/Profiles/U.dbf/kept"));
}

TEST_F(BadInputTest, WithoutALevelsFolderEveryMissionListHoldsOnlyItsFirstEntry)
{
    std::filesystem::remove_all(m_install / "Data/Levels");
    Open();
    EXPECT_EQ(Entries(Window().NewGame().MissionList()), std::vector<std::string>{"<Select Mission>"});
    EXPECT_EQ(Entries(Window().SingleLevel().MissionList()), std::vector<std::string>{"<Select Mission>"});
    EXPECT_TRUE(m_boxes.Shown().empty());
}

}  // namespace
}  // namespace window_test
