#pragma once
#include "torvStatic/Models/KeyFramePositions.h"
#include "torvStatic/Models/KeyFrameShape.h"

// What a key-framed model read while others live shares with them: its file's key
// frames with the copies of that file, its frame-0 mesh with every model whose mesh is
// the same. Keeps nothing alive itself.
struct KeyFramesInUse {
    KeyFramePositionsCache positions;
    KeyFrameShapeCache shapes;
};
