#pragma once
#include "Glowmarsh/objects/piece/PieceModel.h"

struct EngineServices;

// The two caps that close a puzzle's walkway at either end when its record asks for
// them: the first at `nearZ` along the game's own z, the second at `farZ` turned to face
// back along it. They have no collision of their own.
class PuzzleEndCaps final {
public:
    PuzzleEndCaps(float nearZ, float farZ) : m_nearZ(nearZ), m_farZ(farZ) {}

    // Loads both models when `shown`; otherwise the caps stay empty and draw nothing.
    void Load(const EngineServices& services, bool shown);
    void Release(const EngineServices& services);
    // Inside the game's transform.
    void Draw(const EngineServices& services) const;

private:
    float m_nearZ;
    float m_farZ;
    PieceModel m_one;
    PieceModel m_two;
};
