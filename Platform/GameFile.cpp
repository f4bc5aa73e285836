#include "Platform/GameFile.h"

#include "Platform/PathResolver.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// Writes a sibling file and renames it over `path`, so readers and crashes see either
// the old or the new file whole. An existing file keeps its permissions.
bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes)
{
    static std::atomic<unsigned> s_serial{0};
    const std::string temp = path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(s_serial++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat old {};
    bool ok = WriteAll(fd, bytes);
    if (ok && ::stat(path.c_str(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

}  // namespace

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

bool ReplaceGameFile(std::string_view gamePath, std::span<const uint8_t> bytes)
{
    const std::string path = PathResolver::Resolve(gamePath);
    if (path.empty())
        return false;
    std::vector<uint8_t> old;
    if (!ReadGameFile(path, old) && GameFileExists(path))
        return false;
    return ReplaceFile(path, bytes);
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
