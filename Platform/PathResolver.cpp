#include "Platform/PathResolver.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), FoldAscii);
    return out;
}

std::string JoinFolder(const std::string& folder, std::string_view name)
{
    std::string out = folder;
    if (out.empty() || out.back() != '/')
        out += '/';
    out += name;
    return out;
}

// The names in one folder, grouped by their case-folded spelling. Each group is sorted
// so that the pick among case twins does not depend on the order of the listing.
using Listing = std::unordered_map<std::string, std::vector<std::string>>;

// A folder's last change as the file system stamps it; nullopt when it cannot be read.
std::optional<timespec> ChangeTime(const std::string& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_mtim;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// File times are stamped from a clock that moves in steps: a folder changed within a
// step of its listing may show the same time before and after. Only a listing taken when
// the folder's time was older than this is known to hold for as long as the time stays.
constexpr time_t kSettledSeconds = 2;

struct CachedListing {
    Listing names;
    timespec changed{};    // the folder's time when listed
    bool settled = false;  // the folder had not changed for a while when listed
};

class FolderCache {
public:
    // The spelling on disk of `name` inside the absolute `folder`; nullopt when no
    // spelling exists. A folder that cannot be listed takes `name` as given.
    std::optional<std::string> Match(const std::string& folder, const std::string& name);
    void Clear() { m_listings.clear(); }

private:
    // fresh: the folder may have changed since its cached listing. It is listed again
    // unless its time shows it has not (listing a large folder on every miss is slow).
    const Listing* Listed(const std::string& folder, bool fresh);

    std::unordered_map<std::string, CachedListing> m_listings;  // by absolute folder path
};

std::optional<std::string> FolderCache::Match(const std::string& folder, const std::string& name)
{
    const std::string folded = Folded(name);
    for (const bool fresh : {false, true}) {
        const Listing* listing = Listed(folder, fresh);
        if (!listing)
            return name;
        const auto group = listing->find(folded);
        if (group == listing->end())
            continue;  // a file may have appeared since the listing: list again
        const std::vector<std::string>& twins = group->second;
        if (std::find(twins.begin(), twins.end(), name) != twins.end())
            return name;
        // A cached twin may have been deleted, or renamed into another case, since.
        std::error_code error;
        if (fresh || fs::exists(fs::symlink_status(JoinFolder(folder, twins.front()), error)))
            return twins.front();
    }
    return std::nullopt;
}

const Listing* FolderCache::Listed(const std::string& folder, bool fresh)
{
    const auto cached = m_listings.find(folder);
    const std::optional<timespec> changed = fresh || cached == m_listings.end() ? ChangeTime(folder) : std::nullopt;
    if (cached != m_listings.end()
        && (!fresh || (cached->second.settled && changed && SameTime(*changed, cached->second.changed))))
        return &cached->second.names;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    Listing listing;
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().string();
        listing[Folded(name)].push_back(std::move(name));
    }
    if (error) {
        m_listings.erase(folder);
        return nullptr;
    }
    for (auto& group : listing)
        std::sort(group.second.begin(), group.second.end());
    CachedListing& kept = m_listings[folder];
    kept.names = std::move(listing);
    kept.changed = changed.value_or(timespec{});
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Read before the listing, so a change during it shows as a newer time later.
    kept.settled = changed && changed->tv_sec + kSettledSeconds < now.tv_sec;
    return &kept.names;
}

std::mutex g_cacheMutex;
FolderCache g_cache;

// A game path taken apart: where it starts and its components, with "." and empty
// components dropped and ".." folded in (a relative path may keep leading "..").
struct SplitPath {
    bool absolute = false;
    std::vector<std::string> parts;
};

std::string SystemTempFolder()
{
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    return error ? std::string("/tmp") : temp.string();
}

void AddComponents(std::string_view text, SplitPath& split)
{
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t next = text.find('/', pos);
        if (next == std::string_view::npos)
            next = text.size();
        const std::string_view part = text.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty() || part == ".")
            continue;
        if (part != "..")
            split.parts.emplace_back(part);
        else if (!split.parts.empty() && split.parts.back() != "..")
            split.parts.pop_back();
        else if (!split.absolute)
            split.parts.emplace_back(part);  // above the installation folder
    }
}

// "C:/temp" or "C:/temp/...", in any case: the folder Windows programs used for scratch.
bool IsTempDrive(std::string_view slashed)
{
    if (slashed.size() < 7 || FoldAscii(slashed[0]) != 'c' || slashed.substr(1, 2) != ":/")
        return false;
    const std::string_view rest = slashed.substr(3);
    return Folded(rest.substr(0, 4)) == "temp" && (rest.size() == 4 || rest[4] == '/');
}

SplitPath Split(std::string_view gamePath)
{
    std::string slashed(gamePath);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    SplitPath split;
    // Only a real '/' marks a host path; a leading '\' is the installation folder.
    split.absolute = gamePath.front() == '/';
    if (IsTempDrive(slashed)) {
        split.absolute = true;
        AddComponents(SystemTempFolder(), split);
        AddComponents(std::string_view(slashed).substr(7), split);
        return split;
    }
    AddComponents(slashed, split);
    return split;
}

std::string Join(const std::vector<std::string>& parts, bool absolute)
{
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty() || absolute)
            out += '/';
        out += part;
    }
    if (out.empty())
        out.push_back(absolute ? '/' : '.');
    return out;
}

// Replaces each component with its spelling on disk, up to the first that is missing.
void MatchCase(const std::string& base, std::vector<std::string>& parts)
{
    std::string folder = base;
    for (std::string& part : parts) {
        if (part == "..") {
            folder = fs::path(folder).parent_path().string();
            continue;
        }
        std::optional<std::string> found = g_cache.Match(folder, part);
        if (!found)
            return;
        part = std::move(*found);
        folder = JoinFolder(folder, part);
    }
}

}  // namespace

std::string PathResolver::Resolve(std::string_view gamePath)
{
    if (gamePath.empty())
        return {};
    SplitPath split = Split(gamePath);
    std::string base = "/";
    if (!split.absolute) {
        std::error_code error;
        base = fs::current_path(error).string();
        if (error)
            return Join(split.parts, false);  // no folder to compare with
    }
    {
        const std::lock_guard<std::mutex> lock(g_cacheMutex);
        MatchCase(base, split.parts);
    }
    return Join(split.parts, split.absolute);
}

void PathResolver::ForgetCache()
{
    const std::lock_guard<std::mutex> lock(g_cacheMutex);
    g_cache.Clear();
}
