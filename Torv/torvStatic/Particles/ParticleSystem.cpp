/*
 * Emits, moves and draws particles from a fixed pool of slots. Value ranges are enforced in the
 * setters, which also convert angles into the form Spawn works in. Spawn picks a particle's start
 * values and turns the distance to its end values into rates per second, which Integrate then
 * applies. Update moves the live particles before it fills free slots, so a slot that runs out can
 * be used again in the same call. Render reads the pool without changing it.
 */
#include "torvStatic/Particles/ParticleSystem.h"

#include "torvStatic/Textures/Texman.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kGravity = 9.8f;
// Half of kGravity: the same limit that the gravity setters' 0.5 reaches once Spawn scales it by
// 9.8.
constexpr float kMaxAcceleration = 4.9f;
constexpr float kDegreesToRadians = 0.0175f;
constexpr float kSpreadScale = 0.0027777774f;  // 1 / 360
constexpr float kSpreadPi = 3.141592f;
constexpr float kFarAway = -1e12f;  // where the first update's particles appear: out of view
constexpr int32_t kBitmapTexture = 1002;

// A fresh draw of the C generator in 0..0.99, as every spread uses.
float Draw()
{
    return static_cast<float>(std::rand() % 100) * 0.01f;
}

float Clamp(float value, float low, float high)
{
    return std::clamp(value, low, high);
}

void ClampAll(std::array<float, 4>& out, float r, float g, float b, float a)
{
    out = {Clamp(r, 0.0f, 1.0f), Clamp(g, 0.0f, 1.0f), Clamp(b, 0.0f, 1.0f), Clamp(a, 0.0f, 1.0f)};
}

float Spread(float degrees)
{
    // 180 degrees is stored as 0.5, which Spawn multiplies by a draw and pi, giving an offset of 0
    // to about 1.56 radians. The offset is added to the direction, so it opens to one side of it.
    return Clamp(degrees, 0.01f, 180.0f) * kSpreadScale;
}

}  // namespace

ParticleSystem::ParticleSystem()
{
    m_previousPosition = {kFarAway, kFarAway, kFarAway};
}

void ParticleSystem::SetTexture(const char* path, Texman& textures)
{
    // The upload is told neither path nor id, so keep the three calls in this order.
    m_textureId = textures.CreateTexture(path, kBitmapTexture);
    m_image = static_cast<uint32_t>(textures.LoadTexture(path, 0));
    m_glTexture = static_cast<uint32_t>(textures.UploadTexture(true));
}

void ParticleSystem::ReleaseTexture(Texman& textures)
{
    // An emitter that was never given a texture still has id 0 and has nothing to give back.
    if (m_textureId > 0)
        textures.ReleaseTexture(m_textureId);
}

void ParticleSystem::SetStartColour(float r, float g, float b, float a)
{
    ClampAll(m_startColour, r, g, b, a);
}

void ParticleSystem::SetEndColour(float r, float g, float b, float a)
{
    ClampAll(m_endColour, r, g, b, a);
}

void ParticleSystem::SetColourVariation(float r, float g, float b, float a)
{
    ClampAll(m_colourVariation, r, g, b, a);
}

void ParticleSystem::SetDirection(float polarDegrees, float azimuthDegrees)
{
    m_polarDirection = polarDegrees * kDegreesToRadians;
    // The shift by 90 degrees makes azimuth 0 point along negative Z when the polar angle is
    // level.
    m_azimuthDirection = (azimuthDegrees - 90.0f) * kDegreesToRadians;
}

void ParticleSystem::SetPosition(float x, float y, float z)
{
    m_position = {x, y, z};
}

void ParticleSystem::SetEmissionRate(uint32_t perSecond)
{
    // A rate of 0 becomes 1, so emission cannot be switched off through this setter.
    m_emissionRate = std::clamp<uint32_t>(perSecond, 1, 1000);
}

void ParticleSystem::SetStartGravity(float x, float y, float z)
{
    m_startGravity = {Clamp(x, -0.5f, 0.5f), Clamp(y, -0.5f, 0.5f), Clamp(z, -0.5f, 0.5f)};
}

void ParticleSystem::SetEndGravity(float x, float y, float z)
{
    m_endGravity = {Clamp(x, -0.5f, 0.5f), Clamp(y, -0.5f, 0.5f), Clamp(z, -0.5f, 0.5f)};
}

void ParticleSystem::SetLifetime(float seconds)
{
    m_lifetime = Clamp(seconds, 0.1f, 15.0f);
}

void ParticleSystem::SetPolarSpread(float degrees)
{
    m_polarSpread = Spread(degrees);
}

void ParticleSystem::SetAzimuthSpread(float degrees)
{
    m_azimuthSpread = Spread(degrees);
}

void ParticleSystem::SetStartSize(float size)
{
    m_startSize = Clamp(size, 0.01f, 4.0f);
}

void ParticleSystem::SetEndSize(float size)
{
    m_endSize = Clamp(size, 0.01f, 4.0f);
}

void ParticleSystem::SetSpeed(float speed)
{
    m_speed = Clamp(speed, 0.0f, 25.0f);
}

// The pool is fixed: a larger count would walk past its end.
void ParticleSystem::SetMaxParticles(uint32_t count)
{
    m_maxParticles = std::min(count, kPoolSize);
}

void ParticleSystem::Update(float fps)
{
    // The negated test also catches NaN. A skipped update moves nothing, emits nothing and keeps
    // the emission remainder for the next one.
    if (!(fps > 0.0f) || !std::isfinite(fps))
        return;
    const float dt = 1.0f / fps;

    // Counted before the emission below, so a new particle enters the count on the next update.
    m_liveCount = 0;
    for (uint32_t i = 0; i < m_maxParticles; ++i)
        if (m_pool[i].IsAlive() && m_pool[i].Integrate(dt))
            ++m_liveCount;

    // The fraction is carried over so that low rates still emit: at 50 per second and 60 fps, the
    // first update is due 0.83 and emits none, the second is due 1.67, emits one and keeps 0.67.
    const float due = static_cast<float>(m_emissionRate) * dt + m_emissionRemainder;
    auto toEmit = static_cast<uint32_t>(due);
    m_emissionRemainder = due - static_cast<float>(toEmit);
    // Particles that find no free slot are dropped.
    for (uint32_t i = 0; i < m_maxParticles && toEmit > 0; ++i) {
        if (!m_pool[i].IsAlive()) {
            Spawn(m_pool[i]);
            --toEmit;
        }
    }
    m_previousPosition = m_position;
}

// The draws come in a fixed order so a seeded generator gives the same particles.
void ParticleSystem::Spawn(Particle& p)
{
    p.age = 0.0f;
    // The floor of 0.1 seconds keeps the divisions by p.life below finite.
    p.life = Clamp(m_lifetime + Draw() * m_lifetimeSpread, 0.1f, 15.0f);
    for (size_t c = 0; c < 4; ++c)
        p.colour[c] = Clamp(m_startColour[c] + Draw() * m_colourVariation[c], 0.0f, 1.0f);
    // Spreads the gap to the end colour over the whole life: from 0.2 to 1.0 in 2 seconds is 0.4
    // per second. The end colour takes fresh draws, so it varies independently of the start.
    for (size_t c = 0; c < 4; ++c)
        p.colourRate[c] = (m_endColour[c] + Draw() * m_colourVariation[c] - p.colour[c]) / p.life;
    p.size = Clamp(m_startSize + Draw() * m_sizeSpread, 0.01f, 4.0f);
    p.sizeRate = (m_endSize - p.size) / p.life;
    for (size_t a = 0; a < 3; ++a) {
        p.acceleration[a] = Clamp(Draw() * m_gravitySpread * kGravity + m_startGravity[a] * kGravity,
                                  -kMaxAcceleration, kMaxAcceleration);
        p.accelerationRate[a] = (m_endGravity[a] * kGravity - p.acceleration[a]) / p.life;
    }
    p.position = m_previousPosition;
    p.previousPosition = m_previousPosition;
    const float azimuth = Draw() * m_azimuthSpread * kSpreadPi;
    const float polar = Draw() * m_polarSpread * kSpreadPi;
    const float p0 = polar + m_polarDirection;
    const float a0 = azimuth + m_azimuthDirection;
    // Spherical coordinates with Y as the polar axis: p0 of 0 gives (0, speed, 0), and p0 near
    // 1.57 gives a level direction that a0 turns around Y.
    p.velocity = {m_speed * std::sin(p0) * std::cos(a0), m_speed * std::cos(p0), m_speed * std::sin(p0) * std::sin(a0)};
    // A plain pointer, valid only while the emitter stays at this address.
    p.owner = this;
}

void ParticleSystem::Render() const
{
    if (m_liveCount == 0)
        return;
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // OpenGL stores the matrix by columns, so these elements are its first two rows. For a view of
    // rotation and translation they are the camera's right and up axes, and quads built from them
    // face the viewer.
    const float right[3] = {m[0], m[4], m[8]};
    const float up[3] = {m[1], m[5], m[9]};

    glBlendFunc(GL_DST_ALPHA, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    // With depth writes off, overlapping quads do not cut holes in one another, while the depth
    // test still hides them behind nearer geometry.
    glDepthMask(GL_FALSE);
    glBindTexture(GL_TEXTURE_2D, m_glTexture);
    for (uint32_t i = 0; i < m_maxParticles; ++i) {
        const Particle& p = m_pool[i];
        if (!p.IsAlive())
            continue;
        const float s = p.size;
        glTranslatef(p.position[0], p.position[1], p.position[2]);
        glBegin(GL_TRIANGLE_FAN);
        glColor4f(p.colour[0], p.colour[1], p.colour[2], p.colour[3]);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f((-right[0] - up[0]) * s, (-right[1] - up[1]) * s, (-right[2] - up[2]) * s);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f((right[0] - up[0]) * s, (right[1] - up[1]) * s, (right[2] - up[2]) * s);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f((right[0] + up[0]) * s, (right[1] + up[1]) * s, (right[2] + up[2]) * s);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f((up[0] - right[0]) * s, (up[1] - right[1]) * s, (up[2] - right[2]) * s);
        glEnd();
        // Undoes the move above in place of a matrix push and pop, so the next particle starts
        // from the same matrix.
        glTranslatef(-p.position[0], -p.position[1], -p.position[2]);
    }
    // Puts back ordinary alpha blending and depth writes for later drawing; the texture binding
    // and the enabled depth test and texturing stay as set here.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
}
