#include "Launcher/SpawnedGame.h"

#include "Handover/GameLock.h"

#include "Platform/FileLock.h"
#include "Platform/PathResolver.h"

#include <algorithm>

std::string SpawnedGame::ProgramPath()
{
    // The program's spelling on disk; "./" keeps it a file of the installation folder.
    const std::string resolved = PathResolver::Resolve(kProgram);
    return resolved.starts_with('/') ? resolved : "./" + resolved;
}

std::optional<std::string> SpawnedGame::StartProblem() const
{
    return ChildProgram::StartProblem(ProgramPath());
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

bool SpawnedGame::IsLockHeld() const
{
    // The user's own lock, and the folder's, which a game started by a launcher of
    // another user or runtime folder holds as well.
    return FileLock::IsHeldElsewhere(FileLock::RuntimeLockPath(kLockName)) ||
           FileLock::IsHeldElsewhere(FileLock::FolderLockPath(kGameLockFile));
}
