#pragma once
// A forked copy of the test program that runs code under a file-size limit
// (RLIMIT_FSIZE, as a shell's "ulimit -f" or a container sets it): a write past the limit
// fails there after exactly the bytes below it, even for root, or ends the copy with
// SIGXFSZ, as the code under test has set that signal. An ordinary user cannot raise a
// limit once lowered, so the test program itself never takes one on.
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// How the copy ended, and what it said.
struct LimitedChildEnd {
    bool exited = false;            // it ended by itself, with `status`...
    int status = -1;
    int signal = 0;                 // ...or this signal ended it
    std::vector<std::string> said;  // what it passed to `say`, in order

    bool Clean() const { return exited && status == 0; }
    std::string Describe() const
    {
        if (exited)
            return "exited with " + std::to_string(status);
        const char* name = ::strsignal(signal);
        return "ended by signal " + std::to_string(signal) + " (" + (name ? name : "?") + ")";
    }
};

// In the copy only: no file of the process may grow past `bytes`, nor be written at or
// beyond that offset.
inline bool LimitFileSize(uint64_t bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// The id of a process that has ended: a copy that exits at once and is waited for.
inline pid_t EndedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

using SayInParent = std::function<void(const std::string& words)>;

// Runs `work` in a copy of the test program, which exits 0 when it returns true and 1
// otherwise (its own failed expectations print there; tell them with
// testing::Test::HasFailure). SIGXFSZ starts at its default, ending the process, as in a
// program just started, whatever the test program set before: the code under test
// decides. What the copy says comes back through a pipe, which no file-size limit counts.
inline LimitedChildEnd RunInLimitedChild(const std::function<bool(const SayInParent& say)>& work)
{
    LimitedChildEnd end;
    int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0)
        return end;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        const SayInParent say = [fd = pipeEnds[1]](const std::string& words) {
            const std::string framed = words + '\0';
            for (size_t sent = 0; sent < framed.size();) {
                const ssize_t n = ::write(fd, framed.data() + sent, framed.size() - sent);
                if (n <= 0)
                    return;
                sent += static_cast<size_t>(n);
            }
        };
        const bool ok = work(say);
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(ok ? 0 : 1);  // no test teardown, no sanitizer report of the copy's leftovers
    }
    ::close(pipeEnds[1]);
    std::string heard;
    char chunk[4096];
    ssize_t got = 0;
    while (child > 0 && ((got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)))
        heard.append(chunk, got > 0 ? static_cast<size_t>(got) : 0);
    ::close(pipeEnds[0]);
    if (child < 0)
        return end;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    end.exited = WIFEXITED(status);
    end.status = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    for (size_t start = 0; start < heard.size();) {
        const size_t stop = heard.find('\0', start);
        end.said.push_back(heard.substr(start, stop - start));
        start = stop == std::string::npos ? heard.size() : stop + 1;
    }
    return end;
}
