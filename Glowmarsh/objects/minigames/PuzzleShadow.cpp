/*
 * Follows the hero over a puzzle's floor and draws his shadow through a stencil mask. Follow or
 * Hide decides whether it shows; FollowMove and DrawOver do nothing until Follow has found him in
 * the zone.
 */
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"

#include <GL/gl.h>

#include <cmath>

#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/objects/piece/ShadowQuad.h"

float PuzzleShadow::HalfSize(float heroY, float shadowY)
{
    // A hero 4 above the shadow gives (1 - 0.5) * 0.85 = 0.425, and 8 above gives 0. Below it the
    // factor passes 1 and fmin holds the full size.
    return std::fmin((1.0f - (heroY - shadowY) * kShrink) * kFullHalf, kFullHalf);
}

void PuzzleShadow::Follow(const PuzzleBox& walk, const Vector3& at, const Vector3& seen, const Vector3& kept)
{
    m_seen = seen;
    const PuzzleBox zone{{walk.min.x, -kZoneBelow, walk.min.z}, {walk.max.x, kZoneAbove, walk.max.z}};
    m_shown = zone.Holds(at, kept, kZoneMargin);
    if (m_shown)
        m_at = Vector3(kept.x, at.y + kLift, kept.z);
}

void PuzzleShadow::FollowMove(const Vector3& at)
{
    if (m_shown)
        m_at = Vector3(m_seen.x, at.y + kLift, m_seen.z);
}

PuzzleShadow::Quad PuzzleShadow::QuadOf(uint32_t glName, float raise) const
{
    // Far above the floor the quad would turn inside out: it shrinks to nothing instead.
    return {glName, Vector3(m_at.x, m_at.y + raise, m_at.z), std::fmax(HalfSize(m_seen.y, m_at.y), 0.0f)};
}

void PuzzleShadow::Draw(const Mask& mask, const Quad& quad)
{
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    // Replace on all three outcomes, so mask pixels that fail the depth test are marked as well.
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    {
        const ScopedPlacement placed(mask.at, mask.heading);
        glColor4f(mask.colour[0], mask.colour[1], mask.colour[2], mask.colour[3]);
        mask.draw();
    }

    // From here the stencil is only read: the quad passes where the mask left a 1.
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, quad.glName);
    {
        const ScopedPlacement placed(quad.at);
        ShadowQuad::Draw(quad.half);
    }
    glDisable(GL_STENCIL_TEST);
}

void PuzzleShadow::DrawOver(const PiecePlacement& placement, uint32_t glName, float raise,
                            const std::function<void()>& maskModels) const
{
    if (!m_shown)
        return;
    const GameObject::Colour& c = placement.colour;
    Draw({placement.at, placement.heading, {c.r, c.g, c.b, c.a}, maskModels}, QuadOf(glName, raise));
}
