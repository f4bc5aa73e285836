#pragma once
#include <cstdint>

#include "Glowmarsh/objects/crossbow/CrossbowAim.h"
#include "Glowmarsh/objects/crossbow/CrossbowApproach.h"
#include "Glowmarsh/objects/crossbow/CrossbowRig.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "torvStatic/Runtime/Stopwatch.h"

// A mounted crossbow the hero can operate (level type 1044). Standing near it offers
// "Use Crossbow"; Jump takes it over: the hero is hidden and, once the bow is drawn,
// frozen with the camera behind the bow and the aiming sight shown. The turn keys swing
// the bow, forward and backward raise and lower it, Jump fires a spear (a limited
// number, at most one per reload time) and Cam leaves it. A flying spear is told to the
// hero as its aim point. The first Jump after taking it and the first Cam after leaving
// it are swallowed for 750 ms, so the press that took or left it does nothing more.
// Nudges, turns and the eased move act on its position and heading; the aim starts
// along its heading. It draws nothing on the level map.
class CavernCrossbow final : public LevelPiece {
public:
    static constexpr int32_t kOnState = 1790;
    static constexpr int32_t kDefaultShots = 15;
    static constexpr float kDefaultReloadMs = 4000.0f;
    static constexpr float kPromptRadius = 4.0f;
    static constexpr float kPushRadius = 3.0f;
    static constexpr uint32_t kDebounceMs = 750;
    static constexpr std::string_view kPrompt = "Use Crossbow";

    // The firing sequence: the bow drawing after a shot (the spear leaves at its key
    // frame 6), drawn, settling over two updates, ready, and just fired.
    enum class Shot : uint8_t { Drawing = 1, Drawn, Settling, Ready, Fired };

    CavernCrossbow();

    // Record setters: a count of 0 and a time of 0 or less keep the ones it has.
    void SetShotCount(int32_t shots);
    void SetReloadTime(float ms);
    // The aim turns with the crossbow while nobody is at it.
    void SetHeading(float degrees) override;
    void TurnBackward() override;
    void TurnForward() override;

    void Load(const EngineServices& services) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;

    bool InUse() const { return m_inUse; }
    bool PromptUp() const { return m_approach.Near(); }
    int32_t ShotsLeft() const { return m_shots; }
    float ReloadMs() const { return m_reloadMs; }
    Shot ShotState() const { return m_shot; }
    bool SpearLoaded() const { return m_spearLoaded; }
    bool SpearFlying() const { return m_spearFlying; }
    bool JumpSwallowed() const { return m_jumpDebounce; }
    bool CamSwallowed() const { return m_camDebounce; }
    const CrossbowAim& Aim() const { return m_aim; }

private:
    void UpdatePiece(const EngineServices& services) override;
    void PauseClocks(bool paused) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices&) override {}
    void ReleaseResources(const EngineServices& services) override;

    void TakeOver(const EngineServices& services);
    void Leave(const EngineServices& services);
    void Swallow(InputDevice& input, bool& debounce, int action) const;
    void Handle(const EngineServices& services);
    void StepFiring(const EngineServices& services);
    void FlySpear(const EngineServices& services);
    void ShowAimPoint(const Vector3& at) const;
    void AimAlongHeading();

    CrossbowAim m_aim;
    CrossbowApproach m_approach;
    CrossbowRig m_rig;
    PieceSound m_fire;
    PieceSound m_rotate;
    Stopwatch m_reloadClock;
    Stopwatch m_debounceClock;
    int32_t m_shots = kDefaultShots;
    float m_reloadMs = kDefaultReloadMs;
    Shot m_shot = Shot::Drawn;
    bool m_inUse = false;
    bool m_jumpDebounce = false;
    bool m_camDebounce = false;
    bool m_spearLoaded = true;
    bool m_spearFlying = false;
};
