#pragma once
#include "Glowmarsh/level/LevelHeader.h"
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
