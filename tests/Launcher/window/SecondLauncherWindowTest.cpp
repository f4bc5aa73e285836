// The real window opened over a Data/Profiles that another launcher holds (another
// user's, or one started with another runtime folder, which the per-user lock does not
// see): one box says another launcher is recording, and the window reads and writes
// nothing there, not even the result a game left. Once the other lets go, the next
// start takes the result over as ever.
#include "LauncherWindowFixture.h"

#include "Handover/SessionResult.h"
#include "Launcher/SessionController.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/PlayRoadFakes.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/SoleWriter.h"
#include "Launcher/TestPlayer.h"
#include "Launcher/window/NewGamePage.h"

#include "Platform/FileLock.h"
#include "support/HangBound.h"
#include "support/WaitUntil.h"

#include <QPushButton>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

// Its own namespace: the unity batch compiles it beside the other window tests.
namespace window_test::second_launcher {
namespace {

namespace fs = std::filesystem;

class SecondLauncherWindowTest : public LauncherWindowTest {
protected:
    std::map<std::string, std::vector<uint8_t>> Profiles() const
    {
        std::map<std::string, std::vector<uint8_t>> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_install / "Data/Profiles")) {
            const std::string name = "Data/Profiles/" + entry.path().filename().string();
            files[name] = m_install.Read(name);
        }
        return files;
    }
    std::vector<std::string> Told() const
    {
        std::vector<std::string> told;
        for (const ShownBox& box : m_boxes.Shown())
            told.push_back(box.caption + ": " + box.text);
        return told;
    }

    void CreatePlayer(const QString& name)
    {
        Type(Window().NewGame().NameEdit(), name);
        Click(Window().NewGame().CreateButton());
    }

    const std::string kBox = std::string("Launcher: ") + launcher_texts::kAnotherLauncherRecording;
    OwnLockFolder m_runtime{m_install / "runtime"};
};

TEST_F(SecondLauncherWindowTest, SaysAnotherLauncherIsRecordingAndTouchesNothing)
{
    PlayerRoster roster;
    play_road_test::CountingGuids guids;
    ASSERT_TRUE(roster.Create(U"Ann", guids, SoleWriter()).Created());
    // A result no launcher claimed: alone, a launcher's start keeps it aside.
    SessionResult{1500, 300000, 120000, 3}.Write();
    FileLock other(FileLock::FolderLockPath(SessionController::kFolderLockFile), std::chrono::milliseconds(0));
    ASSERT_EQ(other.Acquire(), FileLock::Outcome::Held);
    const auto before = Profiles();
    // The other launcher holds on through every wait, and the result's game is long gone.
    m_lockWaits = {std::chrono::milliseconds(250), std::chrono::milliseconds(0)};

    Open();
    QApplication::processEvents();
    EXPECT_EQ(Told(), std::vector<std::string>{kBox});
    // The players as the file holds them, read without the folder and never written.
    EXPECT_EQ(Entries(Window().NewGame().PlayerList()), std::vector<std::string>{"Ann"});
    EXPECT_EQ(Profiles(), before);
    // Shut out at its start, it stays so: a player created says the box again.
    m_boxes.Clear();
    ASSERT_TRUE(Window().IsShown(LauncherPage::NewGame));
    CreatePlayer("Bob");
    EXPECT_EQ(Told(), std::vector<std::string>{kBox});
    EXPECT_EQ(Profiles(), before);
    // So does Play, the demo mission chosen for Ann, says why it cannot.
    Choose(Window().NewGame().MissionList(), QString::fromStdString(kDemoMission));
    ASSERT_TRUE(Window().PlayButton().isVisible());
    m_boxes.Clear();
    Click(Window().PlayButton());
    EXPECT_EQ(Told(), std::vector<std::string>{kBox});
    EXPECT_EQ(Profiles(), before);

    m_window.reset();
    other.Release();
    m_boxes.Clear();
    Open();
    QApplication::processEvents();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_TRUE(m_boxes.Shown()[0].text.starts_with(launcher_texts::kUnwatchedResultAside)) << m_boxes.Shown()[0].text;
    EXPECT_FALSE(Window().Lists().IsEmpty());
}

// A window open beside another launcher: while the other holds the folder, a player
// created says the box and writes nothing, the name kept in the edit; once the other has
// let go, having made a player of that name meanwhile, the name is checked against the
// file (in use), and the lists show the other's player.
TEST_F(SecondLauncherWindowTest, APlayerIsCreatedOnlyHoldingTheFolderAndCheckedAgainstTheFile)
{
    PlayerRoster roster;
    play_road_test::CountingGuids guids;
    ASSERT_TRUE(roster.Create(U"Ann", guids, SoleWriter()).Created());
    Open();
    ASSERT_EQ(Window().ShownPage(), LauncherPage::NewGame);
    ASSERT_EQ(Entries(Window().NewGame().PlayerList()), std::vector<std::string>{"Ann"});

    FileLock other(FileLock::FolderLockPath(SessionController::kFolderLockFile), std::chrono::milliseconds(0));
    ASSERT_EQ(other.Acquire(), FileLock::Outcome::Held);
    const auto before = Profiles();
    CreatePlayer("Bob");
    EXPECT_EQ(Told(), std::vector<std::string>{kBox});
    EXPECT_EQ(Profiles(), before);
    EXPECT_EQ(Window().NewGame().NameEdit().text(), "Bob");

    // The other launcher makes its Bob, then lets go.
    roster.Load();
    ASSERT_TRUE(roster.Create(U"Bob", guids, SoleWriter()).Created());
    other.Release();
    m_boxes.Clear();
    Click(Window().NewGame().CreateButton());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Sorry, that Username is already in use.");
    EXPECT_EQ(PlayerNamesOnDisk(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Entries(Window().NewGame().PlayerList()), (std::vector<std::string>{"Ann", "Bob"}));

    // A name of its own is made, after the other's player, and chosen.
    m_boxes.Clear();
    Window().NewGame().NameEdit().clear();
    CreatePlayer("Cy");
    EXPECT_EQ(PlayerNamesOnDisk(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(Window().NewGame().PlayerList().currentText(), "Cy");
}

// The window as the program builds it waits SessionController::kFolderWait for another
// launcher to let the folder go: one that lets go 300 ms after Create Player is clicked
// only makes the player wait, and the player is made.
TEST_F(SecondLauncherWindowTest, AFolderLetGoWithinTheWaitLetsThePlayerBeCreated)
{
    static_assert(SessionController::kFolderWait > std::chrono::milliseconds(300));
    Open();
    ASSERT_EQ(Window().ShownPage(), LauncherPage::NewGame);
    FileLock other(FileLock::FolderLockPath(SessionController::kFolderLockFile), std::chrono::milliseconds(0));
    ASSERT_EQ(other.Acquire(), FileLock::Outcome::Held);
    Type(Window().NewGame().NameEdit(), "Bob");

    // The click's press comes just before the click's work, which then waits for the folder.
    std::atomic<bool> pressed = false;
    std::chrono::steady_clock::time_point pressedAt;
    QObject::connect(&Window().NewGame().CreateButton(), &QPushButton::pressed, [&] {
        pressedAt = std::chrono::steady_clock::now();
        pressed = true;
    });
    std::thread letGo([&] {
        if (WaitUntil([&] { return pressed.load(); }, HangBound::OneWait()))
            std::this_thread::sleep_until(pressedAt + std::chrono::milliseconds(300));
        other.Release();
    });
    Click(Window().NewGame().CreateButton());
    letGo.join();
    EXPECT_EQ(PlayerNamesOnDisk(), std::vector<std::string>{"Bob"});
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Congratulations!");
}

}  // namespace
}  // namespace window_test::second_launcher
