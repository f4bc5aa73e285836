#include "Launcher/SpawnedGame.h"

#include "Handover/GameLock.h"
#include "Launcher/LauncherTexts.h"

#include "Platform/FileLock.h"
#include "Platform/FolderClock.h"
#include "Platform/PathResolver.h"

#include <algorithm>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kRelookPause = 50ms;

// What making the game's lock file ready found: how the lock went, and why the file
// cannot serve (Unusable, Unavailable).
struct Readiness {
    FileLock::Outcome outcome;
    std::string problem;
};

// The game's lock file as every player needs it: made when missing, given the mode every
// player needs when this user owns it, then locked for a moment, for `wait` at most
// while another holds it.
Readiness MakeReady(const std::string& path, std::chrono::milliseconds wait)
{
    FileLock maker(path, wait);  // let go at once: a game starting meanwhile waits it out
    const FileLock::Outcome outcome = maker.Acquire();
    return {outcome, maker.Problem()};
}

bool CannotServe(FileLock::Outcome outcome)
{
    switch (outcome) {
    case FileLock::Outcome::Held:
    case FileLock::Outcome::Busy:
    case FileLock::Outcome::NoFolder:  // no folder, no game's files to keep apart
        return false;
    case FileLock::Outcome::Unusable:
    case FileLock::Outcome::Unavailable:
        return true;
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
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
    const std::string path = FileLock::FolderLockPath(kGameLockFile);
    const Readiness readiness = MakeReady(path, kGameLockWait);
    if (CannotServe(readiness.outcome))
        return launcher_texts::kGameLockFileLead + path + " " + readiness.problem + launcher_texts::kGameLockCannotServe;
    // Kept from an exclusive lock for as long as a game waits for it, by a holder that a
    // look (a shared lock) finds gone: a program holds a shared lock on it, and a game
    // started now could not take its lock. Held, it is a game's, started meanwhile.
    if (readiness.outcome == FileLock::Outcome::Busy &&
        FileLock::LookAt(path).presence == FileLock::Presence::Free)
        return launcher_texts::kGameLockFileLead + path + launcher_texts::kGameLockLetsNoGameLock;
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
    return Look(Youth::WaitedOut);
}

GameRunner::LockLook SpawnedGame::GlanceAtLock() const
{
    return Look(Youth::Ignored);
}

GameRunner::LockLook SpawnedGame::LookAtLockWithoutWaiting() const
{
    return Look(Youth::Told);
}

GameRunner::LockLook SpawnedGame::Look(Youth youth) const
{
    LockLook look;
    // The user's own lock, and the folder's, which a game started by a launcher of
    // another user or runtime folder holds as well.
    const std::string ownPath = FileLock::RuntimeLockPath(kLockName);
    const FileLock::Look own = FileLock::LookAt(ownPath);
    const FileLock::Look folder = LookAtFolderLock(youth, look.young);
    look.held = own.presence == FileLock::Presence::Held || folder.presence == FileLock::Presence::Held;
    if (own.presence == FileLock::Presence::InDoubt)
        look.doubt = ownPath + " " + own.problem;
    if (folder.presence == FileLock::Presence::InDoubt)
        look.doubt = FileLock::FolderLockPath(kGameLockFile) + " " + folder.problem;
    return look;
}

FileLock::Look SpawnedGame::LookAtFolderLock(Youth youth, bool& young) const
{
    const std::string path = FileLock::FolderLockPath(kGameLockFile);
    FileLock::Look look = FileLock::LookAt(path);
    if (look.presence == FileLock::Presence::Missing) {
        // Removed, perhaps under a game in play, which makes it again: made here, it is
        // watched as any young file is. Where it cannot be made, nobody can tell.
        const Readiness readiness = MakeReady(path, 0ms);
        if (CannotServe(readiness.outcome)) {
            look.presence = FileLock::Presence::InDoubt;
            look.problem = readiness.problem;
            return look;
        }
        look = FileLock::LookAt(path);
    }
    switch (youth) {
    case Youth::WaitedOut:
        return WaitOutYouth(path, look);
    case Youth::Told:
        young = IsYoung(path, look);
        return look;
    case Youth::Ignored:
        return look;
    }
    return look;
}

// A free lock file too young to tell, looked at again until a game has had its time to
// lock it. The wait never exceeds the relock time, whatever the file's date says, nor
// however often the file is made anew meanwhile.
FileLock::Look SpawnedGame::WaitOutYouth(const std::string& path, FileLock::Look look) const
{
    const auto deadline = std::chrono::steady_clock::now() + m_relockTime;
    while (IsYoung(path, look) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kRelookPause);
        look = FileLock::LookAt(path);
    }
    return look;
}

// Whether nobody holds the lock file, but it was made (or changed its mode) so lately
// that a game which held the one before it may not have locked it yet.
bool SpawnedGame::IsYoung(const std::string& path, const FileLock::Look& look) const
{
    if (look.presence != FileLock::Presence::Free || !look.changed)
        return false;
    const std::chrono::steady_clock::time_point ends = YouthEnds(path, *look.changed);
    return std::chrono::steady_clock::now() < ends;
}

std::chrono::steady_clock::time_point SpawnedGame::YouthEnds(const std::string& path,
                                                             std::chrono::system_clock::time_point changed) const
{
    if (m_lastSeen && m_lastSeen->path == path && m_lastSeen->changed == changed)
        return m_lastSeen->youthEnds;
    const auto now = std::chrono::steady_clock::now();
    // The file's date is the folder's clock's, so its age is told on that clock: read
    // once, it goes on as this machine's steady clock does. Where it cannot be read, the
    // file is as young as it can be: a game in doubt is a game in play, for one relock
    // time.
    std::chrono::milliseconds left = m_relockTime;
    if (m_relockTime > 0ms) {
        if (const std::optional<std::chrono::system_clock::time_point> folderNow = FolderNow(FolderOf(path)))
            left = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(changed + m_relockTime - *folderNow),
                              std::chrono::milliseconds{0}, m_relockTime);
    }
    m_lastSeen = SeenFile{path, changed, now + left};
    return m_lastSeen->youthEnds;
}
