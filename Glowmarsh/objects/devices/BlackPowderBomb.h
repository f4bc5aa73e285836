#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Glowmarsh/objects/devices/CountdownDigits.h"
#include "Glowmarsh/objects/devices/MapIcon.h"
#include "Glowmarsh/objects/piece/KeyFramePart.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "torvStatic/Input/ControlBindings.h"
#include "torvStatic/Maths/Vector3.h"
#include "torvStatic/Particles/ParticleSystemList.h"
#include "torvStatic/Runtime/Stopwatch.h"

// A keg of black powder standing in a level (level type 1042). Near it the hero is
// offered "Light Fuse" and, once it burns, "Defuse the Bomb!" on the use key; a burning
// bomb shows its fuse time in floating digits. At the fuse's end it explodes: its blast
// (10001 "name x y z radius strength") goes to every object, hurting the hero by
// distance, breaking planks and setting off other bombs, which go off 200 ms later
// (further and harder at difficulty 3). A defused bomb fades away.
class BlackPowderBomb final : public LevelPiece {
public:
    static constexpr int32_t kOnState = 1730;
    static constexpr int32_t kOffState = 1731;
    static constexpr int32_t kLightState = 1732;
    static constexpr int32_t kDefuseState = 1733;
    static constexpr int32_t kExplodeState = 1734;
    static constexpr int32_t kExplodeNowId = 13075;   // B+25
    static constexpr int32_t kDefuseId = 13077;       // B+27, and B+29
    static constexpr int32_t kLightId = 13078;        // B+28
    static constexpr int32_t kDefuseAgainId = 13079;  // B+29
    static constexpr float kVisibilityRadius = 2.0f;
    static constexpr float kCollideRadius = 1.5f;
    static constexpr float kChainDelayMs = 200.0f;
    static constexpr float kFuseHearing = 25.0f;
    static constexpr float kFuseVolume = 50.0f;
    static constexpr float kExplodeVolume = 100.0f;
    static constexpr int32_t kSpriteFrames = 15;
    static constexpr float kSpriteFrameMs = 50.0f;
    static constexpr int32_t kBombBillboard = 5;
    static constexpr int32_t kDefuseBillboard = 6;

    enum class Phase : uint8_t { Idle, Defused, Burning, Exploded, Fading };

    // The blast's strength over the strength that sets a bomb off at each difficulty:
    // 1.0 at 1 and 2, 1.5 at 3 (and 1.0 at any other).
    static float ChainFactor(float difficulty);

    BlackPowderBomb();

    // Record setters, each stored as given.
    void SetBlastRadius(float radius) { m_blastRadius = radius; }
    void SetBlastStrength(float strength) { m_blastStrength = strength; }
    void SetFuseTime(float ms) { m_fuseTimeMs = ms; }
    void SetResistance(float resistance) { m_resistance = resistance; }

    void Load(const EngineServices& services) override;
    void Update(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    // The push-out and the prompts; never holds the hero up.
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;
    void Use(UseAction action, SoundManager& sounds, const Stopwatch& gameClock) override;
    // Bonus seconds lengthen the fuse of a bomb lit by its state code only.
    void AddSeconds(int32_t seconds) override;

    // Lights (or relights, from the full time) the fuse. Lit while paused, the fuse
    // waits for the game to go on.
    void LightFuse();
    void Defuse();
    void Explode();
    // Another blast at `at`: sets this bomb off when its share here, (1 - d / radius)
    // x strength, is above the resistance; a weaker one wears the resistance down.
    void BlastHit(const Vector3& at, float radius, float strength);

    Phase GetPhase() const { return m_phase; }
    float FuseTime() const { return m_fuseTimeMs; }
    float BlastRadius() const { return m_blastRadius; }
    float BlastStrength() const { return m_blastStrength; }
    float Resistance() const { return m_resistance; }
    bool IsSetOff() const { return m_setOff; }
    bool IsBroadcastDone() const { return m_broadcastDone; }
    bool IsPromptShown() const { return m_promptShown; }
    const CountdownDigits::Digits& Digits() const { return m_digits; }
    int32_t ExplosionFrame() const { return m_explosionFrame; }
    float LastDistance() const { return m_lastDistance; }
    double FuseElapsedMs() const { return m_fuseWatch.ElapsedMs(); }
    // The sparks at the fuse, listed as "FuseParticle" while the fuse burns.
    const ParticleSystemList& Particles() const { return m_particles; }
    // Where the fuse's end is: its offset on the keg, turned with the bomb.
    Vector3 FusePosition() const;

protected:
    void UpdatePiece(const EngineServices& services) override;
    void AfterHeroLookup(const EngineServices& services) override;
    void PauseClocks(bool paused) override;
    void OnStateChanged(int32_t previous) override;
    void NoteInView(bool outOfView) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;
    bool HandleBroadcast(const GameMessage& message) override;
    bool HandleClassMessage(const GameMessage& message) override;

private:
    // Posts this bomb's blast to its own queue; its handler hands it to the manager.
    void PostBlast(float radius, float strength);
    void BurnFuse(const EngineServices& services);
    void Blow(const EngineServices& services, float radius, float strength);
    void PromptNear(float distance);
    void HidePrompt();
    void DrawExplosion(const EngineServices& services);
    void AddFuseSparks(const EngineServices& services);
    void RemoveFuseSparks(const EngineServices& services);
    void DrawFuseSparks(const EngineServices& services);

    Phase m_phase = Phase::Idle;
    float m_fuseTimeMs = 0.0f;
    float m_blastRadius = 0.0f;
    float m_blastStrength = 0.0f;
    float m_resistance = 0.0f;
    Stopwatch m_fuseWatch;
    Stopwatch m_chainWatch;
    Stopwatch m_explosionWatch;
    bool m_setOff = false;
    bool m_broadcastDone = false;
    float m_lastDistance = 250.0f;
    Vector3 m_areaMin, m_areaMax;  // about the position; empty until the keg's model loads
    bool m_hasArea = false;
    bool m_promptShown = false;
    bool m_billboardShown = false;
    CountdownDigits::Digits m_digits{};
    int32_t m_explosionFrame = 0;
    bool m_outOfView = false;
    // One emitter however often the fuse is lit; made by the next update after lighting.
    ParticleSystemList m_particles;
    ParticleSystem* m_fuseSparks = nullptr;
    int32_t m_fuseSparksId = 0;
    bool m_sparksWanted = false;
    PieceModel m_keg;
    KeyFramePart m_explosion;
    PieceTexture m_digitTexture;
    PieceTexture m_colonTexture;
    std::array<PieceTexture, 16> m_explosionTextures;
    MapIcon m_mapIcon;
    PieceSound m_fuseSound;
    PieceSound m_explodeSound;
    ControlBindings m_bindings;
    bool m_restartFuseOnResume = false;  // lit while paused
};
