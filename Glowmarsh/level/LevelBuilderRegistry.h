#pragma once
#include <cstdint>
#include <map>
#include <span>

#include "Glowmarsh/level/LevelBuilder.h"

struct LevelClass;

// The builders by type id. A type without a builder is read whole and skipped.
class LevelBuilderRegistry final {
public:
    // The game's own builders: those named in the registered level classes' rows. Empty
    // until the classes are registered (see LevelClassRegistry).
    static const LevelBuilderRegistry& Standard();
    // Fills the standard builders from the rows; the class registry calls it.
    static void FillStandard(std::span<const LevelClass> rows);

    void Register(int32_t typeId, LevelBuilder builder) { m_builders[typeId] = builder; }
    LevelBuilder Find(int32_t typeId) const;

private:
    static LevelBuilderRegistry& StandardRegistry();

    std::map<int32_t, LevelBuilder> m_builders;
};
