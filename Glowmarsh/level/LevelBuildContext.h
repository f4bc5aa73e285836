#pragma once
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

// Where a record's object stands once loaded: its stored position plus the offset.
inline Vector3 PlacedPosition(const RecordHead& head, const LevelBuildContext& context)
{
    return Vector3(head.x, head.y, head.z) + context.offset;
}

// The builders' last step for an object placed by its record: the place, then the
// heading (which turns whatever the object laid out at heading 0). The place goes
// through the object's own class, whose setter may keep more than GameObject's (the
// hero moves its body with it).
template <typename Object>
void PlaceFromRecord(Object& object, const RecordHead& head, const LevelBuildContext& context)
{
    const Vector3 at = PlacedPosition(head, context);
    object.SetPosition(at.x, at.y, at.z);
    object.SetHeading(head.heading);
}
