/*
 * A pad that carries the hero standing on it and draws a scrolling, see-through curtain above
 * itself. Load takes the pad's box from its model, and Collide tests the hero against that box,
 * moves him with the pad and sets him at its height. The plain pass draws the pad; the blended
 * pass draws the curtain and then advances its scroll, so the picture moves only as it is drawn.
 */
#include "Glowmarsh/objects/devices/Teleporter.h"

#include <GL/gl.h>

#include <string>

#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"

namespace {

PieceTraits TeleporterTraits()
{
    return PieceTraits{.typeId = LevelTypeIds::kTeleporter,
                       .onState = Teleporter::kState,
                       .layout = PieceLayout::B,
                       .startState = Teleporter::kState};
}

// The curtain's front quads in the pad's x-y plane: (x, y), and whether the corner
// takes the picture's right edge (s = 1 - u, else 0.125 - u) and its top (t = u +
// 0.875, else u).
struct CurtainCorner {
    float x, y;
    bool right, top;
};
// Four quads meet at (0.1, 2.0), two above and two below. Corners they share carry the same flags
// and so the same texture coordinates, which keeps the seams closed; the picture is mirrored left
// to right and top to bottom about that point.
constexpr CurtainCorner kCurtain[4][4] = {
    {{-1.7f, 4.35f, false, true}, {-1.6f, 2.0f, false, false}, {0.1f, 2.0f, true, false}, {0.1f, 4.175f, true, true}},
    {{0.1f, 4.175f, true, true}, {0.1f, 2.0f, true, false}, {1.7f, 2.0f, false, false}, {1.9f, 4.0f, false, true}},
    {{-1.6f, 2.0f, false, false}, {-1.5f, 0.0f, false, true}, {0.1f, 0.0f, true, true}, {0.1f, 2.0f, true, false}},
    {{0.1f, 2.0f, true, false}, {0.1f, 0.0f, true, true}, {1.5f, 0.0f, false, true}, {1.7f, 2.0f, false, false}},
};

void CurtainVertex(const CurtainCorner& corner, float u)
{
    // At u = 0, s runs from 0.125 to 1 and t from 0 to 0.875. As u grows s falls and t rises
    // together, so the picture slides diagonally without stretching.
    glTexCoord2f(corner.right ? 1.0f - u : 0.125f - u, corner.top ? u + 0.875f : u);
    glVertex3f(corner.x, corner.y, 0.0f);
}

}  // namespace

Teleporter::Teleporter() : LevelPiece(TeleporterTraits()) {}

void Teleporter::Load(const EngineServices& services)
{
    m_model.Load(services, CavernModelPath(DeviceContent::kTeleporterPad.file), DeviceContent::kTeleporterPad.name);
    m_beam.Load(services, DeviceContent::kTeleporterBeamTexture, DeviceContent::kTeleporterBeamFile);
    // The pad's box is its model's: without it the pad would hold no hero at all.
    m_model.Extents(m_min, m_max);
}

void Teleporter::ReleaseResources(const EngineServices& services)
{
    m_model.Release(services);
    m_beam.Release(services);
}

void Teleporter::UpdatePiece(const EngineServices& services)
{
    StepMove(services);
}

bool Teleporter::Collide(Vector3& hero, SoundManager&)
{
    // The position is noted on every call, whether or not the hero is on the pad, so the step
    // covers one pass. Otherwise a hero stepping on would be thrown by all the pad had moved since
    // he last stood there. The first call has no earlier position and gives a zero step.
    const Vector3 step = m_contactSeen ? m_position - m_lastContact : Vector3();
    m_lastContact = m_position;
    m_contactSeen = true;
    const Vector3& at = m_position;
    const bool inside = hero.x >= at.x + m_min.x && hero.x <= at.x + m_max.x && hero.y >= at.y + m_min.y &&
                        hero.y <= at.y + m_max.y + kStandTolerance && hero.z >= at.z + m_min.z &&
                        hero.z <= at.z + m_max.z;
    // The box reaches up to its top plus the tolerance, but the hero is held only below the pad's
    // origin plus the tolerance; higher up in the box he is left alone.
    if (!inside || !(hero.y < at.y + kStandTolerance))
        return false;
    // The hero rides the pad's glide since the last pass, then is kept inside its width.
    hero.x += step.x;
    hero.z += step.z;
    float* across = nullptr;
    float centre = 0.0f;
    // The pad's width lies along x at headings 0 and 180 and along z at 90 and 270. At any other
    // heading across stays null and the hero is carried but not kept in.
    if (m_heading == 0.0f || m_heading == 180.0f)
        across = &hero.x, centre = at.x;
    else if (m_heading == 90.0f || m_heading == 270.0f)
        across = &hero.z, centre = at.z;
    if (across) {
        // Keeps the hero within kHalfWidth less kHeroInset of the centre on either side; the glide
        // is added first, so the limit applies to where he ends up.
        if (*across - kHeroInset < centre - kHalfWidth)
            *across = centre - kHalfWidth + kHeroInset;
        if (*across + kHeroInset > centre + kHalfWidth)
            *across = centre + kHalfWidth - kHeroInset;
    }
    // Setting the height also carries the hero up and down with the pad, which is why no step.y is
    // added above.
    hero.y = at.y;
    return true;
}

void Teleporter::TurnBackward()
{
    m_heading -= kTurnStep;
    // Wraps only below zero: a turn landing on exactly 0 stays 0, a heading Collide tests for.
    if (m_heading < 0.0f)
        m_heading += 360.0f;
}

void Teleporter::TurnForward()
{
    m_heading += kTurnStep;
    if (m_heading > 360.0f)
        m_heading -= 360.0f;
}

void Teleporter::RenderPlain(const EngineServices& services)
{
    if (!m_model.IsLoaded())
        return;
    const Colour& own = GetColour();
    ScopedPlacement::DrawModel(services, m_model, {m_position, m_heading, own});
}

// Needs the placement, texture and colour already set, as RenderBlended does. Winding each quad
// both ways shows the curtain from either side even when back faces are culled.
void Teleporter::DrawCurtain() const
{
    glBegin(GL_QUADS);
    for (const auto& quad : kCurtain)
        for (const CurtainCorner& corner : quad)
            CurtainVertex(corner, m_scroll);
    // The back faces: the same quads wound the other way.
    for (const auto& quad : kCurtain)
        for (int i = 3; i >= 0; --i)
            CurtainVertex(quad[i], m_scroll);
    glEnd();
}

void Teleporter::RenderBlended(const EngineServices& services)
{
    if (!m_model.IsLoaded())
        return;
    {
        const ScopedPlacement placed(m_position, m_heading);
        glBindTexture(GL_TEXTURE_2D, m_beam.GlName());
        glColor4f(1.0f, 1.0f, 1.0f, 0.75f);
        DrawCurtain();
    }
    // The curtain shimmers on while the game is paused.
    m_scroll += kScrollRate / services.frameRate.GetFPS();
    if (m_scroll >= kScrollWrap)
        m_scroll = 0.0f;
}
