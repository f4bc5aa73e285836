#pragma once
#include "Launcher/RecordId.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class MissionDatabase;

// Every level the installation's mission databases know, by level id: its title and
// difficulty, for the score reports. Where two databases hold one id, the one read
// last decides (the databases are read sorted by name, each mission before its
// tutorial twin, whose tutorial levels are in no other file).
class LevelCatalogue final {
public:
    struct Level {
        std::string title;
        uint8_t difficulty = 0;  // 1 Normal, 2 Hard, 3 Wumpin' Heck; anything else is no level to report
    };

    // Reads every "*.ldb" and "*.ldbt" file of `folder`; unreadable ones add nothing.
    static LevelCatalogue Load(std::string_view folder);
    // Adds every record of `database`, over earlier ones of the same id.
    void Add(const MissionDatabase& database);
    // The level of that id (all eight bytes), or null.
    const Level* Find(const RecordId& levelId) const;

private:
    std::map<RecordId, Level> m_levels;
};
