#include "Platform/GameFile.h"

#include "Platform/PathResolver.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

FILE* OpenGameFile(std::string_view gamePath, const char* mode)
{
    if (!mode)
        return nullptr;
    // glibc's 'e' is O_CLOEXEC; it must come before any ",ccs=" part of the mode.
    const std::string_view given(mode);
    const size_t flagsEnd = std::min(given.find(','), given.size());
    std::string hostMode(given.substr(0, flagsEnd));
    hostMode.push_back('e');
    hostMode.append(given.substr(flagsEnd));
    return std::fopen(PathResolver::Resolve(gamePath).c_str(), hostMode.c_str());
}

bool RemoveGameFile(std::string_view gamePath)
{
    return std::remove(PathResolver::Resolve(gamePath).c_str()) == 0;
}

bool GameFileExists(std::string_view gamePath)
{
    std::error_code error;
    return fs::exists(PathResolver::Resolve(gamePath), error);
}

bool ReadGameFile(std::string_view gamePath, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    FILE* file = OpenGameFile(gamePath, "rb");
    if (!file)
        return false;
    uint8_t chunk[16384];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool ok = !std::ferror(file);  // a folder opens, but reading it fails here
    std::fclose(file);
    if (!ok)
        bytes.clear();
    return ok;
}

bool MakeGameDirectory(std::string_view gamePath)
{
    const std::string path = PathResolver::Resolve(gamePath);
    if (path.empty())
        return false;
    std::error_code error;
    fs::create_directories(path, error);
    return !error && fs::is_directory(path, error);
}
