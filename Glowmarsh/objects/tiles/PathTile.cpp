/*
 * Runs a path tile through loading, collision, update and drawing, with its TileTraits choosing
 * between variations. Collide holds the hero on the tile, keeps a copy of where he was before
 * that, and decides the shadow. UpdatePiece turns the copy into the see-through fade, and the two
 * render passes read shadow and fade to settle which of them draws the base. Extras are virtual
 * hooks called at fixed points in these steps.
 */
#include "Glowmarsh/objects/tiles/PathTile.h"

#include <GL/gl.h>

#include <string>

#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/core/LevelHero.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

PathTile::PathTile(const TileTraits& traits) : LevelPiece(traits.piece), m_tile(traits), m_gems(traits.gems)
{
    SetVisibilityRadius(kVisibilityRadius);
}

void PathTile::SetHeading(float degrees)
{
    GameObject::SetHeading(degrees);
    // The gems turn by the opposite sign to the heading, as in the quarter turns below. This
    // expects them still laid out for heading 0.
    m_gems.Turn(-degrees);
}

void PathTile::TurnBackward()
{
    if (m_tile.exactTurnWrap) {
        TurnQuarterBack();
    } else {
        // One correction is enough for a heading already in range: 0 becomes -90 and then 270.
        // Wall rows are matched by exact heading, so an unwrapped value would find none.
        m_heading -= 90.0f;
        if (m_heading < 0.0f)
            m_heading += 360.0f;
    }
    m_gems.Turn(90.0f);
}

void PathTile::TurnForward()
{
    if (m_tile.exactTurnWrap) {
        TurnQuarter();
    } else {
        m_heading += 90.0f;
        // 270 becomes 360 and then 0, so 360 itself is never stored from a heading in range.
        if (m_heading >= 360.0f)
            m_heading -= 360.0f;
    }
    m_gems.Turn(-90.0f);
}

void PathTile::Load(const EngineServices& services)
{
    m_base.Load(services, CavernModelPath(m_tile.baseFile), m_tile.baseName);
    LoadDecoration(services);
    m_caps.Load(services, m_tile.caps);
    m_shadow.Load(services, m_tile.shadowTexture);
    // Needs the base and decoration loaded. The decoration's opacity counts only when it is drawn
    // as part of the mask, which is the same trait DrawTileModels tests.
    m_shadow.SetMaskOpaque(m_base.DrawsOpaque() && (!m_tile.maskWithDecoration || m_decoration.DrawsOpaque()));
    // Takes its x and z from the base model, so it has to follow the base's load.
    m_box.FromModel(m_base, m_tile.boxBelow, m_tile.boxAbove);
    m_gems.Load(services);
    LoadExtras(services);
}

void PathTile::LoadDecoration(const EngineServices& services)
{
    // Variants count from 1; one outside the class's table has no decoration.
    if (m_variant < 1 || m_variant > m_tile.decorations.size())
        return;
    const TileModelFile& model = m_tile.decorations[m_variant - 1u];
    m_decoration.Load(services, CavernModelPath(model.file), model.name);
}

void PathTile::ReleaseResources(const EngineServices& services)
{
    m_base.Release(services);
    m_decoration.Release(services);
    m_caps.Release(services);
    m_gems.Release(services);
    m_shadow.Release(services);
    ReleaseExtras(services);
}

bool PathTile::HeroIsOpaque() const
{
    // No hero, no shadow: it is the hero's.
    if (!GetHero())
        return false;
    return !m_tile.shadowNeedsOpaqueHero || GetHero()->IsDrawnOpaque();
}

void PathTile::ApplyWalls(Vector3& hero)
{
    if (m_tile.walls)
        TileWalls::Apply(*m_tile.walls, m_heading, m_position, hero);
}

bool PathTile::Collide(Vector3& hero, SoundManager& sounds)
{
    // Taken before the walls and floor move the hero, and also when he is outside the box. Gem
    // pickup and the fade work from this copy.
    m_heroCopy = hero;
    bool onFloor = false;
    if (m_box.Holds(m_position, hero)) {
        ApplyWalls(hero);
        // The floor only lifts. With the tile at y 10, a hero at 9 is raised to 10 and reported as
        // on the floor; one at 10 or above is left alone and the result is false.
        if (hero.y < m_position.y) {
            hero.y = m_position.y;
            onFloor = true;
        }
        m_gems.Collect(m_position, m_heroCopy, GetHero(), GemRewardAllowed(), m_difficulty, sounds);
    }
    // Outside the box test, so the shadow is decided again on every call, including when the hero
    // has left the tile.
    m_shadow.Decide(m_position, m_box, m_tile.shadowFromRemembered ? m_heroCopy : hero, m_heroCopy, HeroIsOpaque());
    return onFloor;
}

bool PathTile::GemRewardAllowed() const
{
    return !m_tile.gemRewardNeedsManager || Manager();
}

void PathTile::AfterHeroLookup(const EngineServices&)
{
    if (LevelHero* hero = GetHero())
        m_gems.CopyHeroSounds(hero->GetGemSounds());
}

void PathTile::UpdatePiece(const EngineServices& services)
{
    m_gems.PayPoints(GetHero(), services);
    if (StepMove(services))
        m_shadow.FollowFloor(m_position.y, m_heroCopy);
    const Camera* camera = services.cameras.GetActiveCamera();
    // No camera gives distance 0, which counts as near, so gems animate and extras update.
    // IsNearCamera answers the opposite way and reports false without a camera.
    m_cameraDistance = camera ? camera->GetEye().DistanceTo(m_position) : 0.0f;
    if (m_cameraDistance < GemSet::kNearCamera) {
        m_gems.Animate(services.frameRate.GetFPS());
        UpdateExtras(services);
    }
    // A class that does not fade never computes a value, so m_fade keeps its initial 1 and the
    // tile stays opaque.
    if (m_tile.fades) {
        // Only the height is replaced by the class's fade level; x and z remain the tile's own.
        const Vector3 level(m_position.x, FadeLevel(), m_position.z);
        m_fade.Compute(level, m_box, m_heroCopy, GetHero() && GetHero()->IsInCinematic(), camera);
    }
}

bool PathTile::IsNearCamera(const EngineServices& services) const
{
    const Camera* camera = services.cameras.GetActiveCamera();
    return camera && camera->GetEye().DistanceTo(m_position) < kNearDecoration;
}

Vector3 PathTile::ModelOrigin() const
{
    return Vector3(m_position.x, m_position.y + m_tile.modelLift, m_position.z);
}

void PathTile::DrawTileModels(const EngineServices& services) const
{
    m_base.Draw(services);
    if (m_tile.maskWithDecoration)
        m_decoration.Draw(services);
}

void PathTile::DrawDecoration(const EngineServices& services) const
{
    const bool turned = m_tile.turnEvenDecorations && m_variant % 2 == 0;
    if (turned)
        glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
    m_decoration.Draw(services);
    // The turn is undone because RenderPlain draws the end caps next, in the same placement, and
    // they must not turn with an even variant.
    if (turned)
        glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
}

void PathTile::RenderPlain(const EngineServices& services)
{
    const bool near = !m_tile.detailOnlyNear || IsNearCamera(services);
    const Colour& colour = GetColour();
    const Vector3 origin = ModelOrigin();
    const ScopedPlacement placed(origin, m_heading);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    if (m_fade.IsOpaque()) {
        // With the hero's shadow on it, the base is drawn once, as the shadow's mask.
        if (!m_shadow.IsOn())
            m_base.Draw(services);
        if (near) {
            DrawDecoration(services);
            m_caps.Draw(services);
        }
    }
    // Called whatever the fade and the camera distance, and still inside the tile's placement.
    DrawPlainExtras(services);
}

void PathTile::RenderBlended(const EngineServices& services)
{
    const Colour& colour = GetColour();
    const Vector3 origin = ModelOrigin();
    // A translucent tile is drawn here only with the shadow off. With the shadow on, the base goes
    // through the shadow's mask instead, in the tile's full colour; at fade 0 neither branch
    // draws.
    if (m_fade.IsTranslucent() && !m_shadow.IsOn()) {
        const ScopedPlacement placed(origin, m_heading);
        glColor4f(colour.r, colour.g, colour.b, 1.0f - m_fade.Value());
        m_base.Draw(services);
        m_decoration.Draw(services);
    } else if (m_shadow.IsOn() && m_fade.Value() > 0.0f) {
        const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
        const bool quad = !m_tile.shadowQuadNeedsVisibleHero || (GetHero() && GetHero()->IsVisible());
        m_shadow.Draw(origin, m_heading, rgba, m_heroCopy.y, [&] { DrawTileModels(services); }, quad, ShadowTilt());
    }
    // Unlike the plain extras, these run after the tile's placement has gone out of scope, so they
    // must place themselves.
    DrawBlendedExtras(services);
    const bool gemsInReach = !m_tile.gemsOnlyNear || m_cameraDistance < GemSet::kNearCamera;
    const bool gemsShown = !m_tile.gemsOnlyWhileShown || m_fade.Value() > 0.0f;
    if (gemsInReach && gemsShown)
        m_gems.Draw(m_position, GemLean());
}

void PathTile::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    // The outline is drawn about the hero: without one there is nothing to draw from.
    const LevelHero* hero = GetHero();
    if (!hero)
        return;
    MapOutline::Begin(*this, hero->GetPosition());
    MapOutline::Lines(m_tile.outline, MapScale());
    // The marks are in outline units, so they have to be drawn between Begin and End.
    if (m_caps.IsEnabled())
        m_caps.DrawMapMarks(MapScale());
    MapOutline::End();
}
