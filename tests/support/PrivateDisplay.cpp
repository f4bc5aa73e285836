#include "support/PrivateDisplay.h"
#include "support/HangBound.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <chrono>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// How long Xvfb may take to end after it was asked to; a server that takes longer (a
// loaded machine can make it slow, never this slow) is killed.
constexpr auto kEndGrace = std::chrono::seconds(10);

}  // namespace

PrivateDisplay::PrivateDisplay()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    const pid_t testProgram = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        close(pipeFds[0]);
        // A test program that is killed (a time limit, a crash) takes its server along:
        // nobody else would end it. The signal comes when the forking thread ends, so
        // displays are made on the test's main thread.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != testProgram)
            _exit(127);
        // Xvfb reports every display number it finds taken; that is no news to a test.
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            dup2(devNull, STDERR_FILENO);
        const std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (m_pid < 0) {
        close(pipeFds[0]);
        return;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd waitFor{pipeFds[0], POLLIN, 0};
    // Xvfb's start (keyboard maps compiled by a child process) has taken over ten seconds
    // on a loaded two-core machine.
    const auto deadline = std::chrono::steady_clock::now() + HangBound::OneWait();
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&waitFor, 1, static_cast<int>(left.count())) <= 0)
            break;
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(pipeFds[0]);
    if (!number.empty())
        m_name = ":" + number;
}

PrivateDisplay::~PrivateDisplay()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kEndGrace;
    while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
