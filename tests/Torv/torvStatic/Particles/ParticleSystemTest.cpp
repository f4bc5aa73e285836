/*
 * Checks the particle pool, its emission and motion, its drawing and the list that owns the
 * systems. Tests step a system with Update, which takes a frame rate and moves the living
 * particles before it spawns new ones. They then read single pool records or the live count, which
 * leaves out particles spawned in that same update. That is why several tests call Update twice
 * before they look at the count.
 */
#include "torvStatic/Particles/ParticleSystem.h"
#include "torvStatic/Particles/ParticleSystemList.h"

#include "Torv/torvStatic/View/GlTestWindow.h"
#include "torvStatic/Textures/Texman.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

uint32_t Alive(const ParticleSystem& system)
{
    // Goes over the whole pool, including slots beyond the maximum in use, so it is independent of
    // the system's own live count.
    uint32_t alive = 0;
    for (uint32_t i = 0; i < ParticleSystem::kPoolSize; ++i)
        alive += system.GetParticle(i).IsAlive();
    return alive;
}

TEST(ParticleSystem, SettersClampToTheirRanges)
{
    ParticleSystem system;
    system.SetEmissionRate(0);
    EXPECT_EQ(system.GetEmissionRate(), 1u);
    system.SetEmissionRate(5000);
    EXPECT_EQ(system.GetEmissionRate(), 1000u);
    system.SetLifetime(20.0f);
    EXPECT_EQ(system.GetLifetime(), 15.0f);
    system.SetLifetime(0.0f);
    EXPECT_EQ(system.GetLifetime(), 0.1f);
    // Spreads are given in degrees and kept as a fraction of a turn: 0 is raised to 0.01 and
    // stored times 1/360, and 400 is cut to 180, half a turn.
    system.SetPolarSpread(0.0f);
    EXPECT_FLOAT_EQ(system.GetPolarSpread(), 0.01f * 0.0027777774f);
    system.SetAzimuthSpread(400.0f);
    EXPECT_FLOAT_EQ(system.GetAzimuthSpread(), 180.0f * 0.0027777774f);
}

// The pool holds 1000 records; asking for more must not walk past it.
TEST(ParticleSystem, MaxParticlesAboveThePoolIsClamped)
{
    ParticleSystem system;
    EXPECT_EQ(system.GetMaxParticles(), 20u);
    system.SetMaxParticles(5000);
    EXPECT_EQ(system.GetMaxParticles(), ParticleSystem::kPoolSize);
    system.SetEmissionRate(1000);
    system.SetLifetime(15.0f);
    system.Update(0.5f);  // two seconds: 2000 due, 1000 slots
    // By now the 1000 from the first step have been moved once, so GetLiveCount includes them and
    // agrees with Alive.
    system.Update(1.0f);
    EXPECT_EQ(Alive(system), ParticleSystem::kPoolSize);
    EXPECT_EQ(system.GetLiveCount(), ParticleSystem::kPoolSize);
}

TEST(ParticleSystem, EmissionCarriesTheFractionToTheNextUpdate)
{
    ParticleSystem system;
    system.SetEmissionRate(30);
    system.SetLifetime(15.0f);
    // 30 a second at 60 fps is 0.5 per update: the first spawns none and keeps 0.5, the second
    // reaches 1 and spawns one, the third keeps 0.5 again.
    const uint32_t expected[] = {0, 1, 1, 2, 2, 3};  // half a particle per update at 60 fps
    for (uint32_t count : expected) {
        system.Update(60.0f);
        EXPECT_EQ(Alive(system), count);
    }
}

TEST(ParticleSystem, EmissionsFindingNoFreeSlotAreDropped)
{
    ParticleSystem system;
    system.SetMaxParticles(2);
    system.SetEmissionRate(10);
    system.SetLifetime(15.0f);
    system.Update(1.0f);  // ten due, two slots
    EXPECT_EQ(Alive(system), 2u);
    system.Update(1.0f);
    EXPECT_EQ(Alive(system), 2u);
    EXPECT_EQ(system.GetLiveCount(), 2u);
    EXPECT_FALSE(system.GetParticle(2).IsAlive());  // beyond the slots in use
}

// Age + dt reaching the life ends it: life 1 at dt 0.25 lives three integrations.
TEST(ParticleSystem, ParticleDiesWhenItsAgeWouldReachItsLife)
{
    ParticleSystem system;
    system.SetMaxParticles(1);
    system.SetEmissionRate(4);
    system.SetLifetime(1.0f);
    // Rate 4 at 4 fps makes one due per update. The first spawns at age 0, not yet counted as
    // live; it is then moved to 0.25, 0.5 and 0.75. In the fifth, 0.75 + 0.25 reaches 1 and it
    // dies, and the freed slot is filled in the same update, again at age 0 and uncounted.
    const float ages[] = {0.0f, 0.25f, 0.5f, 0.75f, 0.0f};  // the last is its successor
    const uint32_t live[] = {0, 1, 1, 1, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        system.Update(4.0f);
        EXPECT_FLOAT_EQ(system.GetParticle(0).age, ages[i]);
        EXPECT_EQ(system.GetLiveCount(), live[i]);
    }
}

TEST(ParticleSystem, SpawnsWhereTheEmitterWasAtTheLastUpdateAndMovesUp)
{
    std::srand(7);
    ParticleSystem system;
    system.SetEmissionRate(1000);
    system.SetMaxParticles(1);
    system.SetLifetime(15.0f);
    system.SetSpeed(10.0f);
    system.SetDirection(0.0f, 0.0f);
    system.SetPolarSpread(0.0f);
    system.SetAzimuthSpread(0.0f);
    system.SetPosition(1.0f, 2.0f, 3.0f);
    system.Update(60.0f);
    const Particle& first = system.GetParticle(0);
    EXPECT_EQ(first.position[0], -1e12f);  // out of view
    EXPECT_EQ(first.owner, &system);

    ParticleSystem second;
    second.SetEmissionRate(1000);
    second.SetMaxParticles(2);
    second.SetLifetime(15.0f);
    second.SetSpeed(10.0f);
    second.SetStartColour(2.0f, -1.0f, 0.5f, 1.0f);
    second.SetPosition(1.0f, 2.0f, 3.0f);
    // Zero slots is a valid maximum. The update below then only takes over the position (1, 2, 3),
    // and the next one spawns there although the emitter has been set to 9, 9, 9.
    second.SetMaxParticles(0);
    second.Update(60.0f);  // no slot in use: nothing spawns, the emitter position is taken
    second.SetMaxParticles(1);
    second.SetPosition(9.0f, 9.0f, 9.0f);
    second.Update(60.0f);
    const Particle& p = second.GetParticle(0);
    EXPECT_EQ(p.position[0], 1.0f);
    EXPECT_EQ(p.position[2], 3.0f);
    EXPECT_NEAR(p.velocity[1], 10.0f, 1e-3f);  // polar 0: straight up
    EXPECT_NEAR(std::hypot(p.velocity[0], p.velocity[2]), 0.0f, 0.01f);
    EXPECT_EQ(p.colour[0], 1.0f);
    EXPECT_EQ(p.colour[1], 0.0f);
    EXPECT_EQ(p.colour[2], 0.5f);
}

TEST(ParticleSystem, IntegrationMovesFadesAndGrows)
{
    Particle p;
    p.age = 0.0f;
    p.life = 2.0f;
    p.velocity = {1.0f, 0.0f, 0.0f};
    p.acceleration = {0.0f, -1.0f, 0.0f};
    p.accelerationRate = {0.0f, 0.0f, 0.0f};
    p.colourRate = {0.0f, 0.0f, 0.0f, 0.5f};
    p.size = 1.0f;
    p.sizeRate = -0.25f;
    // Over a step of 0.5, acceleration counts in units of 9.8, so -1 adds -4.9 to the velocity;
    // alpha goes from 0 to 0.5 x 0.5 = 0.25, and size from 1 to 1 - 0.25 x 0.5 = 0.875.
    ASSERT_TRUE(p.Integrate(0.5f));
    EXPECT_FLOAT_EQ(p.position[0], 0.5f);
    EXPECT_FLOAT_EQ(p.previousPosition[0], 0.0f);
    EXPECT_FLOAT_EQ(p.velocity[1], -0.5f * 9.8f);
    EXPECT_FLOAT_EQ(p.colour[3], 0.25f);
    EXPECT_FLOAT_EQ(p.size, 0.875f);
}

GLint GlInt(GLenum which)
{
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

// Drawing sets its own blending and depth writes and puts the usual ones back; with
// nothing alive it touches no OpenGL state at all.
TEST(ParticleSystem, RenderRestoresBlendingAndDepthWrites)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display or GL context";
    gl.Reset();
    glDisable(GL_TEXTURE_2D);
    ParticleSystem system;
    // Values that drawing never leaves behind, so a Render with nothing alive that touched them
    // would show. After a real draw they are not restored: the usual alpha blending and depth
    // writes are set instead.
    glBlendFunc(GL_ONE, GL_ZERO);
    glDepthMask(GL_FALSE);
    system.Render();
    EXPECT_EQ(GlInt(GL_BLEND_SRC), GL_ONE);
    EXPECT_EQ(GlInt(GL_BLEND_DST), GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    system.SetEmissionRate(100);
    system.SetLifetime(15.0f);
    system.SetStartSize(0.5f);
    system.Update(10.0f);
    system.Update(10.0f);
    ASSERT_GT(system.GetLiveCount(), 0u);
    system.Render();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(GlInt(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(GlInt(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    GLfloat modelview[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_NEAR(modelview[12], 0.0f, 1e-3f);  // every particle's move was taken back
    gl.Reset();
}

TEST(ParticleSystemList, IdsCountUpNamesAreCutAndRemovalFreesTheSlot)
{
    Texman textures;
    ParticleSystemList list;
    // A null system gives id 0 and uses up no number, so smoke still gets 1.
    EXPECT_EQ(list.Add("none", nullptr), 0);
    const int32_t smoke = list.Add("smoke", std::make_unique<ParticleSystem>());
    const std::string longName(300, 'x');
    const int32_t sparks = list.Add(longName.c_str(), std::make_unique<ParticleSystem>());
    EXPECT_EQ(smoke, 1);
    EXPECT_EQ(sparks, 2);
    // The stored name is cut to 255 characters but the one searched for is not, so the full 300
    // find nothing.
    EXPECT_EQ(list.FindByName(longName.substr(0, 255)), list.Find(sparks));
    EXPECT_EQ(list.FindByName(longName), nullptr);

    list.Remove(smoke, textures);
    EXPECT_EQ(list.Find(smoke), nullptr);
    EXPECT_EQ(list.Add("jet", std::make_unique<ParticleSystem>()), 3);  // 1 is never handed out again
    list.UpdateAll(60.0f);
    list.RemoveAll(textures);
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
