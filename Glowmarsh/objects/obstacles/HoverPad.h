#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/core/PieceCore.h"
#include "Glowmarsh/objects/obstacles/ObstacleEmitters.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "torvStatic/Particles/ParticleSystemList.h"
#include "torvStatic/Runtime/Stopwatch.h"

// What one hover hazard class is to its pad, as data.
struct HoverTraits {
    int32_t typeId = 0;
    int32_t onState = 0;     // the class's on code (B+0)
    int32_t offState = 0;    // its default code (10000, B+1)
    int32_t startState = 0;  // the code at construction
    ObstacleContent::Model pad;
    float lift = 0.0f;        // the pad model's origin above the pad position
    float humBelow = -10.0f;  // the window of hero heights, about the pad, in which it hums
    float humAbove = 5.0f;
    float humHeroRaise = 0.0f;  // the hero point the hum measures: feet raised by this
    bool damageWatchAtStart = true;  // the damage watch starts at the first Update
};

// The pad every hover hazard hangs from (the fire jet, the hammer, the rock stomp and
// the spinning spikes): a pad floating above or beside the hero's path, scenery that
// hurts, never a floor. The pad holds what the four share: its model, the particle
// jets under it and glows over it and how they follow the pad when it is placed,
// turned, nudged or moved, its hum, the render and update pattern, the damage watch and
// the common part of its message block (layout B). A hazard gives its traits and its
// own work: UpdateHazard, its drawing, its Load and its ids from B+10 on.
//
// Offsets of the emitters and of a hazard's hit boxes are kept turned with the pad
// (HeadingTurn), so they always lie about the pad position as the model does.
class HoverPad : public PieceCore {
public:
    static constexpr float kVisibilityRadius = 8.0f;
    static constexpr float kHumVolume = 25.0f;  // percent, at the pad
    static constexpr float kHumRange = 25.0f;
    static constexpr float kQuarterTurn = 90.0f;

    // Stores the heading and turns the emitters and the hazard's boxes about the pad.
    void SetHeading(float degrees) override;
    // The pad's own wrap: any result below 0 gets 360 added, 360 or more loses 360.
    void TurnBackward() override;
    void TurnForward() override;

    // Stores the hero's position (feet) and returns false: no one stands on a pad.
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;

    const Vector3& HeroPoint() const { return m_hero; }
    size_t EmitterCount() const { return m_emitters.size(); }
    // An emitter's place in world axes, as it now stands.
    Vector3 EmitterPosition(size_t index) const;
    const ParticleSystemList& Particles() const { return m_particles; }
    bool HasPadModel() const { return m_padModel.IsLoaded(); }
    int32_t HumSoundId() const { return m_hum.Id(); }

protected:
    explicit HoverPad(const HoverTraits& traits);

    // Adds an emitter at `offset` from the pad, in unturned pad space, under `name`.
    ParticleSystem* AddEmitter(const std::string& name, const EmitterLook& look, const Vector3& offset, float polar,
                               float azimuth, const EngineServices& services);
    // The two jets and two glows of the hammer, the rock stomp and the spikes, at their
    // four offsets, named after the pad with the indices 1 to 4.
    void AddJetsAndGlows(const Vector3 (&offsets)[4], float jetStartSize, const EngineServices& services);
    // The hum, at the hero point the traits name, inside the height window.
    void Hum(SoundManager& sounds) const;

    // The hazard's own Load: its models and emitters after the pad model, its sounds
    // after the hum; then its per-frame work, drawing and release.
    virtual void LoadHazard(const EngineServices& services) = 0;
    virtual void LoadHazardSounds(const EngineServices& services) = 0;
    virtual void UpdateHazard(const EngineServices& services) = 0;
    virtual void DrawHazard(const EngineServices&) {}
    virtual void DrawHazardBlended(const EngineServices&) {}
    virtual void ReleaseHazard(const EngineServices& services) = 0;
    // The hazard's boxes turn with the pad by `polarDegrees` (the quarter turns say so).
    virtual void TurnAttached(float /*polarDegrees*/, bool /*quarterTurn*/) {}
    // After the pad moved and turned: where the emitters stand is to be set again.
    virtual void AfterPadMoved() {}

    void UpdatePiece(const EngineServices& services) final;
    void AfterHeroLookup(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) final;
    void RenderBlended(const EngineServices& services) final;

    const HoverTraits m_pad;
    Vector3 m_hero;  // as Collide last stored it
    Stopwatch m_damageWatch;
    ParticleSystemList m_particles;

private:
    struct Emitter {
        int32_t id = 0;
        Vector3 offset;  // about the pad, turned with it
    };
    void TurnEmitters(float polarDegrees);
    void PlaceEmitters();

    PieceModel m_padModel;
    PieceSound m_hum;
    std::vector<Emitter> m_emitters;
};
