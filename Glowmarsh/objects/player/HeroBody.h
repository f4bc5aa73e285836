#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "torvStatic/Models/KeyFrameModel.h"

class ModelManager;
class StaticModel;
class Texman;

// The hero's body: the key-framed models it is drawn with and the clip each body
// code plays on them. A clip change waits for the running clip to reach a given
// frame; a model that did not load is skipped (its clip calls and drawing), and then
// every wait counts as reached so the body code still moves on.
class HeroBody final {
public:
    enum class Model : uint8_t { Idle, Walk, Run, Jump, SuperJump, Throw, ThrownRock, Count };

    // The body codes: which clip the body plays, by the game's numbers for them (10 and
    // 23-24 are not used).
    enum class Code : int32_t {
        Idle = 1,             // the idle model holding frame 1
        WalkStart = 2,
        StandingJumpStart = 3,
        WalkLoop = 4,
        WalkStop = 5,
        RunStart = 6,
        WalkToRun = 7,
        RunLoop = 8,
        RunStop = 9,
        StandingJumpRise = 11,
        JumpLanding = 12,     // every jump's landing without Forward held (slower after a run)
        WalkJumpStart = 13,
        WalkJumpRise = 14,
        WalkJumpLanding = 15,
        RunJumpStart = 16,
        RunJumpRise = 17,
        RunJumpLanding = 18,
        WalkFall = 19,        // dropping away below the take-off height while walking
        FallLanding = 20,     // the walking fall's clip ran out before the ground came
        WalkFallBounce = 21,  // the ground came first: a bounce, then on walking
        RunFallBounce = 22,
        RunFall = 25,
    };

    // One frame's situation for the body code.
    struct Situation {
        bool forward = false;        // Forward held (joystick: axis below 0)
        bool jumpRequested = false;  // phase A's jump bit
        bool runMode = true;
        bool onSurface = true;
        float belowTakeOff = 0.0f;   // take-off height minus y while airborne, else 0
        float topSpeed = 4.5f;
        float baseTopSpeed = 4.5f;
    };

    // Loads the models of the body table in their order, each set to hold frame 1.
    void Load(ModelManager& models, Texman& textures, float fps);
    void Unload(ModelManager& models, Texman& textures);

    // The body code's clip, set on its model.
    void SetCode(Code code);
    Code GetCode() const { return m_code; }
    // Body code 1 with the idle model holding frame 1.
    void ResetToIdle();
    // Step 7 of the hero's update: the movement and jump clips.
    void Animate(const Situation& situation);
    // Scripted walks and runs: start, loop and stop clips.
    void StartScriptedWalk(bool run);
    void KeepScriptedWalk(bool run);
    void StopScriptedWalk(bool run);

    // Advances (unless paused) and draws the body code's model.
    void Draw(Texman& textures, float fps, bool paused);
    KeyFrameModel* Get(Model model) const { return m_models[static_cast<size_t>(model)]; }
    // The model a body code is drawn with.
    static Model ModelOf(Code code);
    // Phases A and B of the design's body record; they start and reset at 1.
    int32_t PhaseA() const { return m_phaseA; }
    int32_t PhaseB() const { return m_phaseB; }
    bool IsWalking() const;  // the walk sound's clips
    bool IsRunning() const;  // the run sound's clips
    bool IsFalling() const { return m_code == Code::WalkFall || m_code == Code::RunFall; }
    bool JustBounced() { const bool b = m_bounced; m_bounced = false; return b; }

    // How a clip plays: the key-framed model's modes.
    enum class PlayMode : int32_t { Loop = KeyFrameModel::kAnimLoop, Once = KeyFrameModel::kAnimOnce };
    // One row of the clip table: what a body code plays.
    struct Clip {
        Code code;
        Model model;
        uint32_t start, end;
        float speed;  // key frames per second
        PlayMode mode;
    };

private:
    static const Clip kClips[];
    // The body code's row of the clip table.
    static const Clip& ClipOf(Code code);
    void Play(const Clip& clip);
    void PlayAt(Code code, float speed);
    // Moves on to `next` once the running clip has reached its last frame.
    void ThenPlay(Code next);
    bool Reached(uint32_t frame) const;
    bool AtEnd() const;
    void StopFromWalk();
    void StopFromRun();
    // One step per body code that decides more than what follows its clip.
    void FromIdle(const Situation& s);
    void StartingToWalk(const Situation& s);
    void Walking(const Situation& s);
    void Stopping(const Situation& s);
    void StartingToRun(const Situation& s);
    void Running(const Situation& s);
    bool JumpFromStart(const Situation& s, uint32_t fromFrame, Code jump, float jumpRate);
    void RisingFromRun(const Situation& s);
    void LandFromMovingJump(bool forward, Code loop, Code stop, float stopRate);
    void Falling(const Situation& s);

    std::array<KeyFrameModel*, static_cast<size_t>(Model::Count)> m_models{};
    std::array<int32_t, static_cast<size_t>(Model::Count)> m_ids{};
    int32_t m_staticRockId = 0;
    StaticModel* m_staticRock = nullptr;
    Code m_code = Code::Idle;
    int32_t m_phaseA = 1;
    int32_t m_phaseB = 1;
    uint32_t m_waitFrame = 0;  // the frame the running clip must reach before the next
    bool m_bounced = false;
};
