#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Content that may lie loose on disk or inside the content archive. The loose file
// always wins; the archive is asked only when the file cannot be read from disk. The
// model loader passes ".\Data.ccf", the movie loader "Data.ccf".
class ContentFile {
public:
    ContentFile() = delete;

    // The whole of gamePath from disk, else the archive entry of that name. False, with
    // bytes empty, when neither holds it (an empty path fails at once).
    static bool Load(std::string_view gamePath, std::string_view archivePath, std::vector<uint8_t>& bytes);
    // The archive half alone, for a loader that has read (or failed to read) the loose
    // file its own way. False, with bytes empty, when the archive does not hold it.
    static bool LoadArchived(std::string_view gamePath, std::string_view archivePath, std::vector<uint8_t>& bytes);
};
