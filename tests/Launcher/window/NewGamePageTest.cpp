// The New Game page with real widgets: the first start without players, creating
// players by typing and clicking, and the names that are refused.
#include "LauncherWindowFixture.h"

#include "Launcher/window/NewGamePage.h"

#include <QLineEdit>

namespace window_test {
namespace {

std::string NameField(const std::vector<uint8_t>& file, size_t record)
{
    const size_t at = record * PlayerRecord::kSize + 8;
    return std::string(reinterpret_cast<const char*>(file.data()) + at);
}

class NewGamePageTest : public LauncherWindowTest {
protected:
    NewGamePage& Page() { return Window().NewGame(); }
    void CreatePlayer(const QString& name)
    {
        Type(Page().NameEdit(), name);
        Click(Page().CreateButton());
    }
};

TEST_F(NewGamePageTest, WithoutPlayersTheNewGamePageShowsFirst)
{
    ASSERT_FALSE(std::filesystem::exists(m_install / "Data/Profiles/U.dbf"));
    Open();
    EXPECT_EQ(Window().ShownPage(), LauncherPage::NewGame);
    EXPECT_TRUE(Window().PageBackground().isVisible());
    EXPECT_EQ(Window().PageBackground().geometry(), QRect(158, 13, 341, 358));
    EXPECT_TRUE(Page().NameEdit().isVisible());
    EXPECT_EQ(Page().NameEdit().geometry(), QRect(250, 113, 175, 20));
    EXPECT_EQ(Page().CreateButton().geometry(), QRect(311, 136, 112, 22));
    // Nothing to choose yet: the lists wait for the first player.
    EXPECT_FALSE(Page().PlayerList().isEnabled());
    EXPECT_FALSE(Page().MissionList().isEnabled());
    EXPECT_EQ(Entries(Page().MissionList()), (std::vector<std::string>{"<Select Mission>", kDemoMission}));
    EXPECT_FALSE(Window().PlayButton().isVisible());
    EXPECT_TRUE(m_boxes.Shown().empty());
    KeepScreenshot("launcher_new_game");
}

TEST_F(NewGamePageTest, CreatingAnnWritesHerRecordAndShowsTheNotice)
{
    Open();
    Type(Page().NameEdit(), "Ann");
    EXPECT_TRUE(Page().NameTyped());
    Click(Page().CreateButton());

    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Congratulations!");
    EXPECT_EQ(m_boxes.Shown()[0].text, "Your new Profile has been created.");

    const std::vector<uint8_t> file = PlayersOnDisk();
    ASSERT_EQ(file.size(), PlayerRecord::kSize);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_TRUE(std::isdigit(file[i]) || std::isupper(file[i])) << i;  // a ShortId
    EXPECT_EQ(NameField(file, 0), "Ann");
    for (size_t i = 8 + 3; i < PlayerRecord::kSize; ++i)
        EXPECT_EQ(file[i], 0) << i;  // no mission, no score, no account yet

    // She is chosen in every list; the edit is empty again and the mission list opens.
    EXPECT_EQ(Page().PlayerList().currentText(), "Ann");
    EXPECT_TRUE(Page().PlayerList().isEnabled());
    EXPECT_TRUE(Page().MissionList().isEnabled());
    EXPECT_EQ(Page().MissionList().currentText(), "<Select Mission>");
    EXPECT_EQ(Window().MissionStatus().PlayerList().currentText(), "Ann");
    EXPECT_TRUE(Page().NameEdit().text().isEmpty());
    EXPECT_FALSE(Page().NameTyped());
    EXPECT_FALSE(Window().PlayButton().isVisible());
}

TEST_F(NewGamePageTest, ASecondPlayerOfTheSameNameIsRefusedAndNothingIsWritten)
{
    Open();
    CreatePlayer("Ann");
    const std::vector<uint8_t> withAnn = PlayersOnDisk();
    m_boxes.Clear();

    // Enter in the edit creates, as the button does; it never ends the program.
    Type(Page().NameEdit(), "Ann");
    QTest::keyClick(&Page().NameEdit(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Sorry, that Username is already in use.");
    EXPECT_EQ(PlayersOnDisk(), withAnn);
    EXPECT_EQ(Page().NameEdit().text(), "Ann");  // the edit keeps the text
    EXPECT_TRUE(Window().isVisible());

    // Letter case makes another name.
    Page().NameEdit().clear();
    CreatePlayer("ann");
    const std::vector<uint8_t> both = PlayersOnDisk();
    ASSERT_EQ(both.size(), 2 * PlayerRecord::kSize);
    EXPECT_TRUE(std::equal(withAnn.begin(), withAnn.end(), both.begin()));  // Ann as she was
    EXPECT_EQ(NameField(both, 1), "ann");
    // Sorted in every list, the new player chosen.
    EXPECT_EQ(Entries(Page().PlayerList()), (std::vector<std::string>{"Ann", "ann"}));
    EXPECT_EQ(Window().SingleLevel().PlayerList().currentText(), "ann");
}

TEST_F(NewGamePageTest, RefusedNamesShowABoxAndLeaveExistingPlayersAlone)
{
    Open();
    CreatePlayer("Ann");
    const std::vector<uint8_t> withAnn = PlayersOnDisk();
    struct Case {
        const char* what;
        QString typed;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {"the prompt", "<enter NAME here>", "ERROR!", "Please enter your name."},
        {"a letter beyond the file's characters", QString::fromUtf8("\u0141ucja"), "ERROR!",
         "Please use only letters, digits, spaces and common signs in your name."},
        {"another script", QString::fromUtf8("\u4e2d\u6587"), "ERROR!",
         "Please use only letters, digits, spaces and common signs in your name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.Clear();
        Page().NameEdit().clear();
        CreatePlayer(c.typed);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].caption, c.caption);
        EXPECT_EQ(m_boxes.Shown()[0].text, c.text);
        EXPECT_EQ(PlayersOnDisk(), withAnn);
        EXPECT_EQ(Page().PlayerList().count(), 1);
    }

    // No name at all: the button stays grey and does nothing.
    m_boxes.Clear();
    Page().NameEdit().clear();
    Click(Page().CreateButton());
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(PlayersOnDisk(), withAnn);

    // Too long: the edit takes the 31 characters the file keeps, and no more.
    Type(Page().NameEdit(), QString(40, 'x'));
    EXPECT_EQ(Page().NameEdit().text(), QString(31, 'x'));
    Click(Page().CreateButton());
    const std::vector<uint8_t> both = PlayersOnDisk();
    ASSERT_EQ(both.size(), 2 * PlayerRecord::kSize);
    EXPECT_EQ(NameField(both, 1), std::string(31, 'x'));
    EXPECT_EQ(both[PlayerRecord::kSize + 8 + 31], 0);  // the terminator in the field's last byte
}

TEST_F(NewGamePageTest, WithoutAProfilesFolderNoPlayerIsCreated)
{
    std::filesystem::remove_all(m_install / "Data/Profiles");
    Open();
    CreatePlayer("Ann");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Error!");
    EXPECT_EQ(m_boxes.Shown()[0].text, "Could not find User Database");
    EXPECT_EQ(Page().PlayerList().count(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_install / "Data/Profiles"));
}

TEST_F(NewGamePageTest, ChoosingAMissionOffersPlayInPlaceOfPlayerCreation)
{
    Open();
    CreatePlayer("Ann");
    Choose(Page().MissionList(), QString::fromStdString(kDemoMission));
    EXPECT_TRUE(Window().PlayButton().isVisible());
    EXPECT_EQ(Window().PlayButton().geometry(), QRect(366, 248, 122, 128));
    EXPECT_FALSE(Page().NameEdit().isVisible());
    EXPECT_FALSE(Page().CreateButton().isVisible());
    KeepScreenshot("launcher_new_game_mission");

    Choose(Page().MissionList(), "<Select Mission>");
    EXPECT_FALSE(Window().PlayButton().isVisible());
    EXPECT_TRUE(Page().NameEdit().isVisible());
}

}  // namespace
}  // namespace window_test
