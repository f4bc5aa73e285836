#pragma once
#include <cstdint>

#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "torvStatic/Particles/ParticleSystemList.h"

class ParticleSystem;

// A floor fan of the jump puzzles (level type 1096): a hero who comes over it is held
// in its updraft and floats up and down in a slow sine between the fan's height and
// six above it, one degree of the cycle a collision pass (six seconds at 60 frames a
// second), starting from the height it came in at. The fan hums louder the nearer the
// hero is to its axis (silent from 2 off it); its blades spin under a safety shield and
// a faint plume of smoke rises from it, ageing three times as fast as the game runs.
class JumpPlatformFan final : public LevelPiece {
public:
    static constexpr int32_t kOnState = 2810;
    static constexpr float kDefaultSpinRate = 540.0f;  // degrees a second
    static constexpr float kVisibilityRadius = 3.0f;
    static constexpr float kFloatMiddle = 3.0f;   // above the fan
    static constexpr float kFloatHalf = 3.0f;
    static constexpr float kSideMargin = 0.25f;
    static constexpr float kBelow = 1.0f;
    static constexpr float kAbove = 6.0f;
    static constexpr float kFullVolume = 75.0f;   // percent, on the axis
    static constexpr float kVolumeFalloff = 0.5f;  // of the volume per unit off the axis
    static constexpr const char* kSmokeName = "particlesmoke";
    static constexpr float kSmokeLift = 0.2f;  // above the fan's position

    JumpPlatformFan();

    void SetSpinRate(float degreesPerSecond) { m_spinRate = degreesPerSecond; }
    void Load(const EngineServices& services) override;
    // Holds the hero in the updraft on its float; true while it does.
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    int32_t BobAngle() const { return m_bobAngle; }
    float SpinAngle() const { return m_spinAngle; }
    // The hum's volume the last pass in the updraft set, in percent.
    float Volume() const { return m_volume; }
    bool ShadowOn() const { return m_shadow.IsOn(); }
    // The smoke plume, listed once the first update has run.
    const ParticleSystemList& Particles() const { return m_particles; }

private:
    void UpdatePiece(const EngineServices& services) override;
    void AfterHeroLookup(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;
    bool InUpdraft(const Vector3& hero) const;
    void Hum(const Vector3& hero, SoundManager& sounds);
    void DrawDisc(const PieceTexture& texture, float y) const;
    void DrawBladesAndShield(const Colour& own) const;

    PieceModel m_housing;
    PieceTexture m_blades;
    PieceTexture m_shield;
    HeroBlobShadow m_shadow;
    PieceSound m_hum;
    ParticleSystemList m_particles;
    ParticleSystem* m_smoke = nullptr;  // owned by m_particles
    int32_t m_smokeId = 0;
    Vector3 m_min, m_max;
    Vector3 m_heroCopy;
    float m_spinRate = kDefaultSpinRate;
    float m_spinAngle = 0.0f;
    int32_t m_bobAngle = 1;
    bool m_entering = true;
    float m_volume = 0.0f;
};
