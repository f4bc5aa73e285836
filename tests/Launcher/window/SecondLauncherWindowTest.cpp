// The real window opened over a Data/Profiles that another launcher holds (another
// user's, or one started with another runtime folder, which the per-user lock does not
// see): one box says another launcher is recording, and the window reads and writes
// nothing there, not even the result a game left. Once the other lets go, the next
// start takes the result over as ever.
#include "LauncherWindowFixture.h"

#include "Handover/SessionResult.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/PlayRoadFakes.h"
#include "Launcher/PlayerRoster.h"

#include "Platform/FileLock.h"

#include <map>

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

    OwnLockFolder m_runtime{m_install / "runtime"};
};

TEST_F(SecondLauncherWindowTest, SaysAnotherLauncherIsRecordingAndTouchesNothing)
{
    PlayerRoster roster;
    play_road_test::CountingGuids guids;
    ASSERT_TRUE(roster.Create(U"Ann", guids).Created());
    // A result no launcher claimed: alone, a launcher's start keeps it aside.
    SessionResult{1500, 300000, 120000, 3}.Write();
    FileLock other(FileLock::FolderLockPath("Data\\Profiles\\launcher.lock"), std::chrono::milliseconds(0));
    ASSERT_EQ(other.Acquire(), FileLock::Outcome::Held);
    const auto before = Profiles();

    Open();
    QApplication::processEvents();
    EXPECT_EQ(Told(), std::vector<std::string>{std::string("Launcher: ") + launcher_texts::kAnotherLauncherRecording});
    EXPECT_TRUE(Window().Lists().IsEmpty()) << "it read the player file";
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

}  // namespace
}  // namespace window_test::second_launcher
