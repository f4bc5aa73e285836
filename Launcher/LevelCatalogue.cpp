/*
 * Builds a lookup from level id to title and difficulty out of a folder's mission databases. Load
 * resolves the folder, walks its sorted file names and hands each file's records to Add, which
 * overwrites, so the sort order settles which title an id keeps. Find only looks ids up.
 */
#include "Launcher/LevelCatalogue.h"

#include "Launcher/MissionDatabase.h"
#include "Platform/PathResolver.h"
#include "Base/AsciiCase.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The database files of the folder, sorted by name without regard to case, so the
// order (and so which file decides) is the same on every machine.
std::vector<std::string> DatabaseFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // A folder that cannot be opened gives an empty list. The increment sets error afresh, so one
    // file's failed type check does not end the walk.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool database = (EndsWithIgnoreCase(name, ".ldb") && name.size() > 4) ||
                              (EndsWithIgnoreCase(name, ".ldbt") && name.size() > 5);
        if (database && it->is_regular_file(error))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        // A name that begins another sorts first: a.ldb comes before a.ldbt, so the latter's
        // records win.
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
    });
    return files;
}

}  // namespace

LevelCatalogue LevelCatalogue::Load(std::string_view folder)
{
    LevelCatalogue catalogue;
    const std::string resolved = PathResolver::Resolve(folder);
    for (const std::string& name : DatabaseFiles(resolved)) {
        MissionDatabase database;
        MissionDatabase::Load(resolved + "/" + name, database);
        catalogue.Add(database);
    }
    return catalogue;
}

void LevelCatalogue::Add(const MissionDatabase& database)
{
    for (const LevelDbRecord& record : database.Records())
        m_levels[record.levelId] = Level{record.title, record.difficulty};
}

const LevelCatalogue::Level* LevelCatalogue::Find(const RecordId& levelId) const
{
    const auto found = m_levels.find(levelId);
    // Points into the map: a later Add of the same id changes what the caller sees.
    return found == m_levels.end() ? nullptr : &found->second;
}
