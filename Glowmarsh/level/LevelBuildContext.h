#pragma once
#include <memory>
#include <utility>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/level/LevelHeader.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "torvStatic/Maths/Vector3.h"

class GameObjectManager;
struct EngineServices;

// What a level-record builder gets besides its record: the services its object's Load
// takes, the session's manager (the object's SetManager), the Level's header values
// (the difficulty of the file being read; name, times, lives and power-ups as the
// Level holds them, which a file read with hidden texts does not change) and the
// offset the caller adds to the stored positions.
struct LevelBuildContext {
    const EngineServices& services;
    GameObjectManager* manager;  // may be null: objects are then built and dropped
    const LevelHeader& level;
    Vector3 offset;
};

// The loader's first setters, the same for every object a record makes: the record's
// name, the file's difficulty and the session's manager. The class's own setters come
// after, then Load and PlaceFromRecord.
template <typename Object, typename... Args>
std::unique_ptr<Object> BeginFromRecord(const RecordHead& head, const LevelBuildContext& context, Args&&... args)
{
    auto object = std::make_unique<Object>(std::forward<Args>(args)...);
    object->SetName(head.name);
    object->SetDifficulty(static_cast<int8_t>(context.level.difficulty));
    object->SetManager(context.manager);
    return object;
}

// Where a record's object stands once loaded: its stored position plus the offset.
inline Vector3 PlacedPosition(const RecordHead& head, const LevelBuildContext& context)
{
    return Vector3(head.x, head.y, head.z) + context.offset;
}

// The builders' last step for an object placed by its record: the place, then the
// heading (which turns whatever the object laid out at heading 0).
inline void PlaceFromRecord(GameObject& object, const RecordHead& head, const LevelBuildContext& context)
{
    object.SetPosition(PlacedPosition(head, context));
    object.SetHeading(head.heading);
}
