/*
 * Sets up a temporary installation for a test, runs the real game in it, drives its window and
 * reads back the files it leaves. Play ties the steps together: the request is written, the
 * program started, and its window focused, after which keys or clicks can be repeated until the
 * process exits. Markers and ScoreFields then read the outcome from Data/Profiles. The
 * installation folder is shared by all these steps, and SetUp has to fill it first.
 */
#include "e2e/GameRun.h"
#include "BuildPaths.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "Handover/SessionRequest.h"
#include "Handover/SessionResult.h"
#include "support/SanitizerOptions.h"
#include "support/HangBound.h"

namespace fs = std::filesystem;

namespace {

// Markers looks for these names alone; a marker file with another name would go unnoticed by the
// tests.
const char* const kMarkers[] = {"vict.tmp", "lose.tmp", "quit.tmp", "tut.tmp"};

}  // namespace

void GameRun::SetUp()
{
    // The failure returns from SetUp at once and the test body is skipped, but TearDown still
    // runs, which is why it checks for a started game.
    if (m_display.Name().empty() || !m_x11.Connected())
        GTEST_FAIL() << "Xvfb did not start within the hang bound";
    // StartGame names this folder as XDG_RUNTIME_DIR, which keeps the game's instance lock apart
    // from that of copies run elsewhere.
    fs::create_directories(m_install / "run");
    fs::create_directories(m_install / "Data/Profiles");
    WriteSettings(m_moreSettings);
    for (const char* folder : m_demoFolders)
        CopyDemo({folder});
    if (!m_demoFolders.empty())
        CopyArchive();
}

void GameRun::TearDown()
{
    // SIGTERM takes the road of a closed window; the ChildProcess kills what is left.
    if (m_game.Pid() > 0 && !m_game.HasExited()) {
        m_game.Signal(SIGTERM);
        m_game.WaitExit(HangBound::OneWaitMs());
    }
}

void GameRun::WriteSettings(const std::string& more) const
{
    // The extra text follows the [Video] keys, so settings for another section must bring their
    // own header, as "[Sound]\r\nVolume=60\r\n" does.
    m_install.Write("Data/config/Settings.ini",
                    "[Video]\r\nWidth=640\r\nHeight=480\r\nWindowType=Window\r\n" + more);
}

void GameRun::CopyDemo(std::initializer_list<const char*> folders) const
{
    const fs::path demo = fs::path(GLOWMARSH_INSTALL_DIR) / "Data";
    // A folder the build does not have is skipped silently. The copy creates the folder itself but
    // not its parent, so Data must already exist.
    for (const char* folder : folders)
        if (fs::exists(demo / folder))
            fs::copy(demo / folder, m_install / "Data" / folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void GameRun::CopyArchive() const
{
    // Without an overwrite option this throws if the archive is already there, so it can run once
    // per installation.
    fs::copy_file(fs::path(GLOWMARSH_INSTALL_DIR) / "Data.ccf", m_install / "Data.ccf");
}

bool GameRun::CompileLevel(const std::string& name, const std::string& text) const
{
    m_install.Write(name + ".txt", text);
    const std::string command = std::string(GLOWMARSH_INSTALL_DIR) + "/levelmap compile '" +
                                (m_install / (name + ".txt")).string() + "' '" +
                                (m_install / ("Data/Levels/" + name + ".map")).string() + "' >/dev/null";
    return std::system(command.c_str()) == 0;
}

bool GameRun::WriteRequest(const SessionRequest& request) const
{
    // A request that cannot be encoded leaves no file behind, and Play then stops before starting
    // the game.
    const auto bytes = request.Encode();
    if (!bytes)
        return false;
    m_install.Write("Data/Profiles/temp.tmp", std::string(bytes->begin(), bytes->end()));
    return true;
}

bool GameRun::WriteRequest(const std::string& file) const
{
    SessionRequest request;
    request.sessionFile = file;
    return WriteRequest(request);
}

bool GameRun::StartGame(ChildProcess& game, const Environment& more, const std::string& stderrFile) const
{
    Environment environment = {{"XDG_RUNTIME_DIR", (m_install / "run").string()},
                               {"DISPLAY", m_display.Name()},
                               {"TORV_BOX_ANSWER", "no"}};
    if (m_checkLeaks)
        environment.push_back(SoftwareGlDriverLoadedAtStart());
    else
        environment.emplace_back("ASAN_OPTIONS", AsanOptionsWithoutLeakReport());
    // The caller's entries go last so that a repeated name, such as an empty DISPLAY, replaces the
    // default above.
    environment.insert(environment.end(), more.begin(), more.end());
    return game.Start(std::string(GLOWMARSH_INSTALL_DIR) + "/Glowmarsh", m_install.Path().string(), environment,
                      (m_install / stderrFile).string());
}

bool GameRun::Play(const std::string& file, const Environment& more)
{
    // The request goes first because the game waits only a short time for it; a failed step skips
    // the rest.
    return WriteRequest(file) && StartGame(m_game, more) && FocusWindow();
}

bool GameRun::Play(const SessionRequest& request, const Environment& more)
{
    return WriteRequest(request) && StartGame(m_game, more) && FocusWindow();
}

bool GameRun::FocusWindow(int timeoutMs)
{
    if (!m_view.Focus(m_game.Pid(), timeoutMs))
        return false;
    m_window = m_view.Id();
    return true;
}

::testing::AssertionResult GameRun::Ended(bool ended) const
{
    if (ended)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the game is still running; the window shows " << m_view.Colours();
}

::testing::AssertionResult GameRun::PressUntilEnded(const std::string& key, int timeoutMs)
{
    return Ended(m_view.PressUntil(key, [&] { return m_game.HasExited(); }, timeoutMs));
}

::testing::AssertionResult GameRun::ClickUntilEnded(int virtualX, int virtualY, int timeoutMs)
{
    return Ended(m_view.ClickUntil(virtualX, virtualY, [&] { return m_game.HasExited(); }, timeoutMs));
}

std::set<std::string> GameRun::Markers() const
{
    std::set<std::string> present;
    // Existence is all that counts: a folder named vict.tmp is reported too.
    for (const char* marker : kMarkers)
        if (Exists("Data/Profiles/" + std::string(marker)))
            present.insert(marker);
    return present;
}

bool GameRun::Exists(const std::string& relative) const
{
    return fs::exists(m_install / relative);
}

std::string GameRun::Text(const std::string& relative) const
{
    // A missing file reads as an empty string, just as an empty one does.
    std::ifstream in(m_install / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<int32_t> GameRun::ScoreFields() const
{
    const std::string bytes = Text("Data/Profiles/score.tmp");
    SessionResult result;
    // An empty vector means a missing, wrongly sized or unparsable score, and so differs from four
    // zeros.
    if (bytes.size() != SessionResult::kSize ||
        !SessionResult::Parse(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), result))
        return {};
    return {result.levelScore, result.timeLimitMs, result.timeLeftMs, result.wumpetsSaved};
}
