#pragma once
#include <cstdint>

#include "Glowmarsh/objects/paths/Beetles.h"
#include "Glowmarsh/objects/tiles/PathTile.h"

// The plain straight section of cavern path (level type 1015): a tile whose walkway
// runs along its own z axis, with one of 22 rock decorations along its sides, end caps
// at both ends when the record asks, up to five gems and up to four beetles.
class PathStraight final : public PathTile {
public:
    static constexpr int32_t kOnState = 1440;
    static constexpr int32_t kOffState = 1441;

    PathStraight();

    // The record's conversions: b1 is the beetle count plus 10, as a signed byte,
    // clamped to 0..4; b2 is the decoration, where 0 and every value that is negative
    // as a signed byte (128..255) mean 1.
    static int8_t BeetleCountOf(uint8_t b1);
    static uint8_t VariantOf(uint8_t b2);

    // Clamped to 0..4.
    void SetBeetleCount(int8_t count) { m_beetles.SetCount(count); }
    const Beetles& GetBeetles() const { return m_beetles; }
    Beetles& GetBeetles() { return m_beetles; }

protected:
    void ApplyWalls(Vector3& hero) override;
    void PauseClocks(bool paused) override { m_beetles.Pause(paused); }
    void LoadExtras(const EngineServices& services) override { m_beetles.Load(services); }
    void UpdateExtras(const EngineServices& services) override;
    void DrawPlainExtras(const EngineServices& services) override;
    void DrawBlendedExtras(const EngineServices&) override { m_beetles.DrawExplosions(m_position); }
    void ReleaseExtras(const EngineServices& services) override { m_beetles.Release(services); }

private:
    Beetles m_beetles;
};
