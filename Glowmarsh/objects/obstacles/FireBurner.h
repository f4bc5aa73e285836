#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "Glowmarsh/objects/piece/PieceSound.h"
#include "torvStatic/Maths/Vector3.h"
#include "torvStatic/Runtime/Stopwatch.h"

class LevelHero;
class ParticleSystem;
class SoundManager;
struct EngineServices;

// What one step of a burner's cycle did, for the obstacle and for whoever watches it.
struct BurnerStep {
    bool warning = false;  // in the warning part of the cycle, just before ignition
    bool ignited = false;  // the cycle lit the flame at this step
    bool wentOut = false;  // the flame had burnt its time and went out at this step
};

// How loud a burner sounds to a hero at distance d from its sound point.
enum class BurnerVoice : uint8_t {
    PathBurner,  // min(1, 1 - 0.04 d): silent at 25
    HoverJet,    // a quarter of its volume at 12.5 and beyond, full at the jet
};

// One fire burner: a flame that ignites once every interval, sounds a warning in the
// last 15 % of the cycle before it, burns for its burn time and goes out. The cycle
// moves on by the frame rate (one step a frame), so at a steady rate a burner lights
// every interval ms. The fire path has three, the hover fire pad one.
//
// The flame is an emitter the obstacle owns (borrowed here, null before Load): lit, it
// emits up to 20 particles, out, none. The hero-hit box is the obstacle's business.
class FireBurner final {
public:
    static constexpr float kDefaultBurnTimeMs = 1000.0f;
    static constexpr float kDefaultIntervalMs = 2500.0f;
    static constexpr float kWarningPart = 0.85f;  // cycle progress from which it warns
    static constexpr float kHearingRange = 25.0f;
    static constexpr float kVolume = 75.0f;       // percent, for both sounds
    static constexpr uint32_t kLitParticles = 20;

    // Stored unchanged (a burn time of 0 or less puts the flame out at its next step).
    void SetBurnTime(float ms) { m_burnTimeMs = ms; }
    // Only an interval above 0 is taken: a cycle of no length has no rhythm.
    void SetInterval(float ms);
    // Where in the cycle it stands; 1 is the next ignition.
    void SetProgress(float progress) { m_progress = progress; }
    void SetBurning(bool burning);
    void SetCycling(bool cycling) { m_cycling = cycling; }
    void SetEmitter(ParticleSystem* emitter) { m_emitter = emitter; }

    void LoadSounds(const EngineServices& services, std::string_view startName, std::string_view loopName);
    void ReleaseSounds(const EngineServices& services);
    void StopSounds(SoundManager& sounds) const;

    // One step at `fps` frames a second. `loudness` is the share of the volume the hero
    // hears (nothing: no hero, or out of hearing; then no sound is started or changed).
    BurnerStep Step(float fps, std::optional<float> loudness, SoundManager& sounds);

    void PauseClock(bool paused);

    // The share of the volume a hero at `hero` hears from `point`, for a burner of a
    // piece at `heading`. At the headings 0, 90, 180 and 270 a hero 25 or more away
    // hears nothing; at any other heading the distance is not measured (full loudness).
    static std::optional<float> Loudness(BurnerVoice voice, const Vector3& point, float heading,
                                         const LevelHero* hero);

    float BurnTimeMs() const { return m_burnTimeMs; }
    float IntervalMs() const { return m_intervalMs; }
    float Progress() const { return m_progress; }
    bool IsBurning() const { return m_burning; }
    bool IsCycling() const { return m_cycling; }
    int32_t StartSoundId() const { return m_start.Id(); }
    int32_t LoopSoundId() const { return m_loop.Id(); }

    // The obstacle's bookkeeping of the hero in this burner's flame (see its Collide).
    bool heroInFlame = false;

private:
    void Sound(const PieceSound& sound, bool startIt, float loudness, SoundManager& sounds) const;

    float m_burnTimeMs = kDefaultBurnTimeMs;
    float m_intervalMs = kDefaultIntervalMs;
    float m_progress = 0.0f;
    bool m_burning = false;
    bool m_cycling = false;
    Stopwatch m_burnWatch;  // since the cycle's last ignition; never started: long expired
    PieceSound m_start;
    PieceSound m_loop;
    ParticleSystem* m_emitter = nullptr;  // owned by the obstacle's particle list
};
