/*
 * Holds a view of the program's level class rows and answers lookups by type id with a linear
 * scan. Register stores the view, then passes the rows on to the core's class registry and to the
 * standard builders, so it has to run before any lookup.
 */
#include "Glowmarsh/level/LevelClassRegistry.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "Glowmarsh/level/LevelBuilderRegistry.h"

// One of the program-lifetime services: filled once at start-up, read by every level
// load until the program ends.
std::span<const LevelClass>& LevelClassRegistry::Rows()
{
    static std::span<const LevelClass> rows;
    return rows;
}

void LevelClassRegistry::Register(std::span<const LevelClass> rows)
{
    Rows() = rows;
    // Copying the rows as GameClass keeps their base part alone; FillStandard gets the full rows,
    // since it needs the builder member that this copy drops.
    const std::vector<GameClass> coreRows(rows.begin(), rows.end());
    GameClassRegistry::Register(coreRows);
    LevelBuilderRegistry::FillStandard(rows);
}

std::span<const LevelClass> LevelClassRegistry::All()
{
    assert(!Rows().empty() && "the level classes are asked for before the program registered them");
    return Rows();
}

size_t LevelClassRegistry::FileTypeCount()
{
    const std::span<const LevelClass> rows = All();
    return static_cast<size_t>(std::count_if(rows.begin(), rows.end(),
        [](const LevelClass& row) { return row.InLevelFiles(); }));
}

const LevelClass* LevelClassRegistry::FindType(int32_t typeId)
{
    const std::span<const LevelClass> rows = All();
    const auto found = std::find_if(rows.begin(), rows.end(),
        [typeId](const LevelClass& row) { return row.typeId == typeId; });
    return found == rows.end() ? nullptr : &*found;
}

const LevelClass* LevelClassRegistry::FindFileType(int32_t typeId)
{
    const LevelClass* row = FindType(typeId);
    return row && row->InLevelFiles() ? row : nullptr;
}
