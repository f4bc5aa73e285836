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
// that lock file is made ready for every player, or the start is refused: also when a
// program holds it that lets no game lock it. A look that cannot tell whether a game
// holds it (a file that cannot serve, a lock the system will not test) says so: the game
// may be in play. A lock file missing or newly made may be one a game in play has not
// locked yet (the game takes the lock on the file at the name again within a second):
// it counts as young until it is three seconds old by the folder's own clock (a file
// server's may stand far from this machine's), and as young for those three seconds
// where that clock cannot be read.
class SpawnedGame final : public GameRunner {
public:
    static constexpr const char* kProgram = "Glowmarsh";
    static constexpr const char* kLockName = "Glowmarsh";
    // A game whose lock file was removed or replaced takes the lock on the file at the
    // name again within about a second (two, while launchers' looks keep it waiting): a
    // lock file younger than this may be one a game has not found yet.
    static constexpr std::chrono::milliseconds kGameRelockTime{3000};
    // How long a game waits for its lock at its start, as a launcher's look holds it for
    // a moment: a lock file that cannot be locked for that long keeps a game from it.
    static constexpr std::chrono::milliseconds kGameLockWait{1000};

    // `relockTime`: how long a new lock file is watched before nobody is taken to hold
    // it. Tests whose lock files are all new, and whose games are all gone, shorten it.
    explicit SpawnedGame(std::chrono::milliseconds relockTime = kGameRelockTime) : m_relockTime(relockTime) {}

    std::optional<std::string> StartProblem() const override;
    std::optional<std::string> Start() override;
    bool HasEnded() override;
    LockLook LookAtLock() const override;
    LockLook GlanceAtLock() const override;
    LockLook LookAtLockWithoutWaiting() const override;
    std::optional<int> EndingSignal() const override;

    // The process started last; -1 before the first start. For logs and tests.
    int Pid() const { return m_current ? m_current->Pid() : -1; }

private:
    // What a look makes of a free lock file just made.
    enum class Youth {
        WaitedOut,  // looked at again until a game has had its time to lock it
        Told,       // told young at once
        Ignored,    // taken for free
    };
    // The lock file looked at last, and when its youth ends.
    struct SeenFile {
        std::string path;
        std::chrono::system_clock::time_point changed;  // its ctime, on the folder's clock
        std::chrono::steady_clock::time_point youthEnds;
    };

    static std::string ProgramPath();
    LockLook Look(Youth youth) const;
    FileLock::Look LookAtFolderLock(Youth youth, bool& young) const;
    FileLock::Look WaitOutYouth(const std::string& path, FileLock::Look look) const;
    bool IsYoung(const std::string& path, const FileLock::Look& look) const;
    std::chrono::steady_clock::time_point YouthEnds(const std::string& path,
                                                    std::chrono::system_clock::time_point changed) const;

    std::chrono::milliseconds m_relockTime;
    // Kept between looks, so that the folder's clock is read once a lock file, and a
    // file that stays young where it cannot be read stays so for one relock time only.
    mutable std::optional<SeenFile> m_lastSeen;

    std::unique_ptr<ChildProgram> m_current;
    // Games started before the current one that had let their lock go but not yet
    // ended when the next was started: reaped as they end, so none stays a zombie.
    std::vector<std::unique_ptr<ChildProgram>> m_earlier;
};
