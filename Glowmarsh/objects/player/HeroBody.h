#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

class KeyFrameModel;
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
    void SetCode(int32_t code);
    int32_t Code() const { return m_code; }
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
    static Model ModelOf(int32_t code);
    // Phases A and B of the design's body record; they start and reset at 1.
    int32_t PhaseA() const { return m_phaseA; }
    int32_t PhaseB() const { return m_phaseB; }
    bool IsWalking() const;  // the walk sound's clips
    bool IsRunning() const;  // the run sound's clips
    bool JustBounced() { const bool b = m_bounced; m_bounced = false; return b; }

private:
    struct Clip {
        Model model;
        uint32_t start, end;
        float speed;  // key frames per second
        int32_t mode; // 9 loop, 10 once
    };
    static Clip ClipOf(int32_t code);
    void Play(int32_t code, const Clip& clip);
    bool Reached(uint32_t frame) const;
    bool AtEnd() const;
    void StopFromWalk();
    void StopFromRun();

    std::array<KeyFrameModel*, static_cast<size_t>(Model::Count)> m_models{};
    std::array<int32_t, static_cast<size_t>(Model::Count)> m_ids{};
    int32_t m_staticRockId = 0;
    StaticModel* m_staticRock = nullptr;
    int32_t m_code = 1;
    int32_t m_phaseA = 1;
    int32_t m_phaseB = 1;
    uint32_t m_waitFrame = 0;  // the frame the running clip must reach before the next
    bool m_runJump = false;
    bool m_bounced = false;
};
