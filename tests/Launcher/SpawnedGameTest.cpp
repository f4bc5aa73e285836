// The real game runner on stand-in programs named "Glowmarsh" in an installation
// folder: started from that folder without arguments, seen to end, its lock watched.
#include "Launcher/SpawnedGame.h"

#include "GameOfAnotherRuntime.h"
#include "Handover/GameLock.h"
#include "Platform/FileLock.h"
#include "support/ChildProcess.h"
#include "support/InstallationFolder.h"
#include "support/WaitUntil.h"
#include "support/HangBound.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class SpawnedGameTest : public testing::Test {
protected:
    SpawnedGameTest()
    {
        // A lock folder of the test's own, as the launcher and the game share theirs.
        fs::create_directories(m_install / "run");
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_oldRuntime = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", (m_install / "run").c_str(), 1);
    }
    ~SpawnedGameTest() override
    {
        if (m_oldRuntime)
            setenv("XDG_RUNTIME_DIR", m_oldRuntime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    void Game(const std::string& body, fs::perms perms = fs::perms::owner_all)
    {
        m_install.Write("Glowmarsh", "#!/bin/sh\n" + body + "\n");
        fs::permissions(m_install / "Glowmarsh", perms);
    }
    std::string Read(const std::string& relative) const
    {
        const std::vector<uint8_t> bytes = m_install.Read(relative);
        return std::string(bytes.begin(), bytes.end());
    }

    InstallationFolder m_install;
    std::optional<std::string> m_oldRuntime;
    // The stand-in games take no lock in Data/Profiles, and the other runtime folder's game
    // is seen only before it is killed: a new lock file is nobody's at once.
    SpawnedGame m_game{std::chrono::milliseconds(0)};
};

TEST_F(SpawnedGameTest, TheGameStartsInTheInstallationFolderWithoutArguments)
{
    Game("echo \"$# $0 $(pwd)\" > started.txt");
    EXPECT_EQ(m_game.StartProblem(), std::nullopt);
    EXPECT_TRUE(m_game.HasEnded());  // none started yet
    ASSERT_EQ(m_game.Start(), std::nullopt);
    ASSERT_TRUE(WaitUntil([&] { return m_game.HasEnded(); }, HangBound::OneWait()));
    EXPECT_EQ(Read("started.txt"), "0 ./Glowmarsh " + fs::current_path().string() + "\n");
}

TEST_F(SpawnedGameTest, AGameMissingOrNotExecutableIsToldBeforeItsStart)
{
    std::optional<std::string> problem = m_game.StartProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "./Glowmarsh: No such file or directory");
    EXPECT_EQ(m_game.Start(), problem);
    Game("exit 0", fs::perms::owner_read | fs::perms::owner_write);
    problem = m_game.StartProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "./Glowmarsh: Permission denied");
}

// The game holds its lock while it runs; killed, both go at once.
TEST_F(SpawnedGameTest, AKilledGameLetsItsLockGoAndIsSeenToHaveEnded)
{
    const std::string lock = FileLock::RuntimeLockPath(SpawnedGame::kLockName);
    // The game's own process holds the lock, and no other once it says so: the shell
    // opens the file as descriptor 9, a flock child locks it and has ended by the time the
    // shell writes "locked", and the shell becomes the sleep in the same process. (A flock
    // running its command would fork, and a kill between that fork and the child's close,
    // or before a locking child's end, would leave the lock with the child a moment longer.)
    Game("exec 9>>'" + lock + "' && flock -n 9 && : > locked && exec sleep 10 </dev/null >/dev/null 2>&1");
    EXPECT_FALSE(m_game.IsLockHeldOrInDoubt());
    ASSERT_EQ(m_game.Start(), std::nullopt);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(m_install / "locked"); }, HangBound::OneWait()));
    EXPECT_TRUE(m_game.IsLockHeldOrInDoubt());
    EXPECT_FALSE(m_game.HasEnded());
    ::kill(m_game.Pid(), SIGKILL);
    ASSERT_TRUE(WaitUntil([&] { return m_game.HasEnded(); }, HangBound::OneWait()));
    EXPECT_FALSE(m_game.IsLockHeldOrInDoubt());
}

// A game started by a launcher of another runtime folder (or user), whose own lock this
// launcher cannot see, is seen through the lock it holds in Data/Profiles.
TEST_F(SpawnedGameTest, AGameOfAnotherRuntimeFolderIsSeenThroughTheFoldersLock)
{
    GameOfAnotherRuntime game;
    ASSERT_TRUE(game.Holding());
    EXPECT_FALSE(FileLock::IsHeldElsewhere(FileLock::RuntimeLockPath(SpawnedGame::kLockName)));
    EXPECT_TRUE(m_game.IsLockHeldOrInDoubt());
    ASSERT_TRUE(game.Kill());
    EXPECT_FALSE(m_game.IsLockHeldOrInDoubt());
}

}  // namespace
