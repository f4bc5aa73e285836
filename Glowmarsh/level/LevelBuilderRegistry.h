#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"

class GameObject;

// Turns a record into its configured object: constructs it, calls its setters and its
// Load in the class's order, places and turns it. The Level hands what it returns to
// the manager under the record's type id; null means the record makes no object (a
// trigger of a kind its class does not take).
using LevelBuilder = std::unique_ptr<GameObject> (*)(const LevelRecord& record, const LevelBuildContext& context);

// The builders by type id. A type without a builder is read whole and skipped.
class LevelBuilderRegistry final {
public:
    // The game's own builders, one per class that exists; each class's code adds its
    // entry in LevelBuilderRegistry.cpp.
    static const LevelBuilderRegistry& Standard();

    void Register(int32_t typeId, LevelBuilder builder) { m_builders[typeId] = builder; }
    LevelBuilder Find(int32_t typeId) const;

private:
    std::map<int32_t, LevelBuilder> m_builders;
};
