/*
 * Starts scripts and programs that go on running after the call returns. A short-lived shell puts
 * the work in the background and exits, and only that shell is waited for, so success means that
 * the work was launched, not that it went well. IsOnPath tells beforehand whether a program can be
 * found.
 */
#include "Platform/BackgroundCommand.h"

#include "Platform/PathResolver.h"
#include "Platform/SpawnAttributes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// `/bin/sh -c <line> sh <arguments...>`, waited for; the line puts the real work in
// the background.
bool RunShell(const char* line, const std::vector<std::string>& arguments)
{
    // The argv entries point into the caller's strings, which must stay unchanged until the spawn;
    // the casts only suit its signature. The last "sh" becomes $0, so the arguments begin at $1.
    std::vector<char*> argv = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(line),
                               const_cast<char*>("sh")};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t shell = 0;
    const SpawnAttributes attributes;
    // posix_spawn returns the error number itself, so the message uses that and not errno.
    const int started = posix_spawn(&shell, "/bin/sh", nullptr, attributes.Get(), argv.data(), environ);
    if (started != 0) {
        std::fprintf(stderr, "BackgroundCommand: cannot start /bin/sh: %s\n", std::strerror(started));
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait; trying again makes sure the shell is reaped and its status
    // is filled in.
    while (waitpid(shell, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool BackgroundCommand::RunScript(const std::string& gamePath)
{
    std::error_code error;
    const std::filesystem::path script = std::filesystem::absolute(PathResolver::Resolve(gamePath), error);
    if (error || !std::filesystem::is_regular_file(script, error)) {
        std::fprintf(stderr, "BackgroundCommand: [%s] no such script\n", gamePath.c_str());
        return false;
    }
    // Paths travel as $1 and $2, not inside the line, so spaces and quotes in them stay literal:
    // "/games/my mod/run.sh" gives "/games/my mod" and "run.sh". The script thus runs in its own
    // folder.
    return RunShell("cd \"$1\" && /bin/sh \"$2\" </dev/null >/dev/null 2>&1 &",
                    {script.parent_path().string(), script.filename().string()});
}

bool BackgroundCommand::Run(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunShell("\"$@\" </dev/null >/dev/null 2>&1 &", all);
}

bool BackgroundCommand::IsOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    if (!path || program.empty() || program.find('/') != std::string::npos)
        return false;
    std::string folders = path;
    size_t start = 0;
    // Equality lets an empty last entry count: in "/bin:" the start reaches 5, the length, and the
    // empty folder is read as the current one.
    while (start <= folders.size()) {
        const size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
        // Folders can pass the X_OK test too, so the candidate must also be a regular file.
        if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate))
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}
