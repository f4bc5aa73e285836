/*
 * Runs what the open-area pieces share: loading models by variant, the collision pass, the hero's
 * shadow, and drawing in the world and on the map. Load fills the box from the base model, and
 * Collide hands the hero to the class's HoldHero, then remembers a position and decides the shadow
 * from it. The two render passes read that shadow decision, so the base is drawn in one or the
 * other.
 */
#include "Glowmarsh/objects/paths/OapPiece.h"

#include <GL/gl.h>

#include <string>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

const TileModelFile* VariantModels::For(uint8_t variant) const
{
    if (files.empty() || variant < first || variant > last)
        return nullptr;
    const size_t from = static_cast<size_t>(variant - first);
    size_t index = 0;
    switch (pick) {
    case Pick::Always: index = 0; break;
    case Pick::Run: index = from; break;
    case Pick::Group: index = from / step; break;
    case Pick::Cycle: index = from % step; break;
    }
    // A variant in range can still pick past the end of a short table, or an entry with no file;
    // both mean no model.
    if (index >= files.size() || files[index].file.empty())
        return nullptr;
    return &files[index];
}

OapPiece::OapPiece(const OapTraits& traits) : LevelPiece(traits.piece), m_oap(traits)
{
    SetVisibilityRadius(traits.visibilityRadius);
}

// The comparison is exact, so 360 or 89.9 gives no frame, and callers must handle that. The
// whole-number cos and sin keep the turned offsets free of trigonometric rounding.
std::optional<OapPiece::GridFrame> OapPiece::FrameOf(float heading)
{
    if (heading == 0.0f)
        return GridFrame{1, 0};
    if (heading == 90.0f)
        return GridFrame{0, 1};
    if (heading == 180.0f)
        return GridFrame{-1, 0};
    if (heading == 270.0f)
        return GridFrame{0, -1};
    return std::nullopt;
}

void OapPiece::LoadModel(const EngineServices& services, const VariantModels& table, PieceModel& model) const
{
    if (const TileModelFile* entry = table.For(m_variant))
        model.Load(services, CavernModelPath(entry->file), entry->name);
}

void OapPiece::Load(const EngineServices& services)
{
    LoadModel(services, m_oap.base, m_base);
    LoadModel(services, m_oap.decoration, m_decoration);
    if (m_oap.hasShadow)
        m_shadow.Load(services, "Shadow");
    // This needs the base already loaded, since the base serves as the shadow's mask.
    m_shadow.SetMaskOpaque(m_base.DrawsOpaque());
    BoxFromBase();
}

void OapPiece::BoxFromBase()
{
    // Without its base the piece keeps an empty box, which holds nobody.
    Vector3 min, max;
    if (!m_base.Extents(min, max))
        return;
    m_box.FromModel(m_base);
    // The height and growth go on after FromModel has filled the box, so that they adjust its
    // result.
    m_box.maxY = m_oap.boxTop;
    m_box.minX -= m_oap.boxGrow;
    m_box.minZ -= m_oap.boxGrow;
    m_box.maxX += m_oap.boxGrow;
    m_box.maxZ += m_oap.boxGrow;
}

void OapPiece::ReleaseResources(const EngineServices& services)
{
    m_base.Release(services);
    m_decoration.Release(services);
    if (m_oap.hasShadow)
        m_shadow.Release(services);
}

bool OapPiece::HeroJumping() const
{
    return GetHero() && GetHero()->IsJumping();
}

bool OapPiece::IsPlainCorner() const
{
    return m_variant == 1 || m_variant == 6 || m_variant == 11 || m_variant == 16;
}

OapPiece::Hold OapPiece::LiftOnto(Vector3& hero) const
{
    // A hero exactly at floor height counts as Free, so Collide reports a lift only when it raised
    // him.
    if (hero.y >= m_position.y)
        return Hold::Free;
    hero.y = m_position.y;
    return Hold::Lifted;
}

bool OapPiece::Collide(Vector3& hero, SoundManager&)
{
    // HoldHero changes the hero in place, so the position he came in with has to be saved first.
    const Vector3 cameIn = hero;
    const Hold hold = HoldHero(hero);
    m_heroCopy = m_oap.remembersAfterFloor ? hero : cameIn;
    DecideShadow(hold);
    return hold == Hold::Lifted;
}

void OapPiece::DecideShadow(Hold hold)
{
    if (!m_oap.hasShadow)
        return;
    const Vector3 under(m_heroCopy.x, m_position.y + HeroBlobShadow::kLift, m_heroCopy.z);
    // A jump over a plain corner shows the shadow without the box test. Otherwise the box is grown
    // by the blob's reach, so a hero just beyond the edge can still cast a shadow here.
    if (hold == Hold::JumpedOver)
        m_shadow.Place(true, under);
    else
        m_shadow.Place(m_box.HoldsGrown(m_position, m_heroCopy, HeroBlobShadow::kReach, HeroBlobShadow::kBelow,
                                        HeroBlobShadow::kAbove),
                       under);
}

void OapPiece::UpdatePiece(const EngineServices& services)
{
    // Collide set the shadow's height from the piece's position, so a piece that has since moved
    // must bring the shadow along.
    if (StepMove(services))
        m_shadow.FollowFloor(m_position.y, m_heroCopy);
}

bool OapPiece::IsNearCamera(const EngineServices& services) const
{
    const Camera* camera = services.cameras.GetActiveCamera();
    return camera && camera->GetEye().DistanceTo(m_position) < kNearDecoration;
}

void OapPiece::RenderPlain(const EngineServices& services)
{
    // Cleared before the early return, so a piece that draws nothing does not keep an earlier
    // frame's true.
    m_decorationDrawn = false;
    if (!m_base.IsLoaded() && !m_oap.drawsWithoutBase)
        return;
    const Colour& colour = GetColour();
    const ScopedPlacement placed(m_position, m_heading);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    // With the hero's shadow on it, the base is drawn once, as the shadow's mask.
    if (!m_oap.hasShadow || !m_shadow.IsOn())
        m_base.Draw(services);
    if (m_decoration.IsLoaded() && IsNearCamera(services)) {
        m_decoration.Draw(services);
        m_decorationDrawn = true;
    }
}

void OapPiece::RenderBlended(const EngineServices& services)
{
    if (!m_oap.hasShadow || !m_shadow.IsOn())
        return;
    if (!m_base.IsLoaded() && !m_oap.drawsWithoutBase)
        return;
    const Colour& colour = GetColour();
    const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
    // Draws the base that RenderPlain left out, at the same position, heading and colour.
    m_shadow.Draw(m_position, m_heading, rgba, m_heroCopy.y, [&] { m_base.Draw(services); });
}

void OapPiece::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    // The outline is drawn about the hero: without one there is nothing to draw from.
    const LevelHero* hero = GetHero();
    if (!hero || m_oap.outline.empty())
        return;
    MapOutline::Begin(*this, hero->GetPosition());
    MapOutline::Lines(m_oap.outline, MapScale());
    MapOutline::End();
}
