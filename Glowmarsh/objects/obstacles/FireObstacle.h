#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/obstacles/FireBurner.h"
#include "Glowmarsh/objects/obstacles/HazardDamage.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "Glowmarsh/objects/tiles/PathTile.h"
#include "torvStatic/Particles/ParticleSystemList.h"
#include "torvStatic/Runtime/Stopwatch.h"

// A straight path tile (level type 1045) with three fire burners set into its sides,
// each shooting a flame across the walkway in its own cycle (FireBurner). A hero standing
// in a burning flame loses 10, 20 or 50 health by the difficulty, at most once every
// 400 ms. The tile holds the hero on its walkway and floor, casts his shadow, closes
// its ends with caps when the record asks and draws its outline on the map.
//
// Its states: 1820 on (stored only), 1821 off (every flame out), 1822 starts the cycle
// and 1823 stops it (at the next Update), 1824 holds every flame burning.
class FireObstacle final : public PathTile {
public:
    static constexpr int32_t kOnState = 1820;
    static constexpr int32_t kOffState = 1821;
    static constexpr int32_t kStartState = 1822;
    static constexpr int32_t kStopState = 1823;
    static constexpr int32_t kHoldState = 1824;
    static constexpr size_t kBurners = 3;
    static constexpr float kDamagePeriodMs = 400.0f;
    static constexpr HazardDamage kDamage{10.0f, 20.0f, 50.0f};
    static constexpr float kBoxAbove = 5.0f;

    FireObstacle();

    // The record's burner setters (index 0 to 2): the burn time as given, an interval
    // only above 0, the phase as the burner's progress.
    void SetBurnTime(size_t burner, float ms) { m_burners.at(burner).SetBurnTime(ms); }
    void SetInterval(size_t burner, float ms) { m_burners.at(burner).SetInterval(ms); }
    void SetPhase(size_t burner, float phase) { m_burners.at(burner).SetProgress(phase); }
    void SetBurning(size_t burner, bool burning) { m_burners.at(burner).SetBurning(burning); }
    // Turns each flame and hit box about the tile as its model turns.
    void SetHeading(float degrees) override;
    void TurnBackward() override;
    void TurnForward() override;

    void StartCycle(const EngineServices& services);
    void StopCycle();

    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;

    const FireBurner& GetBurner(size_t burner) const { return m_burners.at(burner); }
    // A burner's hit box about the tile's position, as turned.
    const TileBox& FlameBox(size_t burner) const { return m_boxes.at(burner); }
    // Where a burner's flame comes from, in world axes.
    Vector3 EmitterPosition(size_t burner) const;
    float EmitterAzimuth(size_t burner) const { return m_azimuths.at(burner); }
    bool IsHeld() const { return m_hold; }
    // What the burners' last steps did, for the obstacle's watchers.
    const std::array<BurnerStep, kBurners>& LastSteps() const { return m_lastSteps; }

protected:
    void OnStateChanged(int32_t previous) override;
    bool HandleClassMessage(const GameMessage& message) override;
    void AfterHeroLookup(const EngineServices& services) override;
    void PauseClocks(bool paused) override;
    void UpdatePiece(const EngineServices& services) override;
    void LoadExtras(const EngineServices& services) override;
    void DrawBlendedExtras(const EngineServices& services) override;
    void ReleaseExtras(const EngineServices& services) override;

private:
    void TurnAttached(float polarDegrees);
    void AimFlames();
    void DealDamage(const EngineServices& services);
    void StepBurner(size_t burner, const EngineServices& services);
    Vector3 SoundPoint(size_t burner) const;
    void DrawBurnMarks() const;

    std::array<FireBurner, kBurners> m_burners;
    std::array<TileBox, kBurners> m_boxes;
    std::array<Vector3, kBurners> m_offsets;  // flames about the tile, as turned
    std::array<float, kBurners> m_azimuths{};
    std::array<int32_t, kBurners> m_emitterIds{};
    std::array<BurnerStep, kBurners> m_lastSteps{};
    bool m_hold = false;
    bool m_startRequest = false;
    bool m_stopRequest = false;
    Stopwatch m_damageWatch;
    PieceTexture m_burnMark;
    ParticleSystemList m_particles;
};
