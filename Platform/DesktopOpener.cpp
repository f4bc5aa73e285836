#include "Platform/DesktopOpener.h"

#include "Platform/PathResolver.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <spawn.h>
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

bool DesktopOpener::Open(std::string_view target)
{
    const std::string argument = OpenerArgument(target);
    // A short-lived shell starts xdg-open in the background and ends at once; waiting
    // for the shell reaps it, and xdg-open itself is adopted by the system.
    const char* argv[] = {"/bin/sh", "-c", "xdg-open \"$1\" >/dev/null 2>&1 &", "sh", argument.c_str(), nullptr};
    pid_t shell = 0;
    const int started = posix_spawn(&shell, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (started != 0) {
        std::fprintf(stderr, "DesktopOpener: [%s] cannot start xdg-open: %s\n", argument.c_str(), std::strerror(started));
        return false;
    }
    int status = 0;
    while (waitpid(shell, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}
