#pragma once
#include <optional>
#include <string>
#include <sys/types.h>

// A program started by this one, the way the shell starts a program by its file name:
// no arguments, this program's current directory and environment. The caller watches
// it end without waiting for it. Dropping the object leaves the program running; one
// that has ended by then is a zombie until this program ends.
class ChildProgram {
public:
    ChildProgram() = default;
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Why `path` cannot be started as a program ("no such file", "not executable"), or
    // nothing when it looks startable. The start itself may still fail.
    static std::optional<std::string> StartProblem(const std::string& path);

    // Starts `path` (relative to the current directory, or absolute; no search of PATH)
    // with argv[0] its file name. Nothing on success, else why it did not start. A program
    // started earlier by this object is forgotten, not stopped.
    std::optional<std::string> Start(const std::string& path);

    // True while the program started last still runs; false once it has ended (it is
    // then reaped) or when none was started.
    bool IsRunning();
    // How it ended: its exit status, or -1 for a signal. Nothing while it runs.
    std::optional<int> ExitStatus() const { return m_status; }
    // The signal that ended it (a kill, a crash); nothing while it runs or when it exited.
    std::optional<int> EndingSignal() const { return m_signal; }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
    std::optional<int> m_signal;
};
