#pragma once
#include <cstdint>
#include <string_view>

#include "Glowmarsh/objects/creatures/Creature.h"
#include "Glowmarsh/objects/creatures/EyeWander.h"
#include "Glowmarsh/objects/face/FaceBlock.h"
#include "Glowmarsh/objects/links/CagedCreature.h"
#include "torvStatic/Maths/Vector3.h"
#include "torvStatic/Runtime/Stopwatch.h"

class SoundManager;

// The Green creature the hero rescues (level type 955, named by its record): most live
// in a prison, which drives them through the operations below, and a level record may
// place a free one. Drawn in the object's colour, with its walking model whenever no
// gesture plays.
//
// At Load it picks a mood at random: 1 sleeps (and wakes surprised), 2 runs on the
// spot, 3 does jumping jacks; that is its idle loop. Attention (mode 6) lets the idle
// clip finish, plays the mood's wake clip and then breathes, picking "Breath" or
// "BreatheBlink" each time a clip nears its end. Back to idle (mode 1) waits until the
// creature is out of view, so nobody sees it drop off. A walk starts, loops and stops
// its stride by the walking model's frames and arrives exactly on its target; a timed
// turn eases the heading; the eyes wander on their own.
class GreenWumpet final : public Creature, public CagedCreature {
public:
    static constexpr int32_t kOnState = 20045;
    static constexpr int32_t kOffState = 20046;
    static constexpr float kTopWalkingSpeed = 4.5f;

    GreenWumpet();

    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;

    GameObject& Body() override { return *this; }
    Vector3 GetPosition() const override { return m_position; }
    void SetShadowLift(float height) override { m_shadowLift = height; }
    int8_t GetMode() const override { return m_mode; }
    // 6: attention; 1: back to the idle loop, at once when out of view, else as soon
    // as a Render finds the creature out of view. Other modes are only stored.
    void SetMode(int8_t mode) override;
    // A timed turn from the present heading, eased over ms of the turn clock; 0 ms or
    // less turns at once.
    void TurnTo(float heading, float ms) override;
    // Walks to the point at the creature's own pace; ms is kept but does not pace it.
    void WalkTo(float x, float y, float z, float ms) override;
    // Plays entry index + 1 (index 0-49) with its mouth track: 25 is the wave.
    bool PlayGestureWithPhn(int8_t index) override { return PlayGestureId(index + 1); }
    // Plays the creature's own sound, which no source gives it: nothing is heard.
    void PlaySound(SoundManager& sounds) const override;
    void StartBreathing(int8_t kind) { m_lips.StartBreathing(kind); }

    // The face block (the eyes): saved from the base model, restored into and
    // move on the current model.
    void SaveFaceBlock() { m_face.Save(m_baseModel); }
    void RestoreFaceBlock() { m_face.Restore(CurrentModel()); }
    void OffsetFaceBlockU(float angle) { FaceBlock::OffsetU(CurrentModel(), angle); }
    void OffsetFaceBlockV(float angle) { FaceBlock::OffsetV(CurrentModel(), angle); }
    void ShiftFaceBlockU(float angle) { FaceBlock::ShiftU(CurrentModel(), angle); }
    void ShiftFaceBlockV(float angle) { FaceBlock::ShiftV(CurrentModel(), angle); }

    int8_t Mood() const { return m_mood; }
    bool IsOutOfView() const { return m_outOfView; }
    bool IsIdlePending() const { return m_pendingIdle; }
    bool IsAttentive() const { return m_attention; }
    bool IsWaking() const { return m_waking; }
    bool IsBreathing() const { return m_breathing; }
    bool IsWalking() const override { return m_walking; }
    float WalkingSpeed() const { return m_walkingSpeed; }
    const Vector3& WalkTarget() const override { return m_walkTarget; }
    bool IsTurning() const { return m_turning; }
    const EyeWander& Eyes() const { return m_eyes; }
    KeyFrameModel* BaseModel() const override { return m_baseModel; }

private:
    // The eyes start wandering at the first update, paused or not.
    void AfterHeroLookup(const EngineServices& services) override;
    void UpdatePiece(const EngineServices& services) override;
    void PauseClocks(bool paused) override;
    void NoteInView(bool outOfView) override { m_outOfView = outOfView; }
    void AfterGestureDrawn() override;

    void ChooseMood();
    void LoadBaseModel(const EngineServices& services);
    // The mood's idle gesture, then the walking model held at frame 1.
    void PlayIdle(bool waveWithoutMood);
    void HoldBaseModel();
    // Update steps 4-7: the clips that follow each other as the mode asks.
    void ChainClips();
    bool CurrentClipNearsEnd() const;
    void StepWalk(float fps);
    void StopStride() const;
    void StepTurn();

    int32_t m_baseModelId = 0;
    KeyFrameModel* m_baseModel = nullptr;  // owned by the ModelManager
    int8_t m_mood = 1;
    int8_t m_mode = kIdleMode;
    bool m_outOfView = false;
    bool m_pendingIdle = false;
    bool m_attention = false;
    bool m_waking = false;
    bool m_breathing = false;

    bool m_walking = false;
    float m_walkingSpeed = 0.0f;
    Vector3 m_walkTarget;
    float m_walkMs = 0.0f;

    bool m_turning = false;
    float m_turnFrom = 0.0f;
    float m_turnTo = 0.0f;
    float m_turnMs = 0.0f;
    Stopwatch m_turnClock;

    FaceBlock m_face;
    EyeWander m_eyes;
    int32_t m_soundId = 0;
};
