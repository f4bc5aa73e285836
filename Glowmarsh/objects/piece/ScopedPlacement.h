#pragma once
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "torvStatic/Maths/Vector3.h"

class PieceModel;
struct EngineServices;

// The model-view matrix of one placed thing for the length of a scope: pushed, moved to
// `at` and, given a heading, turned by it about the up axis as glRotatef turns, then
// popped when the scope ends, however the drawing leaves it. What a view draws inside
// is about the thing's own origin; parts placed within it push their own.
class ScopedPlacement final {
public:
    ScopedPlacement(const Vector3& at, float heading);
    explicit ScopedPlacement(const PiecePlacement& placement) : ScopedPlacement(placement.at, placement.heading) {}
    // Moved only, for what faces no way of its own (a shadow, a billboard).
    explicit ScopedPlacement(const Vector3& at);
    ~ScopedPlacement();
    ScopedPlacement(const ScopedPlacement&) = delete;
    ScopedPlacement& operator=(const ScopedPlacement&) = delete;

    // One static model about the placement in its colour, the whole drawing of many a
    // piece; the matrix is restored after, the colour stays the placement's.
    static void DrawModel(const EngineServices& services, const PieceModel& model, const PiecePlacement& placement);
};
