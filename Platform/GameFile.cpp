#include "Platform/GameFile.h"

#include "Platform/PathResolver.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <signal.h>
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
constexpr std::string_view kReplacementMark = ".new-";

bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes)
{
    static std::atomic<unsigned> s_serial{0};
    const std::string temp =
        path + std::string(kReplacementMark) + std::to_string(::getpid()) + "-" + std::to_string(s_serial++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat old {};
    bool ok = WriteAll(fd, bytes);
    if (ok && ::stat(path.c_str(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
#ifndef GLOWMARSH_FUZZ_NO_FSYNC
    ok = ok && ::fsync(fd) == 0;
#endif
    // The caller tells a full disk from other faults by errno: the step that failed
    // says why, not the tidying after it.
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = failure;
    }
    return ok;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name a program gave a file's sibling, or the file itself for a moment:
// "<file><mark><pid>..." with the id of the process that made it.
struct Sibling {
    std::string_view file;  // the name it belongs to
    pid_t maker = 0;
};

// `name` cut at the last `mark`, the process id that follows it and the rest after the id;
// nullopt when no id follows the mark or no file's name comes before it.
struct MarkedName {
    Sibling sibling;
    std::string_view afterId;
};
std::optional<MarkedName> SplitAtMark(std::string_view name, std::string_view mark)
{
    const size_t at = name.rfind(mark);
    if (at == std::string_view::npos || at == 0)
        return std::nullopt;
    const std::string_view rest = name.substr(at + mark.size());
    const std::string_view id = rest.substr(0, std::min(rest.find('-'), rest.size()));
    if (!AllDigits(id))
        return std::nullopt;
    const long long pid = std::stoll(std::string(id));
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return MarkedName{Sibling{name.substr(0, at), static_cast<pid_t>(pid)}, rest.substr(id.size())};
}

// A sibling ReplaceFile wrote: "<file>.new-<pid>-<n>".
std::optional<Sibling> ParseReplacement(std::string_view name)
{
    const std::optional<MarkedName> marked = SplitAtMark(name, kReplacementMark);
    if (!marked || marked->afterId.empty() || marked->afterId.front() != '-' || !AllDigits(marked->afterId.substr(1)))
        return std::nullopt;
    return marked->sibling;
}

// The name TryGameFileRemoval moves a file to for a moment: "<file>.removal-probe-<pid>".
constexpr std::string_view kRemovalProbeMark = ".removal-probe-";

std::optional<Sibling> ParseRemovalProbe(std::string_view name)
{
    const std::optional<MarkedName> marked = SplitAtMark(name, kRemovalProbeMark);
    if (!marked || !marked->afterId.empty())
        return std::nullopt;
    return marked->sibling;
}

bool ProcessIsGone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A sibling in a folder whose maker is gone.
struct LeftSibling {
    fs::path path;
    std::string file;  // the name it belongs to, in the same folder
};

// Whose siblings LeftBehindIn lists.
enum class Makers {
    Gone,  // only those of a process that is gone: a program still at work keeps its own
    Any,   // every one: the caller knows no program is at work on them
};

// The regular files in `folder` that `parse` reads as siblings, left by a program killed
// at work.
std::vector<LeftSibling> LeftBehindIn(const fs::path& folder, std::optional<Sibling> (*parse)(std::string_view),
                                      Makers makers)
{
    std::vector<LeftSibling> left;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::optional<Sibling> sibling = parse(name);
        if (sibling && (makers == Makers::Any || ProcessIsGone(sibling->maker)) && entry.is_regular_file(error))
            left.push_back({entry.path(), std::string(sibling->file)});
    }
    return left;
}

// Deletes the siblings in `folder` whose writer is gone and whose file `wanted` takes.
int RemoveStaleIn(const fs::path& folder, const std::function<bool(std::string_view file)>& wanted)
{
    int removed = 0;
    std::error_code error;
    for (const LeftSibling& stale : LeftBehindIn(folder, ParseReplacement, Makers::Gone))
        if (wanted(stale.file))
            removed += fs::remove(stale.path, error) ? 1 : 0;
    return removed;
}

// rename(2) that never takes the place of an existing name: 0, or the system's error
// (EEXIST when `to` exists). The kernel checks and moves in one step where the file
// system allows it; elsewhere (NFS refuses the flag) the check comes just before the move.
int RenameWithoutReplacing(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat existing {};
    if (::lstat(to, &existing) == 0)
        return EEXIST;
    return ::rename(from, to) == 0 ? 0 : errno;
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

std::vector<std::string> GameFolderNames(std::string_view folderGamePath)
{
    std::vector<std::string> names;
    const std::string folder = PathResolver::Resolve(folderGamePath);
    if (folder.empty())
        return names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator(); entry.increment(error))
        names.push_back(entry->path().filename().string());
    return names;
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
    // Sized once from the file's length and read in one go: a large file grown chunk by
    // chunk is copied over and over. A file that grows meanwhile, or one whose length
    // the system does not tell (a pipe), is read on to its end all the same.
    struct stat info {};
    if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        bytes.resize(static_cast<size_t>(info.st_size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    }
    uint8_t chunk[16384];
    size_t got = 0;
    while (!std::ferror(file) && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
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
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    std::vector<uint8_t> old;
    if (!ReadGameFile(path, old)) {
        const int readError = errno;
        if (GameFileExists(path)) {
            errno = readError;
            return false;
        }
    }
    // The rename would replace a file whatever its own permissions say: a file the
    // player protected is checked here.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 &&
        ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)) {
        errno = EACCES;
        return false;
    }
    return ReplaceFile(path, bytes);
}

int RemoveStaleReplacements(std::string_view gamePath)
{
    const fs::path path(PathResolver::Resolve(gamePath));
    if (path.empty() || !path.has_filename())
        return 0;
    const std::string base = path.filename().string();
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return RemoveStaleIn(folder, [&base](std::string_view file) { return file == base; });
}

int RemoveStaleReplacementsIn(std::string_view folderGamePath)
{
    const fs::path folder(PathResolver::Resolve(folderGamePath));
    if (folder.empty())
        return 0;
    return RemoveStaleIn(folder, [](std::string_view) { return true; });
}

void TreatFileSizeLimitAsWriteError()
{
    ::signal(SIGXFSZ, SIG_IGN);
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

int TryGameFileRemoval(std::string_view gamePath)
{
    const std::string path = PathResolver::Resolve(gamePath);
    if (path.empty())
        return ENOENT;
    // Removing a name and moving it within its folder ask the same of the folder and the
    // file (write permission on the folder, the sticky bit's owner rule, a writable
    // disk, a file not immutable), where a second name (link) asks more: file systems
    // without hard links, and protected_hardlinks for another's file, refuse it though
    // removal works. Only a folder differs: unlink refuses it, rename does not.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    // A name of this process only, so the move takes no one's file; one left by a kill
    // between the moves is put back by the folder's next writer (RestoreRemovalProbesIn).
    const std::string probe = path + std::string(kRemovalProbeMark) + std::to_string(::getpid());
    if (const int aside = RenameWithoutReplacing(path.c_str(), probe.c_str()); aside != 0)
        return aside == ENOENT ? 0 : aside;
    return RenameWithoutReplacing(probe.c_str(), path.c_str());
}

RemovalProbes RestoreRemovalProbesIn(std::string_view folderGamePath)
{
    RemovalProbes probes;
    const fs::path folder(PathResolver::Resolve(folderGamePath));
    if (folder.empty())
        return probes;
    // Whatever process id a probe names: the id of a killed check may belong to another
    // process by now (after a reboot, or in a sandbox that hands out the same few ids).
    for (const LeftSibling& probe : LeftBehindIn(folder, ParseRemovalProbe, Makers::Any)) {
        const fs::path file = folder / probe.file;
        const int back = RenameWithoutReplacing(probe.path.c_str(), file.c_str());
        if (back == 0) {
            ++probes.restored;
            continue;
        }
        std::fprintf(stderr, "%s stays under %s: %s\n", file.c_str(), probe.path.filename().c_str(),
                     back == EEXIST ? "a newer file has its name" : std::strerror(back));
        probes.left.push_back({probe.file, probe.path.filename().string(), back});
    }
    return probes;
}

bool TruncateGameFile(std::string_view gamePath, uint64_t length)
{
    const std::string path = PathResolver::Resolve(gamePath);
    return !path.empty() && length <= static_cast<uint64_t>(std::numeric_limits<off_t>::max()) &&
           ::truncate(path.c_str(), static_cast<off_t>(length)) == 0;
}

bool SyncGameFile(std::string_view gamePath)
{
    const std::string path = PathResolver::Resolve(gamePath);
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
#ifdef GLOWMARSH_FUZZ_NO_FSYNC
    const bool ok = true;
#else
    const bool ok = ::fsync(fd) == 0;
#endif
    return (::close(fd) == 0) && ok;
}
