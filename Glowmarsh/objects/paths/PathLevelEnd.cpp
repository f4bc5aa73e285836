/*
 * Runs the last stretch of a level: a walled platform that asks the hero about leaving, then a
 * timed balloon ride. Collide handles the platform while the phase is Floor. The ending message
 * just sets the phase to Requested, and UpdatePiece then carries it through Boarding, Rising,
 * Waving and Done by one clock that StartEnding restarts. Positions are worked out in the piece's
 * own terms, with ToLocal and FromLocal turning them to and from the world at the four grid
 * headings. As in the broken entry, the shadow decides which render pass draws the models.
 */
#include "Glowmarsh/objects/paths/PathLevelEnd.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/core/LevelHero.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/Frustum.h"

namespace {

constexpr float kRadius = PathClamp::kHeroRadius;
constexpr float kHalfWidth = PathClamp::kHalfWidth;
constexpr float kExitDepth = 3.125f;  // the exit zone from the centre line towards the open end
constexpr float kLeaveDepth = 6.25f;  // then the leave zone up to the open end
// Heights relative to the platform between which the exit and leave zones work.
constexpr float kZoneBelow = -1.0f;
constexpr float kZoneAbove = 3.25f;
constexpr float kRideShadowReach = 4.5f;
constexpr float kRideShadowLift = 0.1f;
constexpr float kBalloonSpeed = 7.0f;  // key frames per second
// The balloon gets this mode in Load and changes to the next one when the rise begins.
constexpr int32_t kHoldMode = KeyFrameModel::kAnimOnce;
constexpr int32_t kRiseMode = KeyFrameModel::kAnimOnceToLast;
constexpr int32_t kWaveGesture = 26;

// Where the hero is walked to and where the camera watches from, in the piece's terms.
constexpr PathLevelEnd::Local kBasket{-3.9f, 0.0f, 0.0f};
// The order is d, s, h: along the walkway, across it, and up. At heading 0 this eye starts 25
// towards +x, 16 up and 7.5 towards -z from the piece.
constexpr PathLevelEnd::Local kEyeStart{-7.5f, 25.0f, 16.0f};
constexpr PathLevelEnd::Local kEyeEnd{-14.0f, 1.0f, 4.75f};
constexpr PathLevelEnd::Local kLookAt{-10.0f, 0.0f, 4.0f};
// The eye takes 8.5 seconds to glide from the start point to the end point.
constexpr float kGlideMs = 8500.0f;

// The platform: the stub's sides, then a half circle about (0, -6.25) round the far end.
constexpr float kPlatform[][3] = {
    {-6.25f, 0, 6.25f},       {-6.25f, 0, -6.25f},       {-5.41f, 0, -9.375f},    {-4.419f, 0, -10.669f},
    {-3.125f, 0, -11.66f},    {-1.618f, 0, -12.287f},    {0, 0, -12.5f},          {1.618f, 0, -12.287f},
    {3.125f, 0, -11.66f},     {4.419f, 0, -10.669f},     {5.41f, 0, -9.375f},     {6.25f, 0, -6.25f},
    {6.25f, 0, 6.25f}};
// The balloon as two upright loops and its equator.
constexpr float kBalloonSide[][3] = {
    {0, 12.25f, -12.5f}, {0, 14.375f, -11.663f}, {0, 16.538f, -9.375f}, {0, 17.625f, -6.25f}, {0, 16.538f, -3.125f},
    {0, 14.375f, -0.84f}, {0, 12.25f, 0}, {0, 9.125f, -0.84f}, {0, 2, -6.25f}, {0, 9.125f, -11.663f}};
// The same profile as the side loop, turned a quarter about the upright line x = 0, z = -6.25.
constexpr float kBalloonFront[][3] = {
    {-6.25f, 12.25f, -6.25f}, {-5.413f, 14.375f, -6.25f}, {-3.125f, 16.538f, -6.25f}, {0, 17.625f, -6.25f},
    {3.125f, 16.538f, -6.25f}, {5.413f, 14.375f, -6.25f}, {6.25f, 12.25f, -6.25f},   {5.413f, 9.125f, -6.25f},
    {0, 2, -6.25f},            {-5.413f, 9.125f, -6.25f}};
// Lies at height 12.25, where both loops are widest.
constexpr float kBalloonRing[][3] = {
    {-6.25f, 12.25f, -6.25f}, {-5.413f, 12.25f, -3.125f}, {-3.125f, 12.25f, -0.84f}, {0, 12.25f, 0},
    {3.125f, 12.25f, -0.84f}, {5.413f, 12.25f, -3.125f},  {6.25f, 12.25f, -6.25f},   {5.413f, 12.25f, -9.375f},
    {3.125f, 12.25f, -11.663f}, {0, 12.25f, -12.5f},       {-3.125f, 12.25f, -11.663f}, {-5.413f, 12.25f, -9.375f}};

// The point count comes from the array itself, so a table can grow without a change here. The
// scale must not be zero, because every coordinate is divided by it.
template <size_t N>
void MapLines(GLenum mode, const float (&points)[N][3], float scale)
{
    glBegin(mode);
    for (const auto& p : points)
        glVertex3f(p[0] / scale, p[1] / scale, p[2] / scale);
    glEnd();
}

}  // namespace

PathLevelEnd::PathLevelEnd()
    : LevelPiece({.typeId = LevelTypeIds::kPathLevelEnd,
                  .onState = kOnState,
                  .layout = PieceLayout::A,
                  .horizontalStep = 12.5f,
                  .verticalStep = 2.5f})
{
    SetVisibilityRadius(kVisibilityRadius);
}

// Measures a point from the piece, with d growing towards the open end and s across. At heading 90
// with the piece at (10, 0, 20), the point (13, 1, 18) gives d = 3, s = 2, h = 1.
std::optional<PathLevelEnd::Local> PathLevelEnd::ToLocal(float heading, const Vector3& at, const Vector3& p)
{
    const float h = p.y - at.y;
    if (heading == 0.0f)
        return Local{p.z - at.z, p.x - at.x, h};
    if (heading == 90.0f)
        return Local{p.x - at.x, at.z - p.z, h};
    if (heading == 180.0f)
        return Local{at.z - p.z, at.x - p.x, h};
    if (heading == 270.0f)
        return Local{at.x - p.x, p.z - at.z, h};
    // Off the grid there is no answer, and FloorCollide then leaves out its walls and zones.
    return std::nullopt;
}

// Undoes ToLocal: at heading 90, d = 3, s = 2, h = 1 about (10, 0, 20) gives (13, 1, 18) again.
// The two must be changed together.
Vector3 PathLevelEnd::FromLocal(float heading, const Vector3& at, const Local& l)
{
    const float y = at.y + l.h;
    if (heading == 90.0f)
        return Vector3(at.x + l.d, y, at.z - l.s);
    if (heading == 180.0f)
        return Vector3(at.x - l.s, y, at.z - l.d);
    if (heading == 270.0f)
        return Vector3(at.x - l.d, y, at.z + l.s);
    // Serves heading 0 and also any heading off the grid, so callers check the heading first where
    // that matters.
    return Vector3(at.x + l.s, y, at.z + l.d);
}

void PathLevelEnd::Load(const EngineServices& services)
{
    m_platform.Load(services, CavernModelPath(PathContent::kLevelEndPlatform.file),
                    PathContent::kLevelEndPlatform.name);
    m_balloon.Load(services, CavernModelPath(PathContent::kBalloon.file), PathContent::kBalloon.name);
    // The model may be absent, in which case the ending still runs its phases without it.
    if (KeyFrameModel* balloon = m_balloon.Model()) {
        // Held on its first key frame until the ride begins.
        balloon->SetStartFrame(1);
        balloon->SetEndFrame(1);
        balloon->SetAnimMode(kHoldMode);
        balloon->SetAnimSpeed(kBalloonSpeed);
        balloon->Animate(services.frameRate.GetFPS());
    }
    static constexpr PathEndCaps::Cap kCap[] = {{"CavPathEndCap1", PathEndCaps::End::PlusZ}};
    m_caps.Load(services, kCap);
    m_shadow.Load(services, "Shadow");
    // Built from the platform alone, so the balloon does not widen the area that holds the hero.
    m_box.FromModel(m_platform);
}

void PathLevelEnd::ReleaseResources(const EngineServices& services)
{
    m_platform.Release(services);
    m_balloon.Release(services);
    m_caps.Release(services);
    m_shadow.Release(services);
}

bool PathLevelEnd::HandleClassMessage(const GameMessage& message)
{
    if (message.id != kEndingMessage)
        return ForwardToManager(message);
    // Just noted here; the work waits for UpdatePiece, which has the services that reach the
    // camera.
    m_phase = Phase::Requested;
    return true;
}

// Clamps the hero in local terms, writes the result back, and then tests the exit and leave zones
// against the clamped position.
void PathLevelEnd::FloorCollide(Vector3& hero, bool& onFloor)
{
    if (!m_box.Holds(m_position, hero))
        return;
    if (std::optional<Local> l = ToLocal(m_heading, m_position, hero)) {
        // At heading 0 the wall towards the balloon stands on the centre line, at the
        // other headings 3.75 beyond it.
        const float wall = m_heading == 0.0f ? 0.0f : -kHalfWidth;
        // The radius is taken off so that the hero's edge, not the centre, stops at the wall.
        if (l->s + kRadius > kHalfWidth)
            l->s = kHalfWidth - kRadius;
        if (l->s - kRadius < -kHalfWidth)
            l->s = -kHalfWidth + kRadius;
        if (l->d - kRadius < wall)
            l->d = wall + kRadius;
        const Vector3 held = FromLocal(m_heading, m_position, *l);
        // Height is left out on purpose: the walls move the hero sideways, and the floor test
        // below settles y.
        hero.x = held.x;
        hero.z = held.z;
        const bool inZones = std::fabs(l->s) <= kHalfWidth && kZoneBelow <= l->h && l->h <= kZoneAbove;
        if (inZones && 0.0f <= l->d && l->d <= kExitDepth) {
            // The flag makes this one request per visit. Walking in to d = 2 posts it once,
            // however many frames the hero stays there.
            if (!m_exitRequested) {
                PostMessageAt(kAskHeroMessage, 0.0f, std::string(GameObjectManager::kHeroName) + " " + GetName());
                m_exitRequested = true;
            }
        } else if (inZones && kExitDepth <= l->d && l->d <= kLeaveDepth && m_exitRequested) {
            PostMessageAt(kHideHeroMessage, 0.0f, GameObjectManager::kHeroName);
            m_exitRequested = false;
        }
    }
    // Applies at any heading, even where the walls were left out.
    if (hero.y < m_position.y) {
        hero.y = m_position.y;
        onFloor = true;
    }
}

bool PathLevelEnd::Collide(Vector3& hero, SoundManager&)
{
    // Kept from before the clamp; the shadow and its later updates work from this position.
    m_heroCopy = hero;
    bool onFloor = false;
    // Once an ending has been requested, the walls and the floor let go, so they cannot pull the
    // hero back while the balloon carries him.
    if (m_phase == Phase::Floor) {
        FloorCollide(hero, onFloor);
        m_shadow.Decide(m_position, m_box, m_heroCopy, m_heroCopy, true);
    } else {
        // Riding: the shadow stays under the hero while it is over the platform.
        const bool near = m_box.HoldsGrown(m_position, m_heroCopy, kRideShadowReach, HeroBlobShadow::kBelow,
                                           HeroBlobShadow::kAbove);
        m_shadow.Place(near, m_heroCopy + Vector3(0.0f, kRideShadowLift, 0.0f));
    }
    return onFloor;
}

// Sets up the walk to the basket and the camera's glide, then starts the clock for the ride.
void PathLevelEnd::StartEnding(const EngineServices& services)
{
    LevelHero* hero = GetHero();
    // The setup needs a hero with enough wumpets freed, and the flag keeps it from running twice.
    if (!m_endingStarted && hero && hero->GetWumpetsFreed() >= hero->GetWumpetsRequired()) {
        m_endingStarted = true;
        if (Manager())
            Manager()->SetCollisionEnabled(false);
        // FromLocal would treat an off-grid heading as 0 and send the hero and the camera to the
        // wrong spots.
        if (PathClamp::IsGridHeading(m_heading)) {
            hero->SetHeading(m_heading);
            const Vector3 basket = FromLocal(m_heading, m_position, kBasket);
            hero->WalkTo(basket.x, basket.y, basket.z, 1000.0f);
            if (Camera* camera = services.cameras.GetActiveCamera()) {
                const Vector3 eye = FromLocal(m_heading, m_position, kEyeStart);
                const Vector3 eyeEnd = FromLocal(m_heading, m_position, kEyeEnd);
                const Vector3 lookAt = FromLocal(m_heading, m_position, kLookAt);
                // The eye jumps to its start point before the glide is set, so the glide begins
                // there and not at the camera's last place.
                camera->SetEyeXYZ(eye.x, eye.y, eye.z);
                camera->GlideEyeTo(eyeEnd.x, eyeEnd.y, eyeEnd.z);
                camera->GlideTargetTo(lookAt.x, lookAt.y, lookAt.z);
                camera->SetGlideDuration(kGlideMs);
            }
        }
    }
    // The time limits in UpdatePiece all count from this moment.
    m_endClock.Restart();
    m_phase = Phase::Boarding;
}

// The hero stands in the basket: the centre of the basket's floor triangle in the
// balloon's present pose, turned with the piece. A balloon without that triangle
// carries nobody.
void PathLevelEnd::RideBalloon()
{
    LevelHero* hero = GetHero();
    const std::optional<Vector3> c = m_balloon.TriangleCentre(kBasketTriangle);
    // Without a hero or the triangle, positions are left alone.
    if (!hero || !c)
        return;
    const Vector3& at = m_position;
    // The centre is in the balloon's own coordinates, so x and z change places or sign with the
    // heading. Off the grid no branch applies and the hero stays put.
    if (m_heading == 0.0f)
        hero->SetPosition(at.x + c->x, at.y + c->y, at.z + c->z);
    else if (m_heading == 90.0f)
        hero->SetPosition(at.x + c->z, at.y + c->y, at.z + c->x);
    else if (m_heading == 180.0f)
        hero->SetPosition(at.x - c->x, at.y + c->y, at.z - c->z);
    else if (m_heading == 270.0f)
        hero->SetPosition(at.x - c->z, at.y + c->y, at.z - c->x);
}

// Steps through the ending with separate tests, not an else chain, so one long frame can pass
// through several phases.
void PathLevelEnd::UpdatePiece(const EngineServices& services)
{
    LevelHero* hero = GetHero();
    // Called at every step and on each frame of the ride, so a map opened meanwhile is closed
    // again.
    const auto closeMap = [hero] {
        if (hero)
            hero->SetMapShown(false);
    };
    if (m_phase == Phase::Requested) {
        closeMap();
        StartEnding(services);
    }
    // Read after StartEnding, so the frame that starts the ending sees a restarted clock and not
    // an old time.
    const double t = m_endClock.ElapsedMs();
    if (m_phase == Phase::Boarding && t > kRiseMs) {
        closeMap();
        if (KeyFrameModel* balloon = m_balloon.Model())
            balloon->SetAnimMode(kRiseMode);
        m_phase = Phase::Rising;
    }
    // Repeated every frame because the basket moves with the balloon's animation. It stops at
    // Done, after which the hero is no longer moved from here.
    if ((m_phase == Phase::Rising || m_phase == Phase::Waving) && t > kRideMs) {
        closeMap();
        RideBalloon();
    }
    if (m_phase == Phase::Rising && t > kWaveMs) {
        closeMap();
        if (hero)
            hero->PlayGestureWithPhn(kWaveGesture);
        // Leaving Rising here makes the gesture play once, while the ride goes on under Waving.
        m_phase = Phase::Waving;
    }
    if (m_phase == Phase::Waving && t > kCursorMs) {
        closeMap();
        services.movies.ShowMovie(MovieNames::kCursor);
        // Done matches none of the tests above, so the movie is asked for once per run of the
        // ending.
        m_phase = Phase::Done;
    }
    // Runs in every phase, so a platform on the move takes its shadow along during the ride too.
    if (StepMove(services))
        m_shadow.FollowFloor(m_position.y, m_heroCopy);
}

bool PathLevelEnd::InView(const Frustum& frustum) const
{
    // The balloon stands tall over the platform: its upper half counts too.
    const Vector3& at = m_position;
    return frustum.IsSphereVisible(at.x, at.y, at.z, kVisibilityRadius) ||
           frustum.IsSphereVisible(at.x, at.y + 10.0f, at.z, kVisibilityRadius);
}

// Shared by both passes. Since drawing also advances the balloon, it must run no more than once a
// frame, which the opposite shadow tests in the two passes ensure.
void PathLevelEnd::DrawModels(const EngineServices& services) const
{
    m_platform.Draw(services);
    // The balloon moves on only while drawn, and not while the piece is paused.
    m_balloon.AnimateAndDraw(services, services.frameRate.GetFPS(), !IsPaused());
}

void PathLevelEnd::RenderPlain(const EngineServices& services)
{
    const Colour& colour = GetColour();
    // The placement has to stay in scope until the caps are drawn, as they use it too.
    const ScopedPlacement placed(m_position, m_heading);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    if (!m_shadow.IsOn())
        DrawModels(services);
    // Drawn in this pass whether the shadow is on or off; RenderBlended draws the platform and
    // balloon but not the caps.
    m_caps.Draw(services);
}

void PathLevelEnd::RenderBlended(const EngineServices& services)
{
    if (!m_shadow.IsOn())
        return;
    const Colour& colour = GetColour();
    const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
    // The shadow takes the model drawing as a callback and gets the hero's height from the copy
    // made in Collide.
    m_shadow.Draw(m_position, m_heading, rgba, m_heroCopy.y, [&] { DrawModels(services); });
}

void PathLevelEnd::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    if (!hero)
        return;
    // A map scale of zero is replaced by 1, because MapLines divides by it.
    const float scale = MapScale() != 0.0f ? MapScale() : 1.0f;
    MapOutline::Begin(*this, hero->GetPosition());
    MapLines(GL_LINE_STRIP, kPlatform, scale);
    MapLines(GL_LINE_LOOP, kBalloonSide, scale);
    MapLines(GL_LINE_LOOP, kBalloonFront, scale);
    MapLines(GL_LINE_LOOP, kBalloonRing, scale);
    // The marks at the open end appear on the map just when the piece has its caps.
    if (m_caps.IsEnabled())
        m_caps.DrawMapMarks(MapScale());
    MapOutline::End();
}
