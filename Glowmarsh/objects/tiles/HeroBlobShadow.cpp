/*
 * Decides whether and where the hero's shadow lies on a floor piece, and draws it clipped to that
 * piece. Decide sets the on flag and position, and FollowFloor moves a shadow that is on. Draw
 * marks the piece's pixels in the stencil buffer while drawing the piece, then lays the quad only
 * on marked pixels; it goes by its `quad` argument and does not read the on flag.
 */
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"

#include <GL/gl.h>

#include <algorithm>

#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/objects/piece/ShadowQuad.h"
#include "Glowmarsh/objects/tiles/TileBox.h"

namespace {

// Blending on as the blended pass has it, where a fragment of alpha one simply replaces
// what lies under it.
bool BlendsByAlpha()
{
    if (!glIsEnabled(GL_BLEND))
        return false;
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    return source == GL_SRC_ALPHA && destination == GL_ONE_MINUS_SRC_ALPHA;
}

}  // namespace

void HeroBlobShadow::Load(const EngineServices& services, std::string_view textureName)
{
    m_texture.Load(services, textureName, "Data\\Images\\WumpetShadow.png");
}

void HeroBlobShadow::Release(const EngineServices& services)
{
    m_texture.Release(services);
}

void HeroBlobShadow::Decide(const Vector3& at, const TileBox& box, const Vector3& hero, const Vector3& heroCopy,
                            bool heroOpaque)
{
    // When this fails, the old position stays in place.
    m_on = heroOpaque && box.HoldsGrown(at, hero, kReach, kBelow, kAbove);
    if (m_on)
        m_position = Vector3(heroCopy.x, at.y + kLift, heroCopy.z);
}

void HeroBlobShadow::FollowFloor(float floorY, const Vector3& heroCopy)
{
    if (m_on)
        m_position = Vector3(heroCopy.x, floorY + kLift, heroCopy.z);
}

// Two units up gives (1 - 2 * 0.125) * 0.85 = 0.6375, and eight units up gives 0. The minimum
// stops a hero below the shadow from enlarging it.
float HeroBlobShadow::HalfSize(float heroY, float shadowY, float shrink)
{
    return std::min((1.0f - (heroY - shadowY) * shrink) * kMaxHalfSize, kMaxHalfSize);
}

void HeroBlobShadow::Draw(const Vector3& at, float heading, const float (&colour)[4], float heroY,
                          const std::function<void()>& drawMask, bool quad, const FloorTilt& tilt) const
{
    glClearStencil(0);
    glEnable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, 1);
    // Replacing in all three cases marks a pixel even where the depth test rejects the mask.
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glPushMatrix();
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    glTranslatef(at.x, at.y, at.z);
    glRotatef(heading, 0.0f, 1.0f, 0.0f);
    const bool unblended = m_maskOpaque && colour[3] == 1.0f && BlendsByAlpha();
    if (unblended)
        glDisable(GL_BLEND);
    drawMask();
    if (unblended)
        glEnable(GL_BLEND);
    glPopMatrix();
    if (!quad) {
        glDisable(GL_STENCIL_TEST);
        return;
    }

    glStencilFunc(GL_EQUAL, 1, 1);
    // The marks are only read from here on.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // Back to white, or the piece's colour would tint the shadow picture.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const float s = HalfSizeFor(heroY);
    glBindTexture(GL_TEXTURE_2D, m_texture.GlName());
    {
        const ScopedPlacement placed(m_position);
        tilt.Apply();
        ShadowQuad::Draw(s);
    }
    glDisable(GL_STENCIL_TEST);
}
