#pragma once
#include <cstdint>

#include "Glowmarsh/objects/obstacles/FireBurner.h"
#include "Glowmarsh/objects/obstacles/HazardDamage.h"
#include "Glowmarsh/objects/obstacles/HoverPad.h"
#include "Glowmarsh/objects/tiles/TileBox.h"

// A hover pad (level type 1058) carrying a fire jet that burns in the burner cycle,
// shooting an 8-unit flame straight ahead of the pad. A hero in the flame while it
// burns loses 15, 30 or 60 health by the difficulty, at most once every 400 ms.
//
// States: 2150 on (stored only), 2151 the default and 2153 put the jet out and stop its
// cycle, 2152 lights it and runs the cycle; any other code is refused.
class HoverFireObstacle final : public HoverPad {
public:
    static constexpr int32_t kOnState = 2150;
    static constexpr int32_t kOffState = 2151;
    static constexpr int32_t kCycleState = 2152;
    static constexpr int32_t kStopState = 2153;
    static constexpr float kDamagePeriodMs = 400.0f;
    static constexpr HazardDamage kDamage{15.0f, 30.0f, 60.0f};

    HoverFireObstacle();

    // The record's setters: each refuses a value below 0.
    void SetBurnTime(float ms);
    void SetInterval(float ms);
    void SetPhase(float phase);
    void SetBurning(bool burning) { m_jet.SetBurning(burning); }
    void StartCycle();
    void StopCycle();

    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;

    const FireBurner& Jet() const { return m_jet; }
    const TileBox& FlameBox() const { return m_flameBox; }
    float JetAzimuth() const { return m_azimuth; }
    const BurnerStep& LastStep() const { return m_lastStep; }

protected:
    void OnStateChanged(int32_t previous) override;
    bool HandleClassMessage(const GameMessage& message) override;
    void PauseClocks(bool paused) override { m_jet.PauseClock(paused); }
    void LoadHazard(const EngineServices& services) override;
    void LoadHazardSounds(const EngineServices& services) override;
    void UpdateHazard(const EngineServices& services) override;
    void ReleaseHazard(const EngineServices& services) override;
    void TurnAttached(float polarDegrees, bool quarterTurn) override;

private:
    void AimJet();
    Vector3 SoundPoint() const;

    FireBurner m_jet;
    TileBox m_flameBox;
    float m_azimuth = 180.0f;
    ParticleSystem* m_jetFlame = nullptr;  // owned by the pad's particle list
    BurnerStep m_lastStep;
};
