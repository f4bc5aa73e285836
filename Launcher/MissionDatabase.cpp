/*
 * Turns a mission's file into records in memory, all or nothing, and answers questions about them.
 * Load fills a fresh object and moves it over the caller's, so nothing of an earlier mission
 * survives; the const queries then scan the records in file order. Level and LevelListEntries skip
 * the same records, so an index into the entries also fits Level, while FindById looks at story
 * and special records too. Record pointers point into the object's own vector and must not be kept
 * across another Load.
 */
#include "Launcher/MissionDatabase.h"

#include "Platform/PathResolver.h"
#include "Base/AsciiCase.h"
#include "Base/ByteReader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool LessIgnoreCase(const std::string& a, const std::string& b)
{
    const auto lower = [](char c) { return AsciiLower(c); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

}  // namespace

StoreStatus MissionDatabase::Load(std::string_view gamePath, MissionDatabase& out)
{
    const std::string path(gamePath);
    const RecordFileContents contents = RecordFile(path, LevelDbRecord::kSize).Load();
    const std::string flaws = DescribeRecordFlaws(contents, path, "record", LevelDbRecord::Flaw);
    MissionDatabase database;
    database.m_damage = DescribeDamage(contents.status, path, flaws);
    // Decoding hangs on the damage text alone, so a refused file leaves the record list empty.
    if (database.m_damage.empty()) {
        ByteReader in(contents.bytes);
        LevelDbRecord record;
        while (in.Remaining() > 0 && LevelDbRecord::Decode(in, record))
            database.m_records.push_back(record);
    }
    out = std::move(database);
    // A status other than Ok wins; Flawed is reported for a file that read as Ok yet has a faulty
    // record.
    return contents.status == StoreStatus::Ok && !flaws.empty() ? StoreStatus::Flawed : contents.status;
}

std::string MissionDatabase::PathOf(std::string_view missionTitle)
{
    return std::string(kFolder) + "\\" + std::string(missionTitle) + ".ldb";
}

std::vector<std::string> MissionDatabase::ListMissions(std::string_view folder)
{
    std::vector<std::string> titles;
    std::error_code error;
    // Errors end the listing instead of throwing: a folder that cannot be opened gives an empty
    // list.
    for (fs::directory_iterator it(PathResolver::Resolve(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A file named just ".ldb" is skipped, since its title would be empty.
        if (EndsWithIgnoreCase(name, ".ldb") && name.size() > 4 && it->is_regular_file(error))
            titles.push_back(name.substr(0, name.size() - 4));
    }
    std::sort(titles.begin(), titles.end(), LessIgnoreCase);
    return titles;
}

size_t MissionDatabase::LevelCount() const
{
    return static_cast<size_t>(std::count_if(m_records.begin(), m_records.end(), [](const LevelDbRecord& r) { return r.IsLevel(); }));
}

const LevelDbRecord* MissionDatabase::Level(size_t n) const
{
    // n counts down on levels alone, because && tests IsLevel first. With the records story,
    // level, level, Level(1) passes the story, lowers n to 0 at the first level and returns the
    // second.
    for (const LevelDbRecord& record : m_records)
        if (record.IsLevel() && n-- == 0)
            return &record;
    return nullptr;
}

const LevelDbRecord* MissionDatabase::FindById(const RecordId& levelId) const
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [&levelId](const LevelDbRecord& r) { return r.levelId == levelId; });
    return found == m_records.end() ? nullptr : &*found;
}

std::vector<std::string> MissionDatabase::LevelListEntries() const
{
    std::vector<std::string> entries;
    for (const LevelDbRecord& record : m_records) {
        if (!record.IsLevel())
            continue;
        char number[16];
        std::snprintf(number, sizeof number, "%2d - ", static_cast<int>(entries.size() + 1));
        entries.push_back(number + record.title);
    }
    return entries;
}

std::string FormatLevelTime(int32_t seconds)
{
    char text[32];
    // Minutes run on past the hour: 3725 gives "62:05".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}
