/*
 * Forks a child, keeps its process id and collects its end through waitpid, remembering the result
 * in m_status. Start and Fork clear that result for the new child, HasExited fills it without
 * blocking, and WaitExit polls HasExited until its deadline. Signal and the destructor look at it
 * first, so an id already collected is not signalled.
 */
#include "support/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

ChildProcess::~ChildProcess()
{
    if (m_pid > 0 && !HasExited()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool ChildProcess::Start(const std::string& program, const std::string& workingDir,
                         const std::vector<std::pair<std::string, std::string>>& extraEnv,
                         const std::string& stderrFile)
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // A folder that can't be entered or a program that can't be run ends the copy with 127.
        // Start has returned true by then, so the failure shows only in the exit status.
        if (chdir(workingDir.c_str()) != 0)
            _exit(127);
        for (const auto& [name, value] : extraEnv)
            setenv(name.c_str(), value.c_str(), 1);
        if (!stderrFile.empty()) {
            const int fd = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, STDERR_FILENO);
                close(fd);
            }
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    m_pid = pid;
    m_status.reset();
    return true;
}

bool ChildProcess::HasExited()
{
    if (m_status)
        return true;
    // With no child started this counts as ended, so WaitExit returns at once, with an empty
    // status.
    if (m_pid <= 0)
        return true;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid)
        return false;
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

bool ChildProcess::Fork(const std::function<int()>& work)
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0)
        _exit(work());  // no test teardown, no sanitizer report of the copy's leftovers
    m_pid = pid;
    m_status.reset();
    return true;
}

std::optional<int> ChildProcess::WaitExit(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!HasExited()) {
        // Checked after HasExited, so a timeout of 0 still takes one look.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_status;
}

void ChildProcess::Signal(int signalNumber) const
{
    // Once its exit has been collected the process id is free, and may already be
    // another program's.
    if (m_pid > 0 && !m_status)
        kill(m_pid, signalNumber);
}
