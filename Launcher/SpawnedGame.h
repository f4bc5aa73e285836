#pragma once
#include "Launcher/GameRunner.h"

#include "Platform/ChildProgram.h"
#include "Platform/FileLock.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// The real game: the program "Glowmarsh" of the installation folder (the current
// directory), started as the shell starts a program by its file name, with the
// launcher's environment. It holds two locks while it runs: its single-instance lock,
// named "Glowmarsh" in the user's runtime folder, and the game's lock in Data\Profiles
// (kGameLockFile), which a launcher of any user or runtime folder sees. Before a start,
// that lock file is made ready for every player, or the start is refused. A look that
// cannot tell whether a game holds it (a file that cannot serve, a lock the system will
// not test) says so: the game may be in play. A lock file missing or newly made may be
// one a game in play has not locked yet (the game takes the lock on the file at the name
// again within a second): it is looked at until it is three seconds old.
class SpawnedGame final : public GameRunner {
public:
    static constexpr const char* kProgram = "Glowmarsh";
    static constexpr const char* kLockName = "Glowmarsh";
    // A game whose lock file was removed or replaced takes the lock on the file at the
    // name again within about a second (two, while launchers' looks keep it waiting): a
    // lock file younger than this may be one a game has not found yet.
    static constexpr std::chrono::milliseconds kGameRelockTime{3000};

    // `relockTime`: how long a new lock file is watched before nobody is taken to hold
    // it. Tests whose lock files are all new, and whose games are all gone, shorten it.
    explicit SpawnedGame(std::chrono::milliseconds relockTime = kGameRelockTime) : m_relockTime(relockTime) {}

    std::optional<std::string> StartProblem() const override;
    std::optional<std::string> Start() override;
    bool HasEnded() override;
    LockLook LookAtLock() const override;
    LockLook GlanceAtLock() const override;
    std::optional<int> EndingSignal() const override;

    // The process started last; -1 before the first start. For logs and tests.
    int Pid() const { return m_current ? m_current->Pid() : -1; }

private:
    static std::string ProgramPath();
    LockLook Look(bool patient) const;
    // `patient`: a lock file missing or just made is watched until a game has had its
    // time to lock it.
    FileLock::Look LookAtFolderLock(bool patient) const;

    std::chrono::milliseconds m_relockTime;

    std::unique_ptr<ChildProgram> m_current;
    // Games started before the current one that had let their lock go but not yet
    // ended when the next was started: reaped as they end, so none stays a zombie.
    std::vector<std::unique_ptr<ChildProgram>> m_earlier;
};
