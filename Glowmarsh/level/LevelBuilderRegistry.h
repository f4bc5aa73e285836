#pragma once
#include <cstdint>
#include <map>

#include "Glowmarsh/level/LevelBuilder.h"

// The builders by type id. A type without a builder is read whole and skipped.
class LevelBuilderRegistry final {
public:
    // The game's own builders: those named in LevelClassTable's rows.
    static const LevelBuilderRegistry& Standard();

    void Register(int32_t typeId, LevelBuilder builder) { m_builders[typeId] = builder; }
    LevelBuilder Find(int32_t typeId) const;

private:
    std::map<int32_t, LevelBuilder> m_builders;
};
