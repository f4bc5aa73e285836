#include "Platform/DesktopOpener.h"

#include "Platform/PathResolver.h"
#include "Platform/SpawnAttributes.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// "scheme:" as URLs start: a letter, then letters, digits, '+', '-' or '.'. One letter
// is left out: "C:\..." is a Windows drive, not a scheme.
bool HasScheme(std::string_view target)
{
    const size_t colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(target[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(target[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

}  // namespace

std::string DesktopOpener::OpenerArgument(std::string_view target)
{
    if (HasScheme(target))
        return std::string(target);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(PathResolver::Resolve(target), error);
    return error ? PathResolver::Resolve(target) : absolute.string();
}

namespace {

// Runs the shell `script` with the opener's argument as $1 and `extraFd` (when not -1)
// as its descriptor 3, and waits for the shell, which puts the opener in the background
// and ends at once: xdg-open itself is then adopted by the system.
bool RunShell(const char* script, const std::string& argument, int extraFd)
{
    const char* argv[] = {"/bin/sh", "-c", script, "sh", argument.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (extraFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    pid_t shell = 0;
    const SpawnAttributes attributes;
    const int started =
        posix_spawn(&shell, "/bin/sh", &actions, attributes.Get(), const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        std::fprintf(stderr, "DesktopOpener: [%s] cannot start xdg-open: %s\n", argument.c_str(), std::strerror(started));
        return false;
    }
    int status = 0;
    while (waitpid(shell, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace

bool DesktopOpener::Open(std::string_view target)
{
    return RunShell("xdg-open \"$1\" >/dev/null 2>&1 &", OpenerArgument(target), -1);
}

int DesktopOpener::Start(std::string_view target)
{
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "DesktopOpener: cannot make a pipe: %s\n", std::strerror(errno));
        return -1;
    }
    if (ends[1] == 3) {
        // Given as itself, descriptor 3 would stay close-on-exec in the shell.
        const int moved = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 4);
        ::close(ends[1]);
        ends[1] = moved;
    }
    // The status goes to descriptor 3 once xdg-open has ended; xdg-open and whatever it
    // starts do not hold that descriptor, so a browser left running keeps nothing open.
    const bool started = RunShell("( xdg-open \"$1\" >/dev/null 2>&1 3>&-; echo $? >&3 ) &", OpenerArgument(target),
                                  ends[1]);
    ::close(ends[1]);
    if (!started) {
        ::close(ends[0]);
        return -1;
    }
    return ends[0];
}

std::optional<int> DesktopOpener::ExitStatus(int descriptor)
{
    char text[16] = {};
    ssize_t got = 0;
    while ((got = ::read(descriptor, text, sizeof text - 1)) < 0 && errno == EINTR) {
    }
    if (got <= 0 || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    return std::atoi(text);
}
