/*
 * Holds the hero on the near half of a path stub and lets everything past the break fall through.
 * Collide keeps a copy of the hero's position as it was before the walls acted, and UpdatePiece
 * uses that copy to work out how far the piece has faded. The two render passes then share the
 * drawing between them according to the fade and the blob shadow. Headings are compared exactly,
 * so the floor and the entry point exist just at 0, 90, 180 and 270. The collision box is built in
 * Load and turned with the heading, so Load has to come before SetHeading.
 */
#include "Glowmarsh/objects/paths/PathBrokenEntry.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/tiles/SeeThroughFade.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

// Heights relative to the piece: a hero more than 2 below its floor is no longer caught and lifted
// back.
constexpr float kFloorBelow = -2.0f;
constexpr float kFloorAbove = 5.0f;

// The stub with its broken edge, in outline units.
constexpr float kStub[][2] = {{-12.5f, -12.5f}, {-12.5f, -8.0f}, {-6.25f, -7.0f}, {0.0f, -9.0f},
                              {6.25f, -7.0f},   {12.5f, -8.5f},  {12.5f, -12.5f}};

PieceTraits BrokenTraits()
{
    PieceTraits traits{.typeId = LevelTypeIds::kPathBrokenEntry,
                       .onState = PathBrokenEntry::kOnState,
                       .layout = PieceLayout::A,
                       .horizontalStep = 12.5f,
                       .verticalStep = 2.5f};
    // The start state, 1341, differs from the on state, 1330, given above.
    traits.startState = PathBrokenEntry::kStartState;
    return traits;
}

}  // namespace

PathBrokenEntry::PathBrokenEntry() : LevelPiece(BrokenTraits())
{
    SetVisibilityRadius(kVisibilityRadius);
}

// The box is turned by the whole heading, not by the change from the old one, so this expects a
// box still lying as Load built it.
void PathBrokenEntry::SetHeading(float degrees)
{
    GameObject::SetHeading(degrees);
    m_box.Turn(-degrees);
}

// Wraps below zero, so 0 becomes 270. The result stays exactly on one of the four values that
// OnEntrySide and EntryPoint compare with. The box turns by the opposite sign, as in SetHeading.
void PathBrokenEntry::TurnBackward()
{
    m_heading -= 90.0f;
    if (m_heading < 0.0f)
        m_heading += 360.0f;
    m_box.Turn(90.0f);
}

void PathBrokenEntry::TurnForward()
{
    m_heading += 90.0f;
    // 270 plus 90 gives 360, which must become 0 because no comparison here accepts 360.
    if (m_heading >= 360.0f)
        m_heading -= 360.0f;
    m_box.Turn(-90.0f);
}

bool PathBrokenEntry::HandleMessage(const GameMessage& message)
{
    // Its reset clears the on-flag and leaves the state.
    if (message.id == MessageIds::kReset) {
        ClearOnFlag();
        // Returning here keeps the reset from reaching LevelPiece's own handling.
        return true;
    }
    return LevelPiece::HandleMessage(message);
}

void PathBrokenEntry::Load(const EngineServices& services)
{
    m_model.Load(services, CavernModelPath(PathContent::kBrokenEntry.file), PathContent::kBrokenEntry.name);
    m_shadow.Load(services, "SWumpShadow");
    // The mask setting and the box are both read from the model, so the model has to be loaded
    // first.
    m_shadow.SetMaskOpaque(m_model.DrawsOpaque());
    m_box.FromModel(m_model);
}

void PathBrokenEntry::ReleaseResources(const EngineServices& services)
{
    m_model.Release(services);
    m_shadow.Release(services);
}

// The limit is strict: with the piece at z = 10 and heading 0, the floor holds at z = 8.4 but not
// at 8.5. At any other heading the answer is false, which leaves the piece without a floor.
bool PathBrokenEntry::OnEntrySide(float heading, const Vector3& at, const Vector3& hero)
{
    if (heading == 0.0f)
        return hero.z < at.z - kBreak;
    if (heading == 90.0f)
        return hero.x < at.x - kBreak;
    if (heading == 180.0f)
        return hero.z > at.z + kBreak;
    if (heading == 270.0f)
        return hero.x > at.x + kBreak;
    return false;
}

// For a piece at x = 10, z = 20 and heading 90 this gives x = 3.75, z = 20.
std::optional<Vector3> PathBrokenEntry::EntryPoint(float heading, const Vector3& at, float y)
{
    if (heading == 0.0f)
        return Vector3(at.x, y, at.z - kHalfSquare);
    if (heading == 90.0f)
        return Vector3(at.x - kHalfSquare, y, at.z);
    if (heading == 180.0f)
        return Vector3(at.x, y, at.z + kHalfSquare);
    if (heading == 270.0f)
        return Vector3(at.x + kHalfSquare, y, at.z);
    return std::nullopt;
}

bool PathBrokenEntry::Collide(Vector3& hero, SoundManager&)
{
    // Taken before the walls move the hero, so the fade and the shadow's drawing work from the
    // unclamped position.
    m_heroCopy = hero;
    bool onFloor = false;
    const Vector3& at = m_position;
    const bool inSquare = std::fabs(hero.x - at.x) <= kHalfSquare && std::fabs(hero.z - at.z) <= kHalfSquare &&
                          at.y + kFloorBelow <= hero.y && hero.y <= at.y + kFloorAbove;
    if (inSquare && OnEntrySide(m_heading, at, hero)) {
        // Held across the walkway on both sides; the way on is the break.
        const bool alongZ = m_heading == 0.0f || m_heading == 180.0f;
        // At headings 0 and 180 the walkway runs along z, so the walls stand at -x and +x; at 90
        // and 270 they stand at -z and +z.
        PathClamp::Wall(alongZ ? PathClamp::Side::MinusX : PathClamp::Side::MinusZ, at, hero);
        PathClamp::Wall(alongZ ? PathClamp::Side::PlusX : PathClamp::Side::PlusZ, at, hero);
        // The hero is raised to the floor but not pulled down to it, and the result is true just
        // when a lift took place.
        if (hero.y < at.y) {
            hero.y = at.y;
            onFloor = true;
        }
    }
    const bool heroOpaque = GetHero() && GetHero()->IsDrawnOpaque();
    // The reach of 7.1 goes past the half square of 6.25 and ignores the entry side, so the shadow
    // can show over the broken half too.
    const bool inShadowZone = std::fabs(hero.x - at.x) <= kShadowReach && std::fabs(hero.z - at.z) <= kShadowReach &&
                              at.y + HeroBlobShadow::kBelow <= hero.y && hero.y <= at.y + HeroBlobShadow::kAbove;
    m_shadow.Place(heroOpaque && inShadowZone, Vector3(hero.x, at.y + HeroBlobShadow::kLift, hero.z));
    return onFloor;
}

void PathBrokenEntry::UpdatePiece(const EngineServices& services)
{
    if (StepMove(services))
        m_shadow.FollowFloor(m_position.y, m_heroCopy);
    // Comes after the move, so the fade is measured from where the piece now stands.
    ComputeSolidity(services);
}

// Starts from fully solid on every call, lets the hero's depth below the floor start a fade, and
// then lets a cinematic or the hero's closeness to the entry cancel it.
void PathBrokenEntry::ComputeSolidity(const EngineServices& services)
{
    const Vector3& at = m_position;
    m_solidity = 1.0f;
    if (m_box.HoldsGround(at, m_heroCopy, kFadeReach)) {
        if (m_heroCopy.y < at.y) {
            const float below = at.y - m_heroCopy.y;
            // The value rises with depth: 0.5 below gives 0.25 and 1.5 below gives 0.75, which
            // RenderBlended turns into alphas of 0.75 and 0.25. From 2 below it is 0, which draws
            // nothing.
            m_solidity = below < kGoneBelow ? below * 0.5f : 0.0f;
        }
        if (GetHero() && GetHero()->IsInCinematic())
            m_solidity = 1.0f;
        m_solidity = std::clamp(m_solidity, 0.0f, 1.0f);
    }
    // Height 0 is a filler: both distances below use the entry's x and z with the measured point's
    // own height, so they are horizontal.
    const std::optional<Vector3> entry = EntryPoint(m_heading, at, 0.0f);
    if (!entry)
        return;
    float reach = SeeThroughFade::kNoCamera;
    if (const Camera* camera = services.cameras.GetActiveCamera()) {
        const Vector3 eye = camera->GetEye();
        reach = eye.DistanceTo(Vector3(entry->x, eye.y, entry->z));
    }
    // With the camera 8 from the entry, a hero 5 away makes the piece solid whatever the depth,
    // while a hero 9 away leaves the fade as it is.
    if (m_heroCopy.DistanceTo(Vector3(entry->x, m_heroCopy.y, entry->z)) < reach)
        m_solidity = 1.0f;
}

void PathBrokenEntry::RenderPlain(const EngineServices& services)
{
    // The exact comparison works because full solidity is assigned or clamped to 1.0. This pass
    // takes the solid piece without a shadow; RenderBlended takes the other visible cases.
    if (m_solidity != 1.0f || m_shadow.IsOn())
        return;
    const Colour& colour = GetColour();
    ScopedPlacement::DrawModel(services, m_model, {m_position, m_heading, colour});
}

void PathBrokenEntry::RenderBlended(const EngineServices& services)
{
    const Colour& colour = GetColour();
    if (m_solidity > 0.0f && m_solidity < 1.0f && !m_shadow.IsOn()) {
        // Partly faded values run against their name: the smaller the solidity, the more opaque
        // the piece, hence 1 minus it.
        const Colour fading{colour.r, colour.g, colour.b, 1.0f - m_solidity};
        ScopedPlacement::DrawModel(services, m_model, {m_position, m_heading, fading});
    } else if (m_solidity > 0.0f && m_shadow.IsOn()) {
        // With the shadow on, the piece keeps its own alpha and is not faded.
        const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
        m_shadow.Draw(m_position, m_heading, rgba, m_heroCopy.y, [&] { m_model.Draw(services); });
    }
}

void PathBrokenEntry::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    if (!hero)
        return;
    MapOutline::Begin(*this, hero->GetPosition());
    // The strip starts and ends at the corners of the entry edge and is not closed, so that edge
    // stays open on the map.
    glBegin(GL_LINE_STRIP);
    for (const auto& point : kStub)
        MapOutline::Vertex(point[0], point[1], MapScale());
    glEnd();
    MapOutline::End();
}
