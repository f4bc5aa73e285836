#pragma once
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// A program started by a test, in a folder of the test's choosing, with a few
// environment variables added to the test's own. Killed when the object goes.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Start(const std::string& program, const std::string& workingDir,
               const std::vector<std::pair<std::string, std::string>>& extraEnv = {},
               const std::string& stderrFile = "");
    // Runs `work` in a forked copy of the test program; its result (0 to 255) is the exit
    // status. For code that may never return, watched with WaitExit's deadline.
    bool Fork(const std::function<int()>& work);
    // The exit status once it has ended within `timeoutMs`; -1 for a crash by signal.
    std::optional<int> WaitExit(int timeoutMs);
    bool HasExited();
    // Nothing once the program's exit has been collected (HasExited, WaitExit).
    void Signal(int signalNumber) const;
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};
