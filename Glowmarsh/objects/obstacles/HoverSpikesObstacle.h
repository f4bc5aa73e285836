#pragma once
#include <cstdint>

#include "Glowmarsh/objects/obstacles/HazardDamage.h"
#include "Glowmarsh/objects/obstacles/HoverPad.h"
#include "Glowmarsh/objects/obstacles/SpinningBar.h"
#include "Glowmarsh/objects/tiles/TileBox.h"

// A hover pad (level type 1061) with a bar of spinning spikes under it (SpinningBar).
// An arm's end hurts a hero's body it touches (25, or 100 on the harder difficulties),
// at most once every 400 ms; the bar sounds as it sets off and comes to rest, swishes
// past the hero and turns see-through between the camera and the hero. Its state code
// is stored and never read: the bar always turns.
class HoverSpikesObstacle final : public HoverPad {
public:
    static constexpr int32_t kOnState = 2240;
    static constexpr int32_t kOffState = 2241;
    static constexpr float kDamagePeriodMs = 400.0f;
    static constexpr HazardDamage kDamage{25.0f, 100.0f, 100.0f};
    static constexpr float kBodyRaise = 1.6f;

    HoverSpikesObstacle();

    void SetSpinSpeed(float speed) { m_bar.SetSpeed(speed); }
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;

    const SpinningBar& Bar() const { return m_bar; }
    SpinningBar& Bar() { return m_bar; }
    const TileBox& TestBox() const { return m_box; }
    bool DamagePending() const { return m_pending.has_value(); }
    int32_t SwishesPlayed() const { return m_swishes; }

protected:
    bool HandleClassMessage(const GameMessage& message) override;
    void LoadHazard(const EngineServices& services) override;
    void LoadHazardSounds(const EngineServices& services) override;
    void UpdateHazard(const EngineServices& services) override;
    void DrawHazard(const EngineServices& services) override;
    void DrawHazardBlended(const EngineServices& services) override;
    void ReleaseHazard(const EngineServices& services) override;
    void TurnAttached(float polarDegrees, bool quarterTurn) override;

private:
    void BandSound(SoundManager& sounds);
    void DrawSpikes(const EngineServices& services, float alpha) const;

    SpinningBar m_bar;
    TileBox m_box;
    std::optional<float> m_pending;  // the damage the next Update deals
    int32_t m_swishes = 0;
    PieceModel m_spikes;
    PieceSound m_start;
    PieceSound m_stop;
    PieceSound m_swish;
};
