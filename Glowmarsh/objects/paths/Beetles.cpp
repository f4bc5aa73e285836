/*
 * Moves a few beetles between random points of a tile, lets them hurt the hero on contact and
 * plays their explosions. SetCount comes before Load, which fetches a model, a sound and the
 * explosion frames only for beetles that are alive by then. Update crawls and tests each living
 * beetle, and a touch turns it from alive to exploding, after which only its explosion advances.
 * DrawLiving and DrawExplosions read those two flags, and both work from positions kept relative
 * to the tile but along the world axes.
 */
#include "Glowmarsh/objects/paths/Beetles.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/piece/Angles.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/ViewAxes.h"

namespace {

// A random point of the walkway's rectangle: `across` and `along` half-ranges in hundredths.
float RandomIn(int hundredths, float half)
{
    // With 600 and 3.0 the result runs from -3.00 to 2.99 in steps of 0.01. The range is centred
    // only if `half` is half of `hundredths` in units, and `hundredths` must not be 0, being a
    // divisor.
    return static_cast<float>(std::rand() % hundredths) * 0.01f - half;
}

}  // namespace

void Beetles::SetCount(int8_t n)
{
    // The clamp keeps the loops over m_count inside the array. All the records are cleared first,
    // so a smaller count leaves no beetle alive from an earlier call.
    n = std::clamp<int8_t>(n, 0, kMaxCount);
    for (Beetle& beetle : m_beetles)
        beetle.alive = false;
    for (int8_t i = 0; i < n; ++i)
        m_beetles[static_cast<size_t>(i)].alive = true;
    m_count = n;
}

void Beetles::Load(const EngineServices& services)
{
    if (m_count <= 0)
        return;
    m_model.Load(services, CavernModelPath(PathContent::kBeetle.file), PathContent::kBeetle.name);
    for (int8_t i = 0; i < m_count; ++i) {
        Beetle& beetle = m_beetles[static_cast<size_t>(i)];
        if (!beetle.alive)
            continue;
        // Placed before the tile is turned: along z whatever the heading.
        beetle.at.x = RandomIn(600, 3.0f);
        beetle.at.z = RandomIn(1200, 6.0f);
        // The image files are numbered from 1 to 16, the array from 0 to 15.
        for (int k = 1; k <= Beetle::kFrames; ++k) {
            char name[32];
            char path[64];
            std::snprintf(name, sizeof name, "BeetleExplosion%02d", k);
            std::snprintf(path, sizeof path, "Data\\Models\\Cavern\\Images\\BeetleExp%02d.png", k);
            beetle.frames[static_cast<size_t>(k - 1)].Load(services, name, path);
        }
    }
    m_bang.Load(services, PathContent::kBeetleBangSound, PathContent::kBeetleBangFile, PieceSound::kPlayOnce);
}

void Beetles::Release(const EngineServices& services)
{
    if (m_count <= 0)
        return;
    m_model.Release(services);
    m_bang.Release(services);
    // Goes by the count and not by `alive`, because a beetle that has burst is no longer alive but
    // still holds its frames.
    for (int8_t i = 0; i < m_count; ++i)
        for (PieceTexture& frame : m_beetles[static_cast<size_t>(i)].frames)
            frame.Release(services);
}

bool Beetles::PickTarget(Beetle& beetle, float tileHeading)
{
    // The walkway's long side lies along z at 0 and 180 and along x at 90 and 270, so the two
    // ranges swap. At any other heading the beetle is left unchanged, with needTarget still set.
    if (tileHeading == 0.0f || tileHeading == 180.0f) {
        beetle.target.x = RandomIn(600, 3.0f);
        beetle.target.z = RandomIn(1200, 6.0f);
    } else if (tileHeading == 90.0f || tileHeading == 270.0f) {
        beetle.target.x = RandomIn(1200, 6.0f);
        beetle.target.z = RandomIn(600, 3.0f);
    } else {
        return false;
    }
    Vector3 direction = beetle.target - beetle.at;
    direction.Normalise();
    // A target on the beetle's own spot has no direction: it keeps facing +z.
    float degrees = std::acos(std::clamp(direction.z, -1.0f, 1.0f)) * Angles::kDegreesPerRadian;
    // The arc cosine gives only 0 to 180 degrees from +z, so the side comes from x: a target
    // straight towards +x gives 90 and one straight towards -x gives -90.
    if (beetle.target.x < beetle.at.x)
        degrees = -degrees;
    beetle.heading = degrees;
    beetle.needTarget = false;
    return true;
}

void Beetles::Crawl(Beetle& beetle, float tileHeading, float fps) const
{
    if (beetle.needTarget)
        PickTarget(beetle, tileHeading);
    Vector3 direction = beetle.target - beetle.at;
    direction.Normalise();
    // Speed is in units a second, so at 40 fps a speed of 2 moves the beetle 0.05 a frame. Only x
    // and z change; its height stays as it was.
    beetle.at.x += direction.x * beetle.speed / fps;
    beetle.at.z += direction.z * beetle.speed / fps;
    // A step seldom ends exactly on the target, so arriving means being inside a box 0.25 to each
    // side of it. The next Crawl then picks a new target.
    if (beetle.target.x - kReach < beetle.at.x && beetle.at.x < beetle.target.x + kReach &&
        beetle.target.z - kReach < beetle.at.z && beetle.at.z < beetle.target.z + kReach)
        beetle.needTarget = true;
}

void Beetles::Touch(Beetle& beetle, const Vector3& tile, const Vector3& heroCopy, LevelHero* hero,
                    const EngineServices& services) const
{
    if (!hero || hero->IsInCinematic())
        return;
    if (!(heroCopy.DistanceTo(tile + beetle.at) < kContactRange))
        return;
    hero->TakeDamage(kDamage, services);
    // Clearing `alive` makes Update skip Crawl and Touch from the next frame on, so one beetle
    // deals its damage once.
    beetle.alive = false;
    beetle.exploding = true;
    beetle.frameClock.Start();
    m_bang.Play(services.sounds, kBangVolume);
}

void Beetles::StepExplosion(Beetle& beetle)
{
    if (!beetle.exploding)
        return;
    // The flash ends on the first step after frame 15 is reached, without waiting another 25 ms.
    // `frame` stays at 15, which keeps it a valid index.
    if (beetle.frame >= Beetle::kFrames - 1) {
        beetle.exploding = false;
        return;
    }
    // At most one frame is taken per call, so a low frame rate stretches the flash instead of
    // skipping images. The 15 steps take more than 375 ms together.
    if (beetle.frameClock.ElapsedMs() > kFrameMs) {
        ++beetle.frame;
        beetle.frameClock.Restart();
    }
}

void Beetles::Update(const Vector3& tile, float tileHeading, const Vector3& heroCopy, LevelHero* hero,
                     const EngineServices& services)
{
    const float fps = services.frameRate.GetFPS();
    for (int8_t i = 0; i < m_count; ++i) {
        Beetle& beetle = m_beetles[static_cast<size_t>(i)];
        // Crawl divides by fps, so nothing moves or touches while it is 0. The explosion step
        // stays outside this test because an exploding beetle is not alive.
        if (beetle.alive && fps > 0.0f) {
            Crawl(beetle, tileHeading, fps);
            Touch(beetle, tile, heroCopy, hero, services);
        }
        StepExplosion(beetle);
    }
}

void Beetles::Pause(bool paused)
{
    // Only the explosion clocks need holding: crawling has no clock and advances only through
    // Update.
    for (Beetle& beetle : m_beetles) {
        if (paused)
            beetle.frameClock.Pause();
        else
            beetle.frameClock.Resume();
    }
}

size_t Beetles::Alive() const
{
    size_t count = 0;
    for (const Beetle& beetle : m_beetles)
        count += beetle.alive ? 1 : 0;
    return count;
}

void Beetles::DrawLiving(float tileHeading, const EngineServices& services) const
{
    for (int8_t i = 0; i < m_count; ++i) {
        const Beetle& beetle = m_beetles[static_cast<size_t>(i)];
        // Takes back the tile's own turn, because the beetle's position and heading are kept in
        // world axes.
        glRotatef(-tileHeading, 0.0f, 1.0f, 0.0f);
        if (beetle.alive) {
            glTranslatef(beetle.at.x, beetle.at.y, beetle.at.z);
            glRotatef(beetle.heading, 0.0f, 1.0f, 0.0f);
            m_model.Draw(services);
            // The moves are undone by their opposites in reverse order instead of with a matrix
            // push, so each beetle starts from the same matrix. A transform added above needs its
            // inverse here.
            glRotatef(-beetle.heading, 0.0f, 1.0f, 0.0f);
            glTranslatef(-beetle.at.x, -beetle.at.y, -beetle.at.z);
        }
        glRotatef(tileHeading, 0.0f, 1.0f, 0.0f);
    }
}

void Beetles::DrawExplosions(const Vector3& tile) const
{
    for (int8_t i = 0; i < m_count; ++i) {
        const Beetle& beetle = m_beetles[static_cast<size_t>(i)];
        if (!beetle.exploding)
            continue;
        // The quad's corners are built from the view's axes, so the flash faces the camera
        // whatever the tile's heading.
        const ViewAxes axes = ViewAxes::FromModelview();
        // Additive blending: the flash brightens what is behind it and black parts of the image
        // add nothing. The alpha of the colour below does not weigh in with these factors.
        glBlendFunc(GL_ONE, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, beetle.frames[static_cast<size_t>(beetle.frame)].GlName());
        glColor4f(0.75f, 1.0f, 0.75f, 0.75f);
        const ScopedPlacement placed(tile);
        glPushMatrix();
        glTranslatef(beetle.at.x, beetle.at.y, beetle.at.z);
        glPushMatrix();
        // The flash climbs by 1/32 of a unit a frame, reaching 0.46875 at frame 15.
        glTranslatef(0.0f, static_cast<float>(beetle.frame) * 0.03125f, 0.0f);
        const std::array<Vector3, 4> corners = axes.Corners(0.5f);
        static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        glBegin(GL_QUADS);
        for (int c = 0; c < 4; ++c) {
            glTexCoord2f(kUv[c][0], kUv[c][1]);
            glVertex3f(corners[c].x, corners[c].y, corners[c].z);
        }
        glEnd();
        glPopMatrix();
        // Puts back ordinary alpha blending for whatever is drawn next.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glPopMatrix();
    }
}
