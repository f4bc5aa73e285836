#pragma once
#include "torvStatic/Particles/Particle.h"

#include <array>
#include <cstdint>
#include <memory>

class Texman;

// One emitter of smoke, flames, sparks or jets: it emits a number of particles per
// second at its position into a fixed pool and draws the live ones as camera-facing
// textured quads. Nothing is allocated after construction; only the first
// max-particles slots of the pool take part.
class ParticleSystem {
public:
    static constexpr uint32_t kPoolSize = 1000;
    static constexpr uint32_t kDefaultMaxParticles = 20;

    ParticleSystem();

    void SetTexture(const char* path, Texman& textures);
    void ReleaseTexture(Texman& textures);

    void SetStartColour(float r, float g, float b, float a);  // each clamped to 0..1
    void SetEndColour(float r, float g, float b, float a);
    void SetColourVariation(float r, float g, float b, float a);
    void SetDirection(float polarDegrees, float azimuthDegrees);  // polar 0 is straight up
    void SetPosition(float x, float y, float z);
    void SetEmissionRate(uint32_t perSecond);  // 1..1000
    void SetStartGravity(float x, float y, float z);  // each -0.5..0.5, in units of 9.8
    void SetEndGravity(float x, float y, float z);
    void SetLifetime(float seconds);  // 0.1..15
    void SetPolarSpread(float degrees);  // 0.01..180
    void SetAzimuthSpread(float degrees);
    void SetStartSize(float size);  // 0.01..4
    void SetEndSize(float size);
    void SetSpeed(float speed);  // 0..25
    void SetMaxParticles(uint32_t count);  // at most the pool's kPoolSize

    float GetPositionX() const { return m_position[0]; }
    float GetPositionY() const { return m_position[1]; }
    float GetPositionZ() const { return m_position[2]; }
    uint32_t GetLiveCount() const { return m_liveCount; }
    uint32_t GetMaxParticles() const { return m_maxParticles; }
    uint32_t GetEmissionRate() const { return m_emissionRate; }
    float GetLifetime() const { return m_lifetime; }
    float GetPolarSpread() const { return m_polarSpread; }
    float GetAzimuthSpread() const { return m_azimuthSpread; }
    const Particle& GetParticle(uint32_t slot) const { return m_pool[slot < kPoolSize ? slot : 0]; }

    // Moves every live particle on by 1 / fps seconds and emits the new ones at the
    // position the emitter had at the end of the last update.
    void Update(float fps);
    void Render() const;

private:
    void Spawn(Particle& particle);

    float m_lifetime = 0.1f;
    float m_lifetimeSpread = 0.0f;
    float m_startSize = 0.01f;
    float m_endSize = 0.01f;
    float m_sizeSpread = 0.0f;
    float m_speed = 0.0f;
    float m_gravitySpread = 0.0f;
    float m_polarSpread = 0.0f;  // degrees / 360
    float m_azimuthSpread = 0.0f;
    float m_polarDirection = 0.0f;  // radians
    float m_azimuthDirection = 0.0f;
    std::array<float, 3> m_position{};
    std::array<float, 3> m_previousPosition{};
    std::array<float, 3> m_startGravity{};
    std::array<float, 3> m_endGravity{};
    std::array<float, 4> m_startColour{};
    std::array<float, 4> m_endColour{};
    std::array<float, 4> m_colourVariation{};
    uint32_t m_emissionRate = 1;
    uint32_t m_liveCount = 0;
    uint32_t m_maxParticles = kDefaultMaxParticles;
    float m_emissionRemainder = 0.0f;
    int32_t m_textureId = 0;
    uint32_t m_image = 0;
    uint32_t m_glTexture = 0;
    std::array<Particle, kPoolSize> m_pool{};
};
