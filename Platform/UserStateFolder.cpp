/*
 * Works out two folder paths, one from the environment and one from the current directory, and
 * creates neither.
 */
#include "Platform/UserStateFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// A relative value is to be ignored, as the XDG rules say: it would name another folder
// from every working directory.
std::optional<std::string> AbsoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return std::nullopt;
    std::string folder(value);
    // "/home/a//" becomes "/home/a", while "/" alone keeps its slash.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace

std::optional<std::string> UserStateFolder(std::string_view program)
{
    if (const std::optional<std::string> state = AbsoluteVariable("XDG_STATE_HOME"))
        return *state + "/" + std::string(program);
    // A home of "/" is dropped before joining, which gives "/.local/state/x" and not
    // "//.local/state/x".
    if (const std::optional<std::string> home = AbsoluteVariable("HOME"))
        return (*home == "/" ? "" : *home) + "/.local/state/" + std::string(program);
    return std::nullopt;
}

std::optional<std::string> InstallationFolderPath()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
        return std::nullopt;
    const std::filesystem::path resolved = std::filesystem::canonical(current, error);
    // When the links cannot be resolved, the path as the system reported it still serves.
    return error ? current.string() : resolved.string();
}
