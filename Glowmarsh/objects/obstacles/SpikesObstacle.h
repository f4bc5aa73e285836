#pragma once
#include <cstdint>
#include <optional>

#include "Glowmarsh/objects/obstacles/HazardDamage.h"
#include "Glowmarsh/objects/obstacles/SpinningBar.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Glowmarsh/objects/tiles/PathTile.h"
#include "torvStatic/Runtime/Stopwatch.h"

// A straight path tile (level type 1052) with a post in its middle carrying a bar of
// spinning spikes across the walkway (SpinningBar). Its arms' ends and the points
// half-way along them hurt the hero (20, or 100 on the harder difficulties), at most
// once every 400 ms. The tile is a floor like any straight one: walkway, shadow, caps
// and map outline. Its nudges and turns act only while its on flag is set; its state
// code is stored and never read.
class SpikesObstacle final : public PathTile {
public:
    static constexpr int32_t kOnState = 2120;
    static constexpr int32_t kOffState = 2121;
    static constexpr float kDamagePeriodMs = 400.0f;
    static constexpr HazardDamage kDamage{20.0f, 100.0f, 100.0f};
    static constexpr float kPointsLowered = 1.0f;

    SpikesObstacle();

    void SetSpinSpeed(float speed) { m_bar.SetSpeed(speed); }
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;

    const SpinningBar& Bar() const { return m_bar; }
    SpinningBar& Bar() { return m_bar; }
    bool DamagePending() const { return m_pending.has_value(); }

protected:
    bool HandleClassMessage(const GameMessage& message) override;
    void AfterHeroLookup(const EngineServices& services) override;
    void UpdatePiece(const EngineServices& services) override;
    void LoadExtras(const EngineServices& services) override;
    void DrawPlainExtras(const EngineServices& services) override;
    void DrawBlendedExtras(const EngineServices& services) override;
    void ReleaseExtras(const EngineServices& services) override;

private:
    void Sounds(SoundManager& sounds);
    void DrawSpikes(const EngineServices& services, float alpha) const;

    SpinningBar m_bar;
    std::optional<float> m_pending;
    Stopwatch m_damageWatch;
    PieceModel m_spikes;
    PieceSound m_start;
    PieceSound m_loop;
    PieceSound m_stop;
    PieceSound m_swish;
};
