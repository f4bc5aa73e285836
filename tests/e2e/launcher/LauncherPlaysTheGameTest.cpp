// The whole system: the launcher's window (Qt, off screen) in a temporary installation
// folder with the demo content and the real game program, which the launcher starts on
// the test's own X server, played with keys sent by xdotool, or replayed from an input
// script on the test clock where the game is walked along a road.
#include "BuildPaths.h"
#include "Launcher/window/LauncherWindowFixture.h"

#include "Launcher/ScoreStore.h"
#include "Launcher/SessionController.h"
#include "Launcher/window/NewGamePage.h"
#include "e2e/FirstLevelRoute.h"
#include "e2e/GameWindow.h"
#include "e2e/X11Probe.h"
#include "support/PrivateDisplay.h"

#include <QLineEdit>

#include <cctype>
#include <fstream>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>

namespace window_test {
namespace {

namespace fs = std::filesystem;

// A mission of one level and the medal screen, for a level the real game lets a player
// win by keys alone: its hero starts inside the level's exit box.
constexpr const char* kProvingGround = R"([record]
id = PG_WIN
title = Won at Once
difficulty = 1
time = 60
file = Won.map
awards = 100 200 9999999 9999999

[record]
id = PG_DONE
title = Mission Complete
file = MissComp.map
)";
constexpr const char* kWonAtOnce =
    "level {\n    name = \"Won\"\n    level_time = 60\n    bonus_time = 20\n    lives = 3\n}\n"
    "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n}\n"
    "record LevelExitTrigger {\n    name = \"Exit\"\n    y = 1\n    state = 15112\n    width = 6\n"
    "    height = 60\n    depth = 6\n}\n";

// Little-endian fields of a file's bytes, read apart from the launcher's own readers.
int32_t I32At(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes.at(at + i)) << (8 * i);
    return static_cast<int32_t>(value);
}
std::string IdAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 8));
}
std::string Id(const char* text)
{
    std::string id(text);
    id.resize(8, '\0');
    return id;
}

class LauncherPlaysTheGame : public LauncherWindowTest {
protected:
    LauncherPlaysTheGame()
    {
        const fs::path demo(GLOWMARSH_INSTALL_DIR);
        for (const char* folder : {"Data/UI", "Data/Models", "Data/Images", "Data/Sound"})
            if (fs::exists(demo / folder))
                fs::copy(demo / folder, m_install / folder, fs::copy_options::recursive);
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

    // Runs one of the installation's content tools on a text of the test.
    bool Build(const std::string& command, const std::string& text, const std::string& output)
    {
        m_install.Write("source.txt", text);
        const std::string line = std::string(GLOWMARSH_INSTALL_DIR) + "/" + command + " '" +
                                 (m_install / "source.txt").string() + "' '" + (m_install / output).string() +
                                 "' >/dev/null";
        return std::system(line.c_str()) == 0;
    }
    void NewPlayerPlays(const std::string& mission)
    {
        Open();
        Type(Window().NewGame().NameEdit(), "Ann");
        Click(Window().NewGame().CreateButton());
        Choose(Window().NewGame().MissionList(), QString::fromStdString(mission));
        Click(Window().PlayButton());
    }

    // The next game the launcher starts (and only that one) runs on the test clock with
    // its keys from `script` instead of the keyboard: the launcher hands its game its
    // own environment when it starts it.
    class Replay {
    public:
        Replay(const fs::path& scriptFile, const KeyScript& script)
        {
            std::ofstream(scriptFile) << script.Text();
            setenv("GLOWMARSH_FRAME_MS", std::to_string(FirstLevelRoute::kFrameMs).c_str(), 1);
            setenv("GLOWMARSH_INPUT_SCRIPT", scriptFile.c_str(), 1);
        }
        ~Replay()
        {
            unsetenv("GLOWMARSH_FRAME_MS");
            unsetenv("GLOWMARSH_INPUT_SCRIPT");
        }
        Replay(const Replay&) = delete;
        Replay& operator=(const Replay&) = delete;
    };

    // A level of the game the launcher started last whose hero starts in its exit box,
    // from its objectives screen: Jump starts play, the win screen (its blue plate)
    // comes, and Jump once its cursor is up ends the game in victory. False, with the
    // step that failed, when the game does not get there.
    ::testing::AssertionResult WinTheLevel()
    {
        const pid_t level = Window().Game().Pid();
        if (!m_gameWindow.Focus(level, 60000))
            return ::testing::AssertionFailure() << "no game window";
        if (!m_gameWindow.WaitForPixels(89, 25, 115, 40000, 40000))
            return ::testing::AssertionFailure() << "no objectives screen";
        if (!LeaveObjectivesScreen())
            return ::testing::AssertionFailure() << "the objectives screen stayed";
        if (!m_gameWindow.WaitForPixels(51, 76, 153, 40000, 60000))  // (0.2, 0.3, 0.6)
            return ::testing::AssertionFailure() << "no win screen";
        // Until the game has gone, and the launcher has started the next record.
        if (!m_gameWindow.PressUntil("j", [&] { return Window().Game().Pid() != level || !Window().Session().InPlay(); }, 60000))
            return ::testing::AssertionFailure() << "the win screen stayed";
        return ::testing::AssertionSuccess();
    }
    // Jump until the objectives screen has gone: a key pressed while the level still
    // loads is not seen.
    bool LeaveObjectivesScreen()
    {
        return m_gameWindow.PressUntil("j", [&] { return !m_gameWindow.Shows(89, 25, 115, 40000); }, 30000);
    }

    // The one record of the score log, checked field by field from its bytes: Ann's, of
    // the run she is on, for `levelId`, dated between `before` and `after`, its awards
    // those of the score over `thresholds`, not uploaded. Returns the bytes.
    std::vector<uint8_t> ExpectOneScoreRecord(const char* levelId, int64_t before, int64_t after,
                                              const int32_t (&thresholds)[4], uint8_t wumpetsSaved = 0) const
    {
        const PlayerRecord ann = AnnOnDisk();
        const std::vector<uint8_t> log = m_install.Read("Data/Profiles/UL.dbf");
        EXPECT_EQ(log.size(), 54u);
        if (log.size() != 54u)
            return log;
        for (size_t i = 0; i < 8; ++i)
            EXPECT_TRUE(std::isdigit(log[i]) || std::isupper(log[i])) << "record id byte " << i;
        EXPECT_EQ(IdAt(log, 8), std::string(ann.playerId.begin(), ann.playerId.end()));
        EXPECT_EQ(IdAt(log, 16), std::string(ann.attemptId.begin(), ann.attemptId.end()));
        EXPECT_EQ(IdAt(log, 24), Id(levelId));
        EXPECT_GE(I32At(log, 32), before);
        EXPECT_LE(I32At(log, 32), after);
        const int32_t score = I32At(log, 36);
        EXPECT_GT(score, 0);
        EXPECT_EQ(log[48], wumpetsSaved);
        for (size_t award = 0; award < 4; ++award)
            EXPECT_EQ(log[49 + award], score > thresholds[award] ? 1 : 0) << "award " << award;
        EXPECT_EQ(log[53], 0);  // not uploaded
        return log;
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
    // The game the launcher started last, once Focus has found its window; its waits
    // keep the launcher's event loop (and its watch timer) running.
    GameWindow m_gameWindow{m_display.Name(), m_x11, [](int ms) { QTest::qWait(ms); }};
    std::vector<std::pair<std::string, std::optional<std::string>>> m_savedEnvironment;
};

// A new player starts the demo mission. Its story is played with keys and ends in
// victory, and the tutorial is declined on the choice that follows; the launcher moves
// her on and starts the first level by itself. The level is
// killed mid-way: the launcher comes back and records nothing. The next Play starts the
// level again, which is won by walking the road to its exit: one score record, and the
// launcher goes on to the second demo level with the run's score.
TEST_F(LauncherPlaysTheGame, ANewPlayerPlaysTheDemoMissionThroughAKilledGameToItsNextLevel)
{
    NewPlayerPlays(kDemoMission);
    ASSERT_TRUE(Window().Session().InPlay());
    EXPECT_TRUE(Window().isMinimized());
    EXPECT_EQ(Window().Session().Request().sessionFile, "Story.bml");
    const RecordId attempt = AnnOnDisk().attemptId;
    EXPECT_NE(attempt, RecordId{});
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_STORY"));

    // The story: page 1, TurnRight to page 2, Jump plays; the game ends in victory.
    const pid_t story = Window().Game().Pid();
    ASSERT_TRUE(m_gameWindow.Focus(story, 60000));
    ASSERT_TRUE(m_gameWindow.WaitForPixels(13, 18, 36, 20000, 30000)) << "story page 1";
    QTest::qWait(600);
    m_gameWindow.Press("d");
    ASSERT_TRUE(m_gameWindow.WaitForPixels(36, 20, 31, 20000, 15000)) << "story page 2";
    QTest::qWait(700);
    m_gameWindow.Press("j");

    // The launcher takes the story's empty result, moves Ann on and, once the story's
    // game has gone, starts the tutorial choice, where Jump declines the tutorial; then
    // the first level, by itself, staying minimised.
    ASSERT_TRUE(WaitFor([&] { return Window().Game().Pid() != story; }, 60000)) << "the choice was not started";
    EXPECT_EQ(Window().Session().Request().sessionFile, "Tutorial.bml");
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_TCHCE"));
    const pid_t choice = Window().Game().Pid();
    ASSERT_TRUE(m_gameWindow.Focus(choice, 60000));
    ASSERT_TRUE(m_gameWindow.WaitForPixels(13, 18, 36, 20000, 30000)) << "the tutorial choice";
    QTest::qWait(600);
    m_gameWindow.Press("j");
    ASSERT_TRUE(WaitFor([&] { return Window().Game().Pid() != choice; }, 60000)) << "the level was not started";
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
    ASSERT_TRUE(m_gameWindow.Focus(level, 60000));
    ASSERT_TRUE(m_gameWindow.WaitForPixels(89, 25, 115, 40000, 40000)) << "objectives screen";
    ASSERT_TRUE(LeaveObjectivesScreen()) << "the objectives screen stayed";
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

    // The next Play starts the level again, replayed: its cage's Wumpet freed at the
    // button in the road, and on along the road to the exit, which wins it.
    const int64_t before = std::time(nullptr);
    KeyScript script;
    FirstLevelRoute::IntoPlay(script);
    FirstLevelRoute::ToTheButtonAndOn(script, 6);
    FirstLevelRoute::ContinueFromTheWinScreen(script);
    {
        const Replay replay(m_install / "route.txt", script);
        Click(Window().PlayButton());
    }
    ASSERT_TRUE(Window().Session().InPlay());
    EXPECT_TRUE(Window().isMinimized());
    EXPECT_EQ(Window().Session().Request().sessionFile, "Level01.map");
    const pid_t replayed = Window().Game().Pid();
    ASSERT_NE(replayed, level);
    // Until the game has gone, and the launcher has started the next record.
    ASSERT_TRUE(WaitFor([&] { return Window().Game().Pid() != replayed || !Window().Session().InPlay(); }, 300000))
        << "the replayed level did not end";
    const int64_t after = std::time(nullptr);

    const std::vector<uint8_t> log = ExpectOneScoreRecord("SC_L01", before, after, {1000, 2000, 3000, 4000}, 1);
    ASSERT_EQ(log.size(), 54u);
    const int32_t score = I32At(log, 36);
    EXPECT_EQ(I32At(log, 40), 300000);  // the level's time
    // The start hold, the stop at the button and some 11 s along the road to the exit
    // box, on the test clock: most of the time left.
    EXPECT_GT(I32At(log, 44), 250000);
    EXPECT_LE(I32At(log, 44), 304000);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_L02"));
    EXPECT_EQ(AnnOnDisk().missionScore, score);

    // The mission goes on with the next demo level, carrying the run's score; the
    // medal screen comes only after the last level (the proving ground below shows it).
    EXPECT_TRUE(Window().Session().InPlay());
    EXPECT_TRUE(Window().isMinimized());
    const SessionRequest& next = Window().Session().Request();
    EXPECT_EQ(next.sessionFile, "Level02.map");
    EXPECT_EQ(next.carriedPoints, score);
    const pid_t second = Window().Game().Pid();
    ASSERT_TRUE(m_gameWindow.Focus(second, 60000));
    ASSERT_TRUE(m_gameWindow.WaitForPixels(89, 25, 115, 40000, 40000)) << "the second level's objectives screen";
    ASSERT_EQ(::kill(second, SIGKILL), 0);
    ASSERT_TRUE(WaitFor([&] { return !Window().Session().InPlay(); }, 15000)) << "the launcher did not notice";
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(Window().ShownPage(), LauncherPage::MissionStatus);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("SC_L02"));
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf"), log);  // recorded once
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// A level won by keys, where its hero starts inside the exit box, in a mission of its
// own: recorded once with the level's time, then the medal screen, then the window back.
TEST_F(LauncherPlaysTheGame, AWonLevelIsRecordedOnceAndTheMissionEndsOnTheNewGamePage)
{
    ASSERT_TRUE(Build("levelmap compile", kWonAtOnce, "Data/Levels/Won.map"));
    ASSERT_TRUE(Build("MissionDbMaker", kProvingGround, "Data/Levels/Proving Ground.ldb"));
    const int64_t before = std::time(nullptr);
    NewPlayerPlays("Proving Ground");
    ASSERT_TRUE(Window().Session().InPlay());
    EXPECT_EQ(Window().Session().Request().sessionFile, "Won.map");
    ASSERT_TRUE(WinTheLevel());
    const int64_t after = std::time(nullptr);

    const std::vector<uint8_t> log = ExpectOneScoreRecord("PG_WIN", before, after, {100, 200, 9999999, 9999999});
    ASSERT_EQ(log.size(), 54u);
    const int32_t score = I32At(log, 36);
    EXPECT_EQ(I32At(log, 40), 60000);  // the level's time
    EXPECT_GT(I32At(log, 44), 40000);  // won in its first seconds
    EXPECT_LE(I32At(log, 44), 64000);

    EXPECT_TRUE(Window().Session().InPlay());
    const SessionRequest& medal = Window().Session().Request();
    EXPECT_EQ(medal.sessionFile, "MissComp.map");
    EXPECT_EQ(medal.carriedPoints, score);
    EXPECT_EQ(medal.bronzeScore, 100);
    EXPECT_EQ(medal.silverScore, 200);
    EXPECT_EQ(medal.goldScore, 9999999);
    EXPECT_EQ(medal.greenScore, 9999999);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("PG_DONE"));
    EXPECT_EQ(AnnOnDisk().missionScore, score);

    ASSERT_TRUE(m_gameWindow.Focus(Window().Game().Pid(), 60000));
    ASSERT_TRUE(m_gameWindow.PressUntil("j", [&] { return !Window().Session().InPlay(); }, 60000)) << "the mission did not end";
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(Window().ShownPage(), LauncherPage::NewGame);
    EXPECT_EQ(AnnOnDisk().currentLevelId, kMissionCompleteLevelId);
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf"), log);
}

}  // namespace
}  // namespace window_test
