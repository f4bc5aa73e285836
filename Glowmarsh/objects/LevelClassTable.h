#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "Glowmarsh/core/MessageBlock.h"
#include "Glowmarsh/core/MessageRoutes.h"
#include "Glowmarsh/level/LevelBuilder.h"
#include "Glowmarsh/level/LevelRecords.h"

// Everything the game knows of one level class, in one row: the record type that makes
// it, the body that record reads, the block of message ids it owns, how the router
// reaches it and the builder that turns its record into the object. The level file's
// type table, the manager's accepted types, the builder registry, the classes' blocks
// and the router's routes are all read from these rows.
struct LevelClass {
    int32_t typeId = 0;
    std::string_view className;
    RecordLayout layout = RecordLayout::None;
    MessageBlock block{0, 0, -1};  // a class with no ids of its own holds an empty block
    ClassRoutes routes;
    BoundBuilder builder;          // no builder yet: the class's records are read and skipped

    bool InLevelFiles() const { return layout != RecordLayout::None; }
};

namespace LevelClassTable {

// One row per class, in type id order: the 82 record types of the level file and the
// ambient sound (920), which only the game flow makes.
std::span<const LevelClass> All();
// How many type ids a level file may hold (all rows but the ambient sound's).
size_t FileTypeCount();
// The row of a type id, or null for an id no class has.
const LevelClass* FindType(int32_t typeId);
// The row of a type id that level files hold (920 has none), or null.
const LevelClass* FindFileType(int32_t typeId);
// The message block of a class by its type id: what its HandleMessage classifies with.
// An id no class has gives an empty block (every id foreign).
MessageBlock BlockOf(int32_t typeId);

}  // namespace LevelClassTable
