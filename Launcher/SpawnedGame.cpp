#include "Launcher/SpawnedGame.h"

#include "Handover/GameLock.h"
#include "Launcher/LauncherTexts.h"

#include "Platform/FileLock.h"
#include "Platform/PathResolver.h"

#include <algorithm>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kRelookPause = 50ms;

// Whether the lock file was made (or changed its mode) so lately that a game which held
// the one before it may not have locked it yet.
bool IsYoung(const FileLock::Look& look, std::chrono::system_clock::time_point now,
             std::chrono::milliseconds relockTime)
{
    return look.changed && now < *look.changed + relockTime;
}

// A free lock file too young to tell, looked at again until a game has had its time to
// lock it (`relockTime`). The wait never exceeds that time, whatever the file's date says.
FileLock::Look WaitOutYouth(const std::string& path, FileLock::Look look, std::chrono::milliseconds relockTime)
{
    const auto deadline = std::chrono::steady_clock::now() + relockTime;
    while (look.presence == FileLock::Presence::Free && IsYoung(look, std::chrono::system_clock::now(), relockTime) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kRelookPause);
        look = FileLock::LookAt(path);
    }
    return look;
}

// The game's lock file as every player needs it: made when missing, given the mode every
// player needs when this user owns it. Nothing, or why it cannot serve.
std::optional<std::string> MakeReady(const std::string& path)
{
    FileLock maker(path, 0ms);  // let go at once: a game starting meanwhile waits it out
    switch (maker.Acquire()) {
    case FileLock::Outcome::Held:
    case FileLock::Outcome::Busy:
    case FileLock::Outcome::NoFolder:  // no folder, no game's files to keep apart
        return std::nullopt;
    case FileLock::Outcome::Unusable:
    case FileLock::Outcome::Unavailable:
        break;
    }
    return path + " " + maker.Problem();
}

}  // namespace

std::string SpawnedGame::ProgramPath()
{
    // The program's spelling on disk; "./" keeps it a file of the installation folder.
    const std::string resolved = PathResolver::Resolve(kProgram);
    return resolved.starts_with('/') ? resolved : "./" + resolved;
}

std::optional<std::string> SpawnedGame::StartProblem() const
{
    if (std::optional<std::string> problem = ChildProgram::StartProblem(ProgramPath()))
        return problem;
    if (std::optional<std::string> problem = MakeReady(FileLock::FolderLockPath(kGameLockFile)))
        return launcher_texts::kGameLockFileLead + *problem + launcher_texts::kGameLockCannotServe;
    return std::nullopt;
}

std::optional<std::string> SpawnedGame::Start()
{
    auto next = std::make_unique<ChildProgram>();
    if (std::optional<std::string> problem = next->Start(ProgramPath()))
        return problem;
    if (m_current && m_current->IsRunning())
        m_earlier.push_back(std::move(m_current));
    m_current = std::move(next);
    return std::nullopt;
}

bool SpawnedGame::HasEnded()
{
    std::erase_if(m_earlier, [](const std::unique_ptr<ChildProgram>& game) { return !game->IsRunning(); });
    return !m_current || !m_current->IsRunning();
}

std::optional<int> SpawnedGame::EndingSignal() const
{
    return m_current ? m_current->EndingSignal() : std::nullopt;
}

GameRunner::LockLook SpawnedGame::LookAtLock() const
{
    return Look(true);
}

GameRunner::LockLook SpawnedGame::GlanceAtLock() const
{
    return Look(false);
}

GameRunner::LockLook SpawnedGame::Look(bool patient) const
{
    LockLook look;
    // The user's own lock, and the folder's, which a game started by a launcher of
    // another user or runtime folder holds as well.
    const std::string ownPath = FileLock::RuntimeLockPath(kLockName);
    const FileLock::Look own = FileLock::LookAt(ownPath);
    const FileLock::Look folder = LookAtFolderLock(patient);
    look.held = own.presence == FileLock::Presence::Held || folder.presence == FileLock::Presence::Held;
    if (own.presence == FileLock::Presence::InDoubt)
        look.doubt = ownPath + " " + own.problem;
    if (folder.presence == FileLock::Presence::InDoubt)
        look.doubt = FileLock::FolderLockPath(kGameLockFile) + " " + folder.problem;
    return look;
}

FileLock::Look SpawnedGame::LookAtFolderLock(bool patient) const
{
    const std::string path = FileLock::FolderLockPath(kGameLockFile);
    FileLock::Look look = FileLock::LookAt(path);
    if (look.presence == FileLock::Presence::Missing) {
        // Removed, perhaps under a game in play, which makes it again: made here, it is
        // watched as any young file is. Where it cannot be made, nobody can tell.
        if (std::optional<std::string> problem = MakeReady(path)) {
            look.presence = FileLock::Presence::InDoubt;
            look.problem = problem->substr(path.size() + 1);
            return look;
        }
        look = FileLock::LookAt(path);
    }
    return patient ? WaitOutYouth(path, look, m_relockTime) : look;
}
