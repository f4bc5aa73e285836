/*
 * Runs a two-tile path whose only floor across the gap is a breakable plank. A broadcast blast is
 * parsed and handed to Blast, which stores the broken state at once, so Collide stops holding the
 * hero over the gap, and sets m_breakPending. UpdatePiece then starts the animation, and the
 * blended drawing pass moves it on until m_plankPresent is cleared. Collide also places the hero's
 * shadow, and whether that shadow is on decides which drawing pass draws the two halves. The
 * geometry tests know the four quarter headings only.
 */
#include "Glowmarsh/objects/paths/PathPlankBreak.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/core/MessageText.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/links/BlastText.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/core/LevelHero.h"
#include "torvStatic/View/Frustum.h"

namespace {

constexpr float kGapLength = 12.5f;   // where the far half stands behind the near one
// Together the two ends span 25 units, two tiles of 12.5, with the position at the middle of the
// near tile.
constexpr float kPlankNearEnd = 6.25f;  // the piece's ends, ahead of and behind the position
constexpr float kFarEnd = -18.75f;

using MapPoint = float[2];

// The map outline in level units at heading 0 (x, z): the two broken halves, the plank
// while it lies there, and the end caps' zigzags.
constexpr MapPoint kFarHalf[] = {{-6.25f, -18.75f}, {-6.25f, -16.5f}, {-3.125f, -16.0f}, {0.0f, -17.0f},
                                 {3.125f, -16.0f},  {6.25f, -16.5f},  {6.25f, -18.75f}};
// Both halves are strips left open at their outer ends, z 6.25 here and -18.75 on the far one;
// only the cap zigzags draw across those.
constexpr MapPoint kNearHalf[] = {{-6.25f, 6.25f}, {-6.25f, 4.0f}, {-3.125f, 3.5f}, {0.0f, 4.5f},
                                  {3.125f, 3.5f},  {6.25f, 4.0f},  {6.25f, 6.25f}};
constexpr MapPoint kPlank[] = {{-1.5625f, 4.5f}, {-1.5625f, -17.0f}, {1.5625f, -17.0f}, {1.5625f, 4.5f}};
constexpr MapPoint kFarCap[] = {{-6.25f, -18.75f}, {-3.125f, -18.25f}, {0.0f, -18.75f}, {3.125f, -18.25f},
                                {6.25f, -18.75f}};
constexpr MapPoint kNearCap[] = {{-6.25f, 6.25f}, {-3.125f, 5.75f}, {0.0f, 6.25f}, {3.125f, 5.75f}, {6.25f, 6.25f}};

// The map outline's vertices are in outline units, two to a level unit.
void MapFigure(GLenum mode, std::span<const MapPoint> points, float mapScale)
{
    glBegin(mode);
    for (const MapPoint& point : points)
        MapOutline::Vertex(2.0f * point[0], 2.0f * point[1], mapScale);
    glEnd();
}

PieceTraits PlankTraits()
{
    // A level may lay a plank that looks whole over an open gap: the broken code is stored
    // too, and the plank stays on its first frame, since only a blast starts the breaking.
    return PieceTraits{.typeId = LevelTypeIds::kPathPlankBreak,
                       .onState = PathPlankBreak::kOnState,
                       .extraState = PathPlankBreak::kBrokenState};
}

// Only ever raises the hero, and is true only when it did: with the floor at 5, a hero at 4.8 is
// put at 5, while one at 5 or higher is left alone and gives false.
bool LiftOntoFloor(const Vector3& at, Vector3& hero)
{
    if (hero.y >= at.y)
        return false;
    hero.y = at.y;
    return true;
}

}  // namespace

PathPlankBreak::PathPlankBreak() : LevelPiece(PlankTraits())
{
    SetVisibilityRadius(kVisibilityRadius);
}

void PathPlankBreak::SetHeading(float degrees)
{
    GameObject::SetHeading(degrees);
    // The box turns by the negative of the heading. Collide tests the hero against the box, so a
    // heading changed without it would leave the floor lying the old way.
    m_box.Turn(-degrees);
}

void PathPlankBreak::TurnBackward()
{
    TurnQuarterBack();
    m_box.Turn(90.0f);
}

void PathPlankBreak::TurnForward()
{
    TurnQuarter();
    m_box.Turn(-90.0f);
}

void PathPlankBreak::Load(const EngineServices& services)
{
    using PathContent::kPlank, PathContent::kPlankHalf, PathContent::kPlankScenery;
    m_half.Load(services, CavernModelPath(kPlankHalf.file), kPlankHalf.name);
    m_scenery.Load(services, CavernModelPath(kPlankScenery.file), kPlankScenery.name);
    m_plank.Load(services, CavernModelPath(kPlank.file), kPlank.name, kBreakSpeed);
    // The same flag guards the loading, drawing and releasing of the caps, so it has to be set
    // before Load and left alone until the release.
    if (m_endCaps) {
        m_nearCap.Load(services, CavernModelPath(PathContent::kEndCapFile), "CavPathEndCap1");
        m_farCap.Load(services, CavernModelPath(PathContent::kEndCapFile), "CavPathEndCap2");
    }
    m_shadow.Load(services, "Shadow");
    m_box.FromModel(m_half);
    if (m_half.IsLoaded()) {
        // The half model covers one tile only, so the box is stretched along z over both halves
        // and the gap. These are heading 0 values: a heading has to be set after Load, or they
        // overwrite a box already turned.
        m_box.minZ = kFarEnd;
        m_box.maxZ = kPlankNearEnd;
    }
}

void PathPlankBreak::ReleaseResources(const EngineServices& services)
{
    m_half.Release(services);
    m_scenery.Release(services);
    m_plank.Release(services);
    if (m_endCaps) {
        m_nearCap.Release(services);
        m_farCap.Release(services);
    }
    m_shadow.Release(services);
}

std::optional<Vector3> PathPlankBreak::PlankPoint(float heading, const Vector3& at)
{
    // The headings are compared exactly, so 360 or -90 finds no point even though it faces the
    // same way as 0 or 270.
    if (heading == 0.0f)
        return Vector3(at.x, at.y, at.z - kPlankPoint);
    if (heading == 90.0f)
        return Vector3(at.x - kPlankPoint, at.y, at.z);
    if (heading == 180.0f)
        return Vector3(at.x, at.y, at.z + kPlankPoint);
    if (heading == 270.0f)
        return Vector3(at.x + kPlankPoint, at.y, at.z);
    return std::nullopt;
}

// Looks along the path only; Collide has already bounded the hero with the box. At heading 0 and
// at.z 100 the floor is solid below 85.5 and above 102, so a hero at 95 depends on the plank. At
// 180 and 270 the two distances swap sides.
bool PathPlankBreak::OnSolidHalf(float heading, const Vector3& at, const Vector3& hero)
{
    if (heading == 0.0f)
        return hero.z < at.z - kFarHalfFrom || hero.z > at.z + kNearHalfFrom;
    if (heading == 180.0f)
        return hero.z < at.z - kNearHalfFrom || hero.z > at.z + kFarHalfFrom;
    if (heading == 90.0f)
        return hero.x < at.x - kFarHalfFrom || hero.x > at.x + kNearHalfFrom;
    if (heading == 270.0f)
        return hero.x < at.x - kNearHalfFrom || hero.x > at.x + kFarHalfFrom;
    return false;
}

bool PathPlankBreak::OnPlankWidth(float heading, const Vector3& at, const Vector3& hero)
{
    if (heading == 0.0f || heading == 180.0f)
        return std::fabs(hero.x - at.x) < kPlankHalfWidth;
    if (heading == 90.0f || heading == 270.0f)
        return std::fabs(hero.z - at.z) < kPlankHalfWidth;
    return false;
}

// With 21 frames the fade is shared over 8: frame 13 gives 0.875, frame 16 gives 0.5 and frame 20
// gives 0. A model of 13 frames or fewer has nothing to fade over, and the early return avoids
// dividing by zero.
float PathPlankBreak::PlankAlpha(int32_t frame, int32_t frameCount)
{
    if (frame <= kLastOpaqueFrame)
        return 1.0f;
    const int32_t fadeFrames = frameCount - (kLastOpaqueFrame + 1);
    if (fadeFrames <= 0)
        return 0.0f;
    const float alpha = 1.0f - static_cast<float>(frame - kLastOpaqueFrame) / static_cast<float>(fadeFrames);
    return std::clamp(alpha, 0.0f, 1.0f);
}

bool PathPlankBreak::Collide(Vector3& hero, SoundManager&)
{
    // Copied before the walls and floor move the hero, so the shadow test and the shadow's place
    // below use the position as it came in.
    m_heroCopy = hero;
    bool onFloor = false;
    const Vector3& at = m_position;
    if (m_box.Holds(at, hero)) {
        if (OnSolidHalf(m_heading, at, hero)) {
            PathClamp::Straight(m_heading, at, hero);
            onFloor = LiftOntoFloor(at, hero);
        } else if (!IsBroken() && OnPlankWidth(m_heading, at, hero)) {
            // No rails: off its width the hero is over the gap.
            onFloor = LiftOntoFloor(at, hero);
        }
    }
    const bool heroOpaque = GetHero() && GetHero()->IsDrawnOpaque();
    // The grown box lets the shadow show while the hero is still just outside the piece. The gap
    // is not left out: the zone takes no notice of the halves or the plank.
    const bool inShadowZone = m_box.HoldsGrown(at, m_heroCopy, HeroBlobShadow::kReach, HeroBlobShadow::kBelow,
                                               HeroBlobShadow::kAbove);
    m_shadow.Place(heroOpaque && inShadowZone, Vector3(m_heroCopy.x, at.y + kShadowLift, m_heroCopy.z));
    return onFloor;
}

bool PathPlankBreak::Blast(const Vector3& from, float radius, float strength)
{
    const std::optional<Vector3> point = PlankPoint(m_heading, m_position);
    // A plank breaks once only. The negated comparison turns away a NaN radius as well as zero or
    // less, which would spoil the division below.
    if (IsBroken() || !point || !(radius > 0.0f))
        return false;
    const float distance = from.DistanceTo(*point);
    // With radius 10 and strength 30, a blast 5 away has a share of 15 and breaks the plank, while
    // one 7 away has 9 and does not. The distance is checked separately because beyond the radius
    // a negative strength would make the share positive.
    const float share = (1.0f - distance / radius) * strength;
    if (!(distance <= radius) || !(share > kBreakThreshold))
        return false;
    StoreState(kBrokenState);
    m_breakPending = true;
    return true;
}

bool PathPlankBreak::HandleBroadcast(const GameMessage& message)
{
    const std::vector<std::string_view> fields = MessageText::Split(message.Text());
    if (fields.size() < BlastText::kFields) {
        // Its text is all it will ever have: kept, it would take a queue slot for the
        // rest of the level, and sixteen of them would shut the plank off from every
        // message.
        const std::string text(message.Text());
        std::fprintf(stderr, "PathPlankBreak: [%s] blast %d with text \"%s\" lacks a field; dropped\n",
                     GetName().c_str(), message.id, text.c_str());
        return true;
    }
    const auto number = [&](size_t i) { return MessageText::ToNumber(fields[i]); };
    // Fields 1 to 3 are the blast's position, 4 its radius and 5 its strength; field 0 is not
    // read. The message is finished with whether or not the plank broke.
    Blast(Vector3(number(1), number(2), number(3)), number(4), number(5));
    return true;
}

// Broken, the plank keeps its state: on, off and 10000 only set or clear the flag.
void PathPlankBreak::HandleReset()
{
    if (IsBroken())
        ClearOnFlag();
    else
        LevelPiece::HandleReset();
}

void PathPlankBreak::HandleOn()
{
    if (IsBroken())
        SetOnFlag();
    else
        LevelPiece::HandleOn();
}

void PathPlankBreak::HandleOff()
{
    if (IsBroken())
        ClearOnFlag();
    else
        LevelPiece::HandleOff();
}

int32_t PathPlankBreak::BreakEndFrame() const
{
    // Frames count from 0, so a model of 15 ends at 14. Playing and removing the plank both use
    // this value; if they differed, the plank could stop short of the frame that removes it.
    return std::min(kLastBreakFrame, m_plank.FrameCount() - 1);
}

void PathPlankBreak::UpdatePiece(const EngineServices& services)
{
    // When the step reports a move, the shadow is set to the piece's new height, keeping its on
    // state and the hero's x and z from the last Collide.
    if (StepMove(services))
        m_shadow.Place(m_shadow.IsOn(), Vector3(m_heroCopy.x, m_position.y + kShadowLift, m_heroCopy.z));
    if (m_breakPending) {
        // Frames 1 to 20 at 15 a second take about 1.3 seconds. Clearing the flag afterwards keeps
        // the break from starting again on each update.
        m_plank.Play(1, BreakEndFrame(), KeyFramePart::kPlayForwardAndHold, kBreakSpeed);
        m_breakPending = false;
    }
}

bool PathPlankBreak::InView(const Frustum& frustum) const
{
    const std::optional<Vector3> point = PlankPoint(m_heading, m_position);
    // The sphere is centred on the gap, not on the position: from there the farthest corner of the
    // 25 by 12.5 piece is about 14 away, within the radius of 16. At a heading with no plank point
    // the piece counts as in view.
    return !point || frustum.IsSphereVisible(point->x, point->y, point->z, VisibilityRadius());
}

void PathPlankBreak::DrawHalves(const EngineServices& services) const
{
    // One model serves for both halves: turned about for the near one, moved back unturned for the
    // far one. Each has its own matrix push, so the far half's shift does not inherit the near
    // half's turn.
    glPushMatrix();
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    m_half.Draw(services);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -kGapLength);
    m_half.Draw(services);
    glPopMatrix();
}

void PathPlankBreak::DrawPlankBreaking(const EngineServices& services)
{
    if (!m_plank.IsLoaded()) {
        // Without a model there are no frames to play, so the plank goes as soon as it is broken.
        m_plankPresent = !IsBroken();
        return;
    }
    if (!m_paused)
        m_plank.Animate(services);
    const int32_t frame = m_plank.CurrentFrame();
    // While the break is still pending the animation has not started, so the current frame says
    // nothing about its end. A piece stored as broken has had no blast and keeps its plank for as
    // long as its frame stays short of the end.
    if (IsBroken() && !m_breakPending && frame >= BreakEndFrame()) {
        m_plankPresent = false;
        return;
    }
    const Colour& colour = GetColour();
    glColor4f(colour.r, colour.g, colour.b, PlankAlpha(frame, m_plank.FrameCount()));
    m_plank.AnimateAndDraw(services, true);
}

void PathPlankBreak::RenderPlain(const EngineServices& services)
{
    const Colour& colour = GetColour();
    const ScopedPlacement placed(m_position, m_heading);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    // With the shadow on, the halves are left to the blended pass, which draws them through the
    // shadow.
    if (!m_shadow.IsOn())
        DrawHalves(services);
    if (m_plankPresent && !IsBroken()) {
        // The whole plank is drawn opaque whatever the piece's alpha; the colour is put back for
        // the scenery and caps.
        glColor4f(colour.r, colour.g, colour.b, 1.0f);
        m_plank.AnimateAndDraw(services, true);  // held on its pose: the blended pass moves it
        glColor4f(colour.r, colour.g, colour.b, colour.a);
    }
    m_scenery.Draw(services);
    if (m_endCaps) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, kPlankNearEnd);
        m_nearCap.Draw(services);
        glPopMatrix();
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, kFarEnd);
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
        m_farCap.Draw(services);
        glPopMatrix();
    }
}

void PathPlankBreak::RenderBlended(const EngineServices& services)
{
    if (m_shadow.IsOn()) {
        const Colour& colour = GetColour();
        const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
        m_shadow.Draw(m_position, m_heading, rgba, m_heroCopy.y, [&] {
            DrawHalves(services);
            if (m_plankPresent)
                DrawPlankBreaking(services);
        });
        return;
    }
    // A whole plank was already drawn by the plain pass; only a breaking one, which needs its
    // fade, is left for here.
    if (!m_plankPresent || !IsBroken())
        return;
    const ScopedPlacement placed(m_position, m_heading);
    DrawPlankBreaking(services);
}

void PathPlankBreak::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    if (!hero)
        return;
    const float scale = MapScale();
    MapOutline::Begin(*this, hero->GetPosition());
    MapFigure(GL_LINE_STRIP, kFarHalf, scale);
    MapFigure(GL_LINE_STRIP, kNearHalf, scale);
    // The plank leaves the map as soon as it is broken, in step with the floor, while its model is
    // still playing the break.
    if (!IsBroken())
        MapFigure(GL_LINE_LOOP, kPlank, scale);
    if (m_endCaps) {
        MapFigure(GL_LINE_STRIP, kFarCap, scale);
        MapFigure(GL_LINE_STRIP, kNearCap, scale);
    }
    MapOutline::End();
}
