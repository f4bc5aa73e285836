#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "Glowmarsh/objects/minigames/BatFlock.h"
#include "Glowmarsh/objects/crossbow/CrossbowAim.h"
#include "Glowmarsh/objects/crossbow/CrossbowApproach.h"
#include "Glowmarsh/objects/crossbow/CrossbowRig.h"
#include "Glowmarsh/objects/minigames/MiniGame.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The bat attack (level type 1041): a mounted crossbow in the cave. Near it the hero is
// told to use it; Jump mounts it, hides the hero and puts the camera behind the bow. A
// flock of bats (5, 10 or 20 by the level's difficulty) fades in one after another far
// ahead and flies at the crossbow; the player turns and tilts it and shoots spears. A
// bat that reaches the crossbow hurts the hero; when the hero's health runs out the
// attack starts over from the crossbow standing empty. When every bat is gone the hero
// is given back with one bat kill for each, the crossbow fades away and the completion
// message goes out. The bats are BatFlock's, the aim and the spear CrossbowAim's, the
// crossbow's models CrossbowRig's.
class BatAttack final : public MiniGame {
public:
    static constexpr float kPromptRadius = 4.0f;
    static constexpr float kPushRadius = 3.25f;
    static constexpr double kHandlingGateMs = 200.0;
    static constexpr double kReloadMs = 2000.0;
    static constexpr double kJumpLockMs = 750.0;
    static constexpr float kFadeRate = 2.0f;  // the crossbow's fade a second after the win
    static constexpr std::string_view kPrompt = "Use the Crossbow";

    enum class Mode : uint8_t { Idle = 1, Mounting, Fighting, Won, FadingOut, Done };
    // The bow between shots: drawing (the spear leaves at its key frame 6), drawn, then
    // two updates to settle into ready, and fired.
    enum class Bow : uint8_t { Drawing = 1, Drawn, Settling, Ready, Fired };

    BatAttack();

    // Record setters, in the loader's order.
    void SetBatPoint(size_t index, const Vector3& point) { m_flock.SetStart(index, point); }
    void SetHeading(float degrees) override;

    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;
    bool Collide(Vector3& hero, SoundManager& sounds) override;
    bool HandleMessage(const GameMessage& message) override;

    Mode GetMode() const { return m_mode; }
    bool Manned() const { return m_manned; }
    bool Near() const { return m_approach.Near(); }
    Bow BowState() const { return m_bow; }
    int ShotsLeft() const { return m_shotsLeft; }
    bool SpearFlying() const { return m_spearFlying; }
    float CrossbowFade() const { return m_fade; }
    const CrossbowAim& Aim() const { return m_aim; }
    const BatFlock& Flock() const { return m_flock; }
    const BatRow& Row() const { return *m_row; }
    // Whether the shot will leave the bow when the reload allows (the test bot's cue).
    bool CanFire() const;

protected:
    void TurnBackward() override;
    void TurnForward() override;
    void AfterHeroLookup(const EngineServices&) override { m_aim.SetYaw(m_heading); }
    bool IsFinished() const override { return m_mode == Mode::Done; }
    bool HoldsScreen() const override { return false; }
    void PlayFrame(const EngineServices& services) override;
    bool InView(const Frustum&) const override { return true; }
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    bool HandleClassMessage(const GameMessage& message) override;

private:
    void ResetBats();
    void FinishMounting(const EngineServices& services);
    void Fight(const EngineServices& services);
    bool StepBats(const EngineServices& services);  // false when the attack started over
    void StartOver(const EngineServices& services);
    void PlayMusic(const EngineServices& services);
    void GiveBack(const EngineServices& services);
    void FadeOut(const EngineServices& services);
    void Mount(const EngineServices& services);
    void HoldJumpLock(InputDevice& input);
    void Handle(const EngineServices& services);
    void AnimateBow(const EngineServices& services);
    void MoveSpear(const EngineServices& services);
    bool SpearShown() const;
    void HideAimPoint() const;
    void DrawBat(const EngineServices& services, size_t i, float alpha, float tilt) const;
    void DrawCrossbow(const EngineServices& services, float alpha) const;

    BatFlock m_flock;
    CrossbowAim m_aim;
    CrossbowApproach m_approach;
    const BatRow* m_row;
    Mode m_mode = Mode::Idle;
    Bow m_bow = Bow::Drawn;
    bool m_manned = false;
    int m_shotsLeft = 0;
    bool m_spearOnBow = true;
    bool m_spearFlying = false;
    bool m_shotPending = false;  // fired, not yet off the bow
    float m_fade = 1.0f;
    bool m_jumpLocked = false;
    bool m_musicPending = false;

    Stopwatch m_inputClock;
    Stopwatch m_batClock;
    Stopwatch m_reloadClock;
    Stopwatch m_jumpLockClock;

    PieceModel m_body;
    PieceModel m_head;
    PieceModel m_legs;
    std::array<PieceKeyFrameModel, BatRow::kMaxBats> m_attackLegs;
    std::array<PieceKeyFrameModel, BatRow::kMaxBats> m_wings;
    uint32_t m_wingOwnTexture = 0;
    PieceTexture m_wingImage;
    CrossbowRig m_rig;
    PieceSound m_startSound;
    PieceSound m_loop;
    PieceSound m_end;
    PieceSound m_die;
    PieceSound m_screech;
    PieceSound m_fire;
    PieceSound m_rotate;
};
