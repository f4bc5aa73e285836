#pragma once
#include <cstdint>
#include <span>

#include "Glowmarsh/core/GameClassRegistry.h"
#include "Glowmarsh/level/LevelBuilder.h"
#include "Glowmarsh/level/LevelRecords.h"

// Everything the game knows of one level class, in one row: what the core knows (type
// id, name, message block, routes), the body its record reads and the builder that
// turns its record into the object.
struct LevelClass : GameClass {
    RecordLayout layout = RecordLayout::None;
    BoundBuilder builder;  // no builder yet: the class's records are read and skipped

    bool InLevelFiles() const { return layout != RecordLayout::None; }
};

// The level classes the loader reads and builds. The level knows no class itself: the
// game's objects register theirs once at start-up (see RegisterLevelClasses), which
// fills the core's registry and the standard builders too. Asking before that is a
// fault of the program's start and stops a debug build.
class LevelClassRegistry final {
public:
    // Takes the rows in type id order; they must live as long as the program.
    // Registering the same rows again changes nothing.
    static void Register(std::span<const LevelClass> rows);

    static std::span<const LevelClass> All();
    // How many type ids a level file may hold (the rows with a record layout).
    static size_t FileTypeCount();
    // The row of a type id, or null for an id no class has.
    static const LevelClass* FindType(int32_t typeId);
    // The row of a type id that level files hold, or null.
    static const LevelClass* FindFileType(int32_t typeId);

private:
    static std::span<const LevelClass>& Rows();
};
