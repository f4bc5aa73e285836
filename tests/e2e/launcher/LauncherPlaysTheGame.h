#pragma once
// The whole system: the launcher's window (Qt, off screen) in a temporary installation
// folder with the demo content and the real game program, which the launcher starts on
// the test's own X server, played with keys sent by xdotool, or replayed from an input
// script on the test clock where the game is walked along a road.
#include "BuildPaths.h"
#include "Launcher/window/LauncherWindowFixture.h"

#include "Handover/GameLock.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionController.h"
#include "Launcher/window/NewGamePage.h"
#include "Platform/FileLock.h"
#include "e2e/KeyScript.h"
#include "e2e/LauncherProgram.h"
#include "e2e/PlayedWindow.h"
#include "e2e/UndrawnGame.h"
#include "e2e/X11Probe.h"
#include "support/PrivateDisplay.h"
#include "support/SanitizerOptions.h"
#include "support/HangBound.h"

#include <QLineEdit>

#include <cctype>
#include <fstream>
#include <chrono>
#include <sstream>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace window_test {

// Little-endian fields of a file's bytes, read apart from the launcher's own readers.
inline int32_t I32At(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes.at(at + i)) << (8 * i);
    return static_cast<int32_t>(value);
}
inline std::string IdAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 8));
}
inline std::string Id(const char* text)
{
    std::string id(text);
    id.resize(8, '\0');
    return id;
}

class LauncherPlaysTheGame : public LauncherWindowTest {
protected:
    LauncherPlaysTheGame()
    {
        const std::filesystem::path demo(GLOWMARSH_INSTALL_DIR);
        for (const char* folder : {"Data/UI", "Data/Models", "Data/Images", "Data/Sound"})
            if (std::filesystem::exists(demo / folder))
                std::filesystem::copy(demo / folder, m_install / folder, std::filesystem::copy_options::recursive);
        std::filesystem::copy(demo / "Data/Levels", m_install / "Data/Levels",
                 std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(demo / "Data.ccf", m_install / "Data.ccf");
        std::filesystem::create_symlink(demo / "Glowmarsh", m_install / "Glowmarsh");
        m_install.Write("Data/config/Settings.ini",
                        "[Video]\r\nWidth=640\r\nHeight=480\r\nWindowType=Window\r\n[Sound]\r\nVolume=50\r\n");
        std::filesystem::create_directories(m_install / "run");
        // What the launcher hands its game: the test's display, a lock folder of the
        // test's own, boxes answered without a player; and no leak report from Mesa's
        // software driver in the game (the game's own code is leak-checked by its tests).
        for (const auto& [name, value] : {std::pair<std::string, std::string>{"DISPLAY", m_display.Name()},
                                          {"XDG_RUNTIME_DIR", (m_install / "run").string()},
                                          {"TORV_BOX_ANSWER", "no"},
                                          {"ASAN_OPTIONS", AsanOptionsWithoutLeakReport()}}) {
            const char* old = std::getenv(name.c_str());
            m_savedEnvironment.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~LauncherPlaysTheGame() override
    {
        // Collected as well: a game left to the test program's end would stay behind as
        // a zombie where the first process does not collect orphans.
        if (m_window && m_window->Game().Pid() > 0 && ::kill(m_window->Game().Pid(), SIGKILL) == 0)
            ::waitpid(m_window->Game().Pid(), nullptr, 0);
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
            GTEST_FAIL() << "Xvfb did not start within the hang bound";
    }

    // Waits for `condition` while the launcher's event loop (and its watch timer) runs.
    template <typename Condition>
    bool WaitFor(Condition condition, int timeoutMs)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    // The boxes the launcher showed while `action` ran, "<caption>: <text>" each, as it
    // prints them on stderr: the test environment answers them (TORV_BOX_ANSWER, which
    // its games are handed too) before any could be seen on the screen.
    template <typename Action>
    static std::vector<std::string> BoxesDuring(Action&& action)
    {
        ::testing::internal::CaptureStderr();
        action();
        std::istringstream said(::testing::internal::GetCapturedStderr());
        std::vector<std::string> boxes;
        constexpr std::string_view kBox = "[box] ";
        for (std::string line; std::getline(said, line);)
            if (line.starts_with(kBox))
                boxes.push_back(line.substr(kBox.size()));
        return boxes;
    }

    // A game whose launcher the test kills. The test program takes it in as the launcher
    // dies (it is the child subreaper of what it starts), so it sees the game end and
    // collects it, where nobody else might: the first process of a container need not
    // collect orphans. Killed and collected when the test ends before it.
    class OrphanedGame {
    public:
        OrphanedGame() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
        ~OrphanedGame()
        {
            if (m_pid > 0 && !m_status) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
            }
            ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        }
        OrphanedGame(const OrphanedGame&) = delete;
        OrphanedGame& operator=(const OrphanedGame&) = delete;

        void Adopt(pid_t pid) { m_pid = pid; }
        pid_t Pid() const { return m_pid; }
        // Whether the game has ended, once its launcher is gone; collects it.
        bool Ended()
        {
            int status = 0;
            if (!m_status && m_pid > 0 && ::waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_status = status;
            return m_status.has_value();
        }
        // Its exit status once ended; -1 for an end by a signal.
        std::optional<int> ExitStatus() const
        {
            if (!m_status)
                return std::nullopt;
            return WIFEXITED(*m_status) ? WEXITSTATUS(*m_status) : -1;
        }

    private:
        pid_t m_pid = 0;
        std::optional<int> m_status;
    };

    // Ann, in a run of `mission` about to play its level `levelId`, as a launcher leaves
    // her: the next launcher opens on her Mission Status page.
    void AnnPlays(const std::string& mission, const char* levelId) const
    {
        PlayerRecord ann;
        ann.playerId = RecordIdFromText("ANN00001");
        ann.name = "Ann";
        ann.attemptId = RecordIdFromText("RUN00001");
        ann.currentLevelId = RecordIdFromText(levelId);
        ann.missionPath = "Data\\Levels\\" + mission + ".ldb";
        ASSERT_EQ(PlayerStore().Append(ann), StoreStatus::Ok);
    }

    // Presses Play on the window of a launcher program, as a player clicks it, until
    // the launcher has claimed the folder for its game (a click that comes before the
    // window takes clicks is lost); then waits for the game among its children. The
    // game's process id; 0 when none came.
    pid_t PlayOnLauncherProgram(const ChildProcess& launcher)
    {
        const std::optional<unsigned long> window = m_x11.WaitForWindow(launcher.Pid(), HangBound::OneWaitMs());
        if (!window)
            return 0;
        const QPoint play = LauncherWindow::kPlayRect.center();
        const std::string click = "mousemove --window " + std::to_string(*window) + " " + std::to_string(play.x()) +
                                  " " + std::to_string(play.y()) + " click 1";
        const auto claimed = [&] { return Exists("Data/Profiles/started.tmp"); };
        const auto deadline = std::chrono::steady_clock::now() + HangBound::OneWait();
        do
            m_gameWindow.Xdotool(click);
        while (!m_gameWindow.WaitFor(claimed, kClickAgainMs) && std::chrono::steady_clock::now() < deadline);
        pid_t game = 0;
        m_gameWindow.WaitFor([&] { return (game = GameOf(launcher.Pid())) > 0; }, HangBound::OneWaitMs());
        return game;
    }
    // A click again this long after the last, until the launcher answers.
    static constexpr int kClickAgainMs = 3000;

    // The game among the children of `launcher`; 0 while there is none.
    static pid_t GameOf(pid_t launcher)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            std::getline(stat, line);
            // "<pid> (<name>) <state> <parent> ...": the name may hold anything, even ')'.
            const size_t open = line.find('(');
            const size_t close = line.rfind(')');
            if (open == std::string::npos || close == std::string::npos || close < open)
                continue;
            std::istringstream rest(line.substr(close + 1));
            char state = 0;
            pid_t parent = 0;
            if (rest >> state >> parent && parent == launcher && line.substr(open + 1, close - open - 1) == "Glowmarsh")
                return static_cast<pid_t>(std::stol(line.substr(0, open)));
        }
        return 0;
    }

    // Whether a game holds its lock in Data/Profiles, which every launcher over the
    // folder sees whatever its runtime folder.
    static bool GameLockHeld() { return FileLock::IsHeldElsewhere(FileLock::FolderLockPath(kGameLockFile)); }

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

    // Every game the launcher starts while this stands runs on the test clock, each of
    // its frames `frameMs` of its time: the launcher hands its game its own environment
    // when it starts it. A screen that waits out seconds of its own (a win screen's or
    // the medal screen's cursor) is over in a hundred frames or so, not in seconds of
    // frames drawn as fast as a core allows.
    class TestClock {
    public:
        explicit TestClock(int frameMs) { setenv("GLOWMARSH_FRAME_MS", std::to_string(frameMs).c_str(), 1); }
        ~TestClock() { unsetenv("GLOWMARSH_FRAME_MS"); }
        TestClock(const TestClock&) = delete;
        TestClock& operator=(const TestClock&) = delete;
    };

    // The next game the launcher starts (and only that one) runs on the test clock with
    // its keys from `script` instead of the keyboard. Nobody looks at a replay's window
    // or its pictures: it is judged by what the launcher records, and draws nothing
    // (see UndrawnGame.h).
    class Replay {
    public:
        Replay(const std::filesystem::path& scriptFile, const KeyScript& script, int frameMs)
            : m_clock(frameMs)
        {
            std::ofstream(scriptFile) << script.Text();
            setenv("GLOWMARSH_INPUT_SCRIPT", scriptFile.c_str(), 1);
            setenv("GLOWMARSH_DRAWN_FRAMES", "pictures", 1);
            setenv(undrawn_game::kVariable, undrawn_game::kValue, 1);
        }
        ~Replay()
        {
            unsetenv("GLOWMARSH_INPUT_SCRIPT");
            unsetenv("GLOWMARSH_DRAWN_FRAMES");
            unsetenv(undrawn_game::kVariable);
        }
        Replay(const Replay&) = delete;
        Replay& operator=(const Replay&) = delete;

    private:
        TestClock m_clock;
    };

    // A level whose hero starts in its exit box, from its objectives screen: Jump starts
    // play and the win screen (its blue plate) comes, the level's result already in
    // score.tmp; the game `level` waits there until Jump once its cursor is up. False,
    // with the step that failed, when the game does not get there.
    ::testing::AssertionResult ReachTheWinScreen(pid_t level)
    {
        if (!m_gameWindow.Focus(level, HangBound::OneWaitMs()))
            return ::testing::AssertionFailure() << "no game window";
        if (!m_gameWindow.WaitForPixels(89, 25, 115, 40000, HangBound::OneWaitMs()))
            return ::testing::AssertionFailure() << "no objectives screen";
        if (!LeaveObjectivesScreen())
            return ::testing::AssertionFailure() << "the objectives screen stayed";
        if (!m_gameWindow.WaitForPixels(51, 76, 153, 40000, HangBound::OneWaitMs()))  // (0.2, 0.3, 0.6)
            return ::testing::AssertionFailure() << "no win screen";
        return ::testing::AssertionSuccess();
    }
    // The same level in the game the launcher started last, won to its end: Jump on the
    // win screen ends the game in victory.
    ::testing::AssertionResult WinTheLevel()
    {
        const pid_t level = Window().Game().Pid();
        if (::testing::AssertionResult reached = ReachTheWinScreen(level); !reached)
            return reached;
        // Until the game has gone, and the launcher has started the next record.
        if (!m_gameWindow.PressUntil("j", [&] { return Window().Game().Pid() != level || !Window().Session().InPlay(); }, HangBound::OneWaitMs()))
            return ::testing::AssertionFailure() << "the win screen stayed";
        return ::testing::AssertionSuccess();
    }
    // Jump until the objectives screen has gone: a key pressed while the level still
    // loads is not seen.
    bool LeaveObjectivesScreen()
    {
        return m_gameWindow.PressUntil("j", [&] { return !m_gameWindow.Shows(89, 25, 115, 40000); }, HangBound::OneWaitMs());
    }

    // The story the launcher started last, read as a player reads it: TurnRight turns
    // page 1 to page 2, where Jump plays it; then until its game has gone (and the
    // launcher has started the next record, or come back).
    void ReadTheStory()
    {
        const pid_t story = Window().Game().Pid();
        ASSERT_TRUE(m_gameWindow.Focus(story, HangBound::OneWaitMs()));
        ASSERT_TRUE(m_gameWindow.WaitForPixels(kStoryPage1[0], kStoryPage1[1], kStoryPage1[2], 20000, HangBound::OneWaitMs()))
            << "story page 1";
        ASSERT_TRUE(m_gameWindow.PressUntil(
            "d", [&] { return m_gameWindow.Shows(kStoryPage2[0], kStoryPage2[1], kStoryPage2[2], 20000); },
            HangBound::OneWaitMs(), kStoryKeyAgainMs))
            << "story page 2 did not come; the window shows " << m_gameWindow.Colours();
        ASSERT_TRUE(PressUntilTheScreenGoes("j", kStoryPage2)) << "story page 2 stayed";
        ASSERT_TRUE(WaitFor([&] { return Window().Game().Pid() != story || !Window().Session().InPlay(); }, HangBound::OneWaitMs()))
            << "the story did not end";
    }

    // The choice after the story, which shows like a story page: Jump declines the
    // tutorial; then until its game has gone.
    void DeclineTheTutorial()
    {
        const pid_t choice = Window().Game().Pid();
        ASSERT_TRUE(m_gameWindow.Focus(choice, HangBound::OneWaitMs()));
        ASSERT_TRUE(m_gameWindow.WaitForPixels(kStoryPage1[0], kStoryPage1[1], kStoryPage1[2], 20000, HangBound::OneWaitMs()))
            << "the tutorial choice";
        ASSERT_TRUE(PressUntilTheScreenGoes("j", kStoryPage1)) << "the tutorial choice stayed";
        ASSERT_TRUE(WaitFor([&] { return Window().Game().Pid() != choice || !Window().Session().InPlay(); }, HangBound::OneWaitMs()))
            << "the choice did not end";
    }

    // The ground colours of the story's first page (and of the tutorial choice) and of
    // its second page.
    static constexpr int kStoryPage1[3] = {13, 18, 36};
    static constexpr int kStoryPage2[3] = {36, 20, 31};
    // A story page takes no key in its first half second, nor does a game still
    // loading: a key is pressed again this long after the last until the page answers,
    // instead of a fixed wait before the first.
    static constexpr int kStoryKeyAgainMs = 300;

    // Presses `key` until the page of that ground has gone from the game's window. The
    // key is pressed only while the page is still up, so no press reaches the window
    // of the game the launcher starts next.
    bool PressUntilTheScreenGoes(const std::string& key, const int (&ground)[3])
    {
        return m_gameWindow.PressUntil(
            key, [&] { return !m_gameWindow.Shows(ground[0], ground[1], ground[2], 20000); },
            HangBound::OneWaitMs(), kStoryKeyAgainMs);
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
    bool Exists(const std::string& relative) const { return std::filesystem::exists(m_install / relative); }
    // Whether a result was kept aside, unrecorded (Data/Profiles/score.tmp.unrecorded-<n>).
    bool ResultKeptAside() const
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(m_install / "Data/Profiles", error))
            if (entry.path().filename().string().starts_with("score.tmp.unrecorded-"))
                return true;
        return false;
    }

    PrivateDisplay m_display;
    X11Probe m_x11{m_display.Name().empty() ? nullptr : m_display.Name().c_str()};
    // The game the launcher started last, once Focus has found its window; its waits
    // keep the launcher's event loop (and its watch timer) running.
    PlayedWindow m_gameWindow{m_display.Name(), m_x11, [](int ms) { QTest::qWait(ms); }};
    std::vector<std::pair<std::string, std::optional<std::string>>> m_savedEnvironment;
};

}  // namespace window_test
