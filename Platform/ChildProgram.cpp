#include "Platform/ChildProgram.h"

#include "Platform/SpawnAttributes.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::optional<std::string> ChildProgram::StartProblem(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return path + ": " + std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return path + ": not a program file";
    if (::access(path.c_str(), X_OK) != 0)
        return path + ": " + std::strerror(errno);
    return std::nullopt;
}

std::optional<std::string> ChildProgram::Start(const std::string& path)
{
    if (std::optional<std::string> problem = StartProblem(path))
        return problem;
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char* argv[] = {name.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn reports a failed exec as its own result, so a program that cannot
    // run is told here and never mistaken for one that ended at once.
    const SpawnAttributes attributes;
    const int result = ::posix_spawn(&pid, path.c_str(), nullptr, attributes.Get(), argv, environ);
    if (result != 0)
        return path + ": " + std::strerror(result);
    m_pid = pid;
    m_status.reset();
    m_signal.reset();
    return std::nullopt;
}

bool ChildProgram::IsRunning()
{
    if (m_pid <= 0 || m_status)
        return false;
    int status = 0;
    pid_t reaped = -1;
    do
        reaped = ::waitpid(m_pid, &status, WNOHANG);
    while (reaped < 0 && errno == EINTR);
    if (reaped == 0)
        return true;
    // Reaped now, or already reaped by someone else (ECHILD): either way it is gone.
    m_status = reaped == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (reaped == m_pid && WIFSIGNALED(status))
        m_signal = WTERMSIG(status);
    return false;
}
