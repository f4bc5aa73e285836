#pragma once
#include <cstdint>
#include <span>

#include "Glowmarsh/core/MessageBlock.h"
#include "Glowmarsh/level/LevelClassRegistry.h"

// The game's level classes, one row each: the record type that makes it, the body that
// record reads, the block of message ids it owns, how the router reaches it and the
// builder that turns its record into the object. The level file's type table, the
// manager's accepted types, the builder registry, the classes' blocks and the router's
// routes are all read from these rows, once the program's start has registered them.
namespace LevelClassTable {

// One row per class, in type id order: the 82 record types of the level file and the
// ambient sound (920), which only the game flow makes.
std::span<const LevelClass> All();
// The message block of a class's row by its type id, as the table holds it (the classes
// themselves read theirs from the core's registry, which these rows fill). An id no class
// has gives an empty block (every id foreign).
MessageBlock BlockOf(int32_t typeId);

}  // namespace LevelClassTable

// Hands the rows to the core and the level loader. The program's start calls it once,
// before the first level is loaded or object added; so does every test program that
// builds levels or routes messages.
void RegisterLevelClasses();
