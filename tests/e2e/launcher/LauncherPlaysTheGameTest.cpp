// The whole system: the launcher's window (Qt, off screen) in a temporary installation
// folder with the demo content and the real game program, which the launcher starts on
// the test's own X server. A new player starts the demo mission; its story is played
// with keys and ends in victory; the launcher moves the player on and starts the first
// level by itself; the level is killed mid-way; the launcher comes back, records
// nothing, and the next Play starts the level again, which is left through the
// minimenu.
#include "Launcher/window/LauncherWindowFixture.h"

#include "Launcher/ScoreStore.h"
#include "Launcher/SessionController.h"
#include "Launcher/window/NewGamePage.h"
#include "e2e/X11Probe.h"
#include "support/PrivateDisplay.h"

#include <QLineEdit>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace window_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class LauncherPlaysTheGame : public LauncherWindowTest {
protected:
    LauncherPlaysTheGame()
    {
        const fs::path demo(GLOWMARSH_INSTALL_DIR);
        fs::copy(demo / "Data/UI", m_install / "Data/UI", fs::copy_options::recursive);
        fs::copy(demo / "Data/Levels", m_install / "Data/Levels",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(demo / "Data.ccf", m_install / "Data.ccf");
        fs::create_symlink(demo / "Glowmarsh", m_install / "Glowmarsh");
        m_install.Write("Data/config/Settings.ini",
                        "[Video]\r\nWidth=640\r\nHeight=480\r\nWindowType=Window\r\n[Sound]\r\nVolume=50\r\n");
        fs::create_directories(m_install / "run");
        // What the launcher hands its game: the test's display, a lock folder of the
        // test's own, boxes answered without a player; and no leak report from Mesa's
        // software driver in the game (the game's own code is leak-checked by its tests).
        for (const auto& [name, value] : {std::pair<std::string, std::string>{"DISPLAY", m_display.Name()},
                                          {"XDG_RUNTIME_DIR", (m_install / "run").string()},
                                          {"TORV_BOX_ANSWER", "no"},
                                          {"ASAN_OPTIONS", "detect_leaks=0"}}) {
            const char* old = std::getenv(name.c_str());
            m_savedEnvironment.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~LauncherPlaysTheGame() override
    {
        if (m_window && m_window->Game().Pid() > 0)
            ::kill(m_window->Game().Pid(), SIGKILL);
        m_window.reset();
        for (const auto& [name, value] : m_savedEnvironment) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    void SetUp() override
    {
        if (m_display.Name().empty() || !m_x11.Connected())
            GTEST_SKIP() << "Xvfb could not be started";
    }

    // Waits for `condition` while the launcher's event loop (and its watch timer) runs.
    template <typename Condition>
    bool WaitFor(Condition condition, int timeoutMs)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    // The game the launcher started last, its window shown and given the keyboard.
    bool GameWindowUp(pid_t pid)
    {
        if (!WaitFor([&] { return m_x11.FindWindow(pid).has_value(); }, 60000))
            return false;
        m_gameWindow = *m_x11.FindWindow(pid);
        return Xdotool("windowfocus --sync " + std::to_string(m_gameWindow)) == 0;
    }
    int Xdotool(const std::string& arguments) const
    {
        return std::system(("DISPLAY=" + m_display.Name() + " xdotool " + arguments).c_str());
    }
    // Keys are read as held once a frame: each is held long enough to be seen.
    void Press(const std::string& key)
    {
        Xdotool("keydown " + key);
        QTest::qWait(250);
        Xdotool("keyup " + key);
    }
    bool Shows(int r, int g, int b, int atLeast) const
    {
        return m_x11.PixelsNear(m_gameWindow, r, g, b, 12) >= atLeast;
    }
    bool WaitForPixels(int r, int g, int b, int atLeast, int timeoutMs)
    {
        return WaitFor([&] { return Shows(r, g, b, atLeast); }, timeoutMs);
    }
    // Presses `key` until the colour has (nearly) gone from the window.
    bool PressUntilGone(const std::string& key, int r, int g, int b, int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            Press(key);
            if (WaitFor([&] { return !Shows(r, g, b, 1000); }, 1750))
                return true;
        }
        return false;
    }
    void ClickAt(int virtualX, int virtualY)
    {
        const X11Probe::Geometry window = m_x11.GeometryOf(m_gameWindow);
        Xdotool("mousemove " + std::to_string(window.x + virtualX * kWidth / 800) + " " +
                std::to_string(window.y + (600 - virtualY) * kHeight / 600));
        QTest::qWait(400);
        Xdotool("click 1");
    }

    PlayerRecord AnnOnDisk() const
    {
        std::vector<PlayerRecord> players;
        PlayerStore().Load(players);
        return players.empty() ? PlayerRecord{} : players.front();
    }
    bool Exists(const std::string& relative) const { return fs::exists(m_install / relative); }

    PrivateDisplay m_display;
    X11Probe m_x11{m_display.Name().empty() ? nullptr : m_display.Name().c_str()};
    unsigned long m_gameWindow = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_savedEnvironment;
};

TEST_F(LauncherPlaysTheGame, ANewPlayerPlaysTheDemoMissionAndTheLauncherSurvivesAKilledGame)
{
    Open();
    Type(Window().NewGame().NameEdit(), "Ann");
    Click(Window().NewGame().CreateButton());
    Choose(Window().NewGame().MissionList(), QString::fromStdString(kDemoMission));
    Click(Window().PlayButton());
    ASSERT_TRUE(Window().Session().InPlay());
    EXPECT_TRUE(Window().isMinimized());
    EXPECT_EQ(Window().Session().Request().sessionFile, "Story.bml");
    const RecordId attempt = AnnOnDisk().attemptId;
    EXPECT_NE(attempt, RecordId{});
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_STORY"));

    // The story: page 1, TurnRight to page 2, Jump plays; the game ends in victory.
    const pid_t story = Window().Game().Pid();
    ASSERT_TRUE(GameWindowUp(story));
    ASSERT_TRUE(WaitForPixels(38, 77, 128, 20000, 30000)) << "story page 1";
    QTest::qWait(600);
    Press("d");
    ASSERT_TRUE(WaitForPixels(115, 51, 77, 20000, 15000)) << "story page 2";
    QTest::qWait(700);
    Press("j");

    // The launcher takes the story's empty result, moves Ann on and, once the story's
    // game has gone, starts the first level itself, staying minimised.
    ASSERT_TRUE(WaitFor([&] { return Window().Game().Pid() != story; }, 60000)) << "the level was not started";
    EXPECT_TRUE(Window().Session().InPlay());
    EXPECT_TRUE(Window().isMinimized());
    EXPECT_EQ(Window().Session().Request().sessionFile, "Level01.map");
    EXPECT_EQ(Window().Session().Request().carriedPoints, 0);
    EXPECT_EQ(Window().Session().Request().bronzeScore, 1000);
    EXPECT_EQ(Window().Session().Request().greenScore, 4000);
    const PlayerRecord ann = AnnOnDisk();
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_EQ(ann.attemptId, attempt);
    EXPECT_EQ(ann.currentLevelId, RecordIdFromText("SC_L01"));
    EXPECT_EQ(ann.missionPath, "Data\\Levels\\" + kDemoMission + ".ldb");
    EXPECT_EQ(ann.missionScore, 0);
    EXPECT_FALSE(Exists("Data/Profiles/UL.dbf"));  // a story earns no score record
    EXPECT_FALSE(Exists("Data/Profiles/vict.tmp"));
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));

    // Mid-level (its objectives screen left with Jump), the game is killed.
    const pid_t level = Window().Game().Pid();
    ASSERT_TRUE(GameWindowUp(level));
    ASSERT_TRUE(WaitForPixels(89, 25, 115, 40000, 40000)) << "objectives screen";
    ASSERT_TRUE(PressUntilGone("j", 89, 25, 115, 30000)) << "the objectives screen stayed";
    QTest::qWait(1000);
    ASSERT_EQ(::kill(level, SIGKILL), 0);

    // The launcher notices the game gone without a marker and comes back.
    ASSERT_TRUE(WaitFor([&] { return !Window().Session().InPlay(); }, 15000)) << "the launcher did not notice";
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(Window().ShownPage(), LauncherPage::MissionStatus);
    EXPECT_TRUE(Window().PlayButton().isVisible());
    EXPECT_FALSE(Exists("Data/Profiles/UL.dbf"));
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_L01"));
    EXPECT_EQ(AnnOnDisk().missionScore, 0);

    // The next Play starts the level again; left through the minimenu's Exit, the
    // launcher comes back on the Mission Status page.
    Click(Window().PlayButton());
    ASSERT_TRUE(Window().Session().InPlay());
    EXPECT_TRUE(Window().isMinimized());
    EXPECT_EQ(Window().Session().Request().sessionFile, "Level01.map");
    const pid_t again = Window().Game().Pid();
    ASSERT_NE(again, level);
    ASSERT_TRUE(GameWindowUp(again));
    ASSERT_TRUE(WaitForPixels(89, 25, 115, 40000, 40000)) << "objectives screen again";
    ASSERT_TRUE(PressUntilGone("j", 89, 25, 115, 30000));
    QTest::qWait(900);
    Press("Escape");
    ASSERT_TRUE(WaitForPixels(26, 64, 51, 10000, 10000)) << "minimenu open";
    QTest::qWait(900);
    ClickAt(400, 255);  // Exit
    ASSERT_TRUE(WaitFor([&] { return !Window().Session().InPlay(); }, 30000)) << "the quit was not seen";
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(Window().ShownPage(), LauncherPage::MissionStatus);
    EXPECT_FALSE(Exists("Data/Profiles/quit.tmp"));
    EXPECT_FALSE(Exists("Data/Profiles/UL.dbf"));
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_L01"));
    EXPECT_TRUE(m_boxes.Shown().empty());
}

}  // namespace
}  // namespace window_test
